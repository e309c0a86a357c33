#pragma once
// Offline, no device applies a new sensor type: the actions set what the device would set, from
// the defaults of each type. The device-variable limits they derive serve the unit change too.
#include <cstdint>

#include "methods/protocol.h"

namespace mth {

enum class SensorKind {
  Temperature,  // limits in kelvin, converted into the measurement unit
  Raw,          // Ohm or mV: written as they stand
};

// What setting a type writes beyond its limits.
enum class SensorTypeWrites {
  None,
  Connection,         // a four-wire sensor 1 becomes three-wire
  CallendarVanDusen,  // coefficients
  NickelPolynomial,
  CopperPolynomial,
  Resistance,   // raw limits, indicators, offset, trim, device-temperature unit
  Millivolt,    // raw limits and trim
  Assignments,  // no sensor: the assignments move to the other sensor
};

struct SensorTypeRow {
  int16_t code;
  float lower, upper, span;
  SensorKind kind;
  SensorTypeWrites writes;
};

// The row of a sensor-type code; a code in no row is a temperature sensor with limits and span 0 K.
SensorTypeRow SensorTypeDefaults(int16_t code);

// The limits and minimum spans of the eight device variables from both sensors and the device
// temperature. Commits nothing.
void DeriveDeviceVariableLimits(Run& run);

// Offline: the sensor-switch set point kept inside the limits of device variable 6, copied from the
// limit where it lies outside. Commits nothing.
void ClampSetPointOffline(Run& run);

// Bodies.
void SensorType1Offline(Run& run);
void SensorType2Offline(Run& run);

}  // namespace mth
