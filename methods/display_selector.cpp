/*
 * Replaces a local display selector that shows sensor 1 or 2 (values 0 and 1) while that sensor's
 * type reads kNoSensor. The first selector's replacement is kProcessValue and the others' is kOff,
 * and the new value is written by name. Any other selector value is left alone. The online bodies
 * handle replies, return when offline, and save values after the check.
 */
#include "methods/display_selector.h"

namespace mth {

namespace {
constexpr int16_t kShowsSensor1 = 0, kShowsSensor2 = 1;
constexpr int16_t kNoSensor = 251;
constexpr int16_t kProcessValue = 13, kOff = 12;

void online(Run& run, const DisplaySelector& selector) {
  run.replyHandling();
  if (!run.online()) return;
  ReplaceAbsentSensorDisplay(run, selector);
  run.saveValues();
}
}  // namespace

const DisplaySelector kDisplaySelector1{"DISPLAY_ValSelector1_1", kProcessValue};
const DisplaySelector kDisplaySelector2{"DISPLAY_ValSelector2_1", kOff};
const DisplaySelector kDisplaySelector3{"DISPLAY_ValSelector3_1", kOff};

void ReplaceAbsentSensorDisplay(Run& run, const DisplaySelector& selector) {
  int16_t shows = run.getInt(selector.name);
  const char* sensorType = shows == kShowsSensor1   ? "ST_SensorType_1"
                           : shows == kShowsSensor2 ? "ST_SensorType_2"
                                                    : nullptr;
  // Example: selector 2 reads 1 and ST_SensorType_2 reads 251, so it becomes kOff and is written;
  // with any other type it stays 1.
  if (!sensorType || run.getInt(sensorType) != kNoSensor) return;
  run.putInt(selector.name, selector.replacement);
  run.writeParameter(selector.name);
}

void ReplaceAbsentSensorDisplays(Run& run) {
  // Checks the three selectors in order, first to third, and each is written only if it is
  // changed.
  for (auto* s : {&kDisplaySelector1, &kDisplaySelector2, &kDisplaySelector3}) ReplaceAbsentSensorDisplay(run, *s);
}

void DisplaySelector1Online(Run& run) { online(run, kDisplaySelector1); }
void DisplaySelector2Online(Run& run) { online(run, kDisplaySelector2); }
void DisplaySelector3Online(Run& run) { online(run, kDisplaySelector3); }

// Reads the mode and leaves it there.
void DisplaySelectorOffline(Run& run) { run.offline(); }

}  // namespace mth
