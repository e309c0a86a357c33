#pragma once
// The one temperature conversion of the offline actions, and the step that converts a stored
// value in place.
#include <cstdint>
#include <string>

#include "methods/protocol.h"

namespace mth {

enum class TemperatureValueKind : int32_t {
  Absolute = 255,    // the zero points shift between the scales
  Difference = 254,  // only the size of the degree changes
};

// 32 °C, 33 °F, 34 °R, 35 K; not 36 mV, 37 Ohm or any other number.
bool isTemperatureUnit(int32_t unit);

// v from one unit into another, rounded half away from zero to 2 or 3 decimals on the
// single-precision scaled value. Equal units, or a unit that is not a temperature unit, give v
// back unrounded; so does a converted value too large for the rounding count. A converted value
// beyond the single range fails with an overflow error that names `what`.
float ConvertTemperatureValue(float v, int32_t oldUnit, int32_t newUnit, TemperatureValueKind kind, int32_t decimals,
                              const std::string& what = "the converted value");

// Reads a stored value, narrows it to single precision, converts it and writes it back, also
// when it comes back unchanged.
void convertStored(Run& run, const std::string& var, int32_t oldUnit, int32_t newUnit, TemperatureValueKind kind,
                   int32_t decimals = 2);

}  // namespace mth
