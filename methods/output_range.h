#pragma once
// The output-range rules: keep the 4 and 20 mA range values inside the limits and minimum span
// of the device variable assigned to PV, and set the bounds offered as their edit limits.
// The range and PV-assignment actions and the two post-read actions.
#include "methods/protocol.h"

namespace mth {

// The four output-range bounds, written in this order.
struct OutputRangeBounds {
  float lower = 0;  // smallest 4 mA value: the lower limit
  float max04 = 0;  // largest 4 mA value: 20 mA value less the minimum span
  float min20 = 0;  // smallest 20 mA value: 4 mA value plus the minimum span
  float upper = 0;  // largest 20 mA value: the upper limit
};
void WriteOutputRangeBounds(Run& run, const OutputRangeBounds& b);

// Offline, on the dataset: moves the range values inside the limits and span of the PV device
// variable, then writes the four bounds. Sends nothing, commits nothing. With a PV assignment
// outside 0 to 7 there are no limits to apply: it changes nothing.
void LimitOutputRange(Run& run);

// Online: reads the setup and the PV device variable's limits from the device, moves the range
// values inside them, writes the bounds, refreshes the range shadows and writes both range values
// to the device. Commits nothing. With a PV assignment outside 0 to 7 it only refreshes the
// shadows. May end the body at an abort check.
void LimitOutputRangeOnline(Run& run);

// Online: reads the setup and the PV device variable's limits back; a range value outside them or
// on the wrong side of the other one gets its shadow back (in the dataset only). Writes the
// bounds (0 with a PV assignment outside 0 to 7), copies the limits of device variable 6 into the
// set-point bounds, commits, then refreshes the range and unit shadows. May end the body at an
// abort check.
void RestoreOutputRange(Run& run);

// Bodies.
void RangeOffline(Run& run);  // both range values and the PV assignment, offline
void Input04mAOnline(Run& run);
void Input20mAOnline(Run& run);
void PVAssignOnline(Run& run);
void PostReadIsOnline(Run& run);
void PostReadOutValue(Run& run);

}  // namespace mth
