#pragma once
// The local display's value selectors: a selector that shows a sensor input without a sensor is
// replaced and the replacement written to the device.
#include "methods/protocol.h"

namespace mth {

struct DisplaySelector {
  const char* name;
  int16_t replacement;  // what it shows instead of an absent sensor
};
extern const DisplaySelector kDisplaySelector1, kDisplaySelector2, kDisplaySelector3;

// Replaces a selection of an absent sensor and writes it by index; commits nothing. May end the
// body at an abort check.
void ReplaceAbsentSensorDisplay(Run& run, const DisplaySelector& selector);
// The same for the three selectors, first to third.
void ReplaceAbsentSensorDisplays(Run& run);

// Bodies.
void DisplaySelector1Online(Run& run);
void DisplaySelector2Online(Run& run);
void DisplaySelector3Online(Run& run);
void DisplaySelectorOffline(Run& run);

}  // namespace mth
