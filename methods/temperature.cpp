#include "methods/temperature.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "catalogue/codes.h"

namespace mth {

namespace {

namespace unit = codes::UnitCode;

// IEEE narrowing: a value beyond the single range becomes an infinity of its sign.
float narrow(double d) {
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? INFINITY : -INFINITY;
  return static_cast<float>(d);
}

// The formula of the pair, evaluated left to right in double precision.
double convert(double v, int32_t from, int32_t to, bool absolute) {
  switch (from) {
    case unit::Kelvin:
      if (to == unit::DegC) return absolute ? v - 273.15 : v;
      if (to == unit::DegF) return absolute ? (v - 273.15) * 1.8 + 32 : v * 1.8;
      return v * 1.8;  // °R
    case unit::DegC:
      if (to == unit::Kelvin) return absolute ? v + 273.15 : v;
      if (to == unit::DegF) return absolute ? v * 1.8 + 32 : v * 1.8;
      return absolute ? (v + 273.15) * 1.8 : v * 1.8;  // °R
    case unit::DegF:
      if (to == unit::Kelvin) return absolute ? (v - 32) / 1.8 + 273.15 : v / 1.8;
      if (to == unit::DegC) return absolute ? (v - 32) / 1.8 : v / 1.8;
      return absolute ? v + 459.67 : v;  // °R
    default:                             // °R
      if (to == unit::Kelvin) return v / 1.8;
      if (to == unit::DegF) return absolute ? v - 459.67 : v;
      return absolute ? (v - 491.67) / 1.8 : v / 1.8;  // °C
  }
}

}  // namespace

bool isTemperatureUnit(int32_t u) { return u == unit::DegC || u == unit::DegF || u == unit::DegR || u == unit::Kelvin; }

float ConvertTemperatureValue(float v, int32_t oldUnit, int32_t newUnit, TemperatureValueKind kind, int32_t decimals,
                              const std::string& what) {
  if (oldUnit == newUnit || !isTemperatureUnit(oldUnit) || !isTemperatureUnit(newUnit)) return v;
  if (decimals != 2 && decimals != 3) throw hm::HostError("temperature conversion: 2 or 3 decimals only");
  const double f = decimals == 2 ? 100 : 1000;

  // A result beyond the single range is an overflow like every other narrowing, never an infinity.
  const float converted = single(convert(v, oldUnit, newUnit, kind == TemperatureValueKind::Absolute), what);
  const bool negative = converted < 0;
  const float scaled = narrow(converted * f);
  const double t = negative ? static_cast<double>(scaled) - 0.5 : static_cast<double>(scaled) + 0.5;
  const double whole = std::trunc(t);
  // A count beyond 32 bits would fail the unit change halfway; at that size single precision
  // holds no second decimal anyway, so the value goes on unrounded.
  if (!std::isfinite(whole) || whole < INT32_MIN || whole > INT32_MAX) return converted;
  const int32_t count = static_cast<int32_t>(whole);
  return narrow(count / f);
}

void convertStored(Run& run, const std::string& var, int32_t oldUnit, int32_t newUnit, TemperatureValueKind kind,
                   int32_t decimals) {
  const float v = run.readSingle(var);
  run.putFloat(var, ConvertTemperatureValue(v, oldUnit, newUnit, kind, decimals, "the converted value of " + var));
}

}  // namespace mth
