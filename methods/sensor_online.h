#pragma once
// The actions that adjust the device when a sensor's type or connection changes, and the steps
// they share with the online unit change.
#include "methods/protocol.h"

namespace mth {

// Every PV, SV, TV, QV and burst-slot assignment that is neither `to` nor the device temperature
// becomes `to` and is written by index.
void MoveAssignments(Run& run, int16_t to);
// Every assignment that is not the device temperature becomes it and is written by index.
void MoveAssignmentsToDeviceTemperature(Run& run);
// The sensor-switch set point kept inside the limits of device variable 6 (read by the caller),
// written by index where it moved.
void ClampSetPoint(Run& run);

// Bodies.
void SensorType1Online(Run& run);
void SensorType2Online(Run& run);
void SensorConnection1Online(Run& run);
void SensorConnection1Offline(Run& run);
void SensorConnection2Online(Run& run);

// Shared with the online unit change.
// A reference junction on sensor 2's value becomes internal, written by index.
void InternalReferenceJunction(Run& run);
// Drift detection off, written by index, while either sensor is absent.
void DriftOffWithoutBothSensors(Run& run);

}  // namespace mth
