// The temperature conversion of the offline actions.
#include "methods/temperature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using mth::ConvertTemperatureValue;
using Kind = mth::TemperatureValueKind;

// Checks ConvertTemperatureValue, which converts a value between °C, °F, °R and K, as an absolute
// temperature or as a difference, and rounds the result to a given number of decimals. A pair
// involving mV, Ohm or an unknown code, or a unit converted to itself, is returned untouched and
// unrounded. Rounding is half away from zero on the scaled single-precision value and is skipped
// when the scaled value would not fit 32 bits. A result beyond the float range throws
// hm::HostError naming the value.
constexpr int32_t C = 32, F = 33, R = 34, K = 35, mV = 36, Ohm = 37;

// Gives the unit's sign for failure messages, or the plain number for any other code.
std::string name(int32_t unit) {
  switch (unit) {
    case C:
      return "°C";
    case F:
      return "°F";
    case R:
      return "°R";
    case K:
      return "K";
    case mV:
      return "mV";
    case Ohm:
      return "Ohm";
  }
  return std::to_string(unit);
}

// 100 in every unit pair, absolute and as a difference, at 2 decimals.
TEST(ConvertTemperatureValue, EveryPairBothKinds) {
  struct Case {
    int32_t from, to;
    float absolute, difference;
  };
  // C to F gives 100·1.8 + 32 = 212 absolute and 100·1.8 = 180 as a difference. F to C gives (100
  // - 32)/1.8 = 37.777..., which rounds to 37.78, and 100/1.8 = 55.555..., which rounds to 55.56.
  const std::vector<Case> converted = {
      {K, C, -173.15f, 100}, {K, F, -279.67f, 180},  {K, R, 180, 180},        {C, K, 373.15f, 100},
      {C, F, 212, 180},      {C, R, 671.67f, 180},   {F, K, 310.93f, 55.56f}, {F, C, 37.78f, 55.56f},
      {F, R, 559.67f, 100},  {R, K, 55.56f, 55.56f}, {R, F, -359.67f, 100},   {R, C, -217.59f, 55.56f},
  };
  const std::vector<int32_t> units = {C, F, R, K, mV, Ohm, 0};
  for (int32_t from : units) {
    for (int32_t to : units) {
      float absolute = 100, difference = 100;  // everything else passes unchanged
      for (auto& c : converted)
        if (c.from == from && c.to == to) absolute = c.absolute, difference = c.difference;
      std::string pair = name(from) + " -> " + name(to);
      EXPECT_EQ(ConvertTemperatureValue(100, from, to, Kind::Absolute, 2), absolute) << pair;
      EXPECT_EQ(ConvertTemperatureValue(100, from, to, Kind::Difference, 2), difference) << pair;
    }
  }
}

// 12.345 stays 12.345 at 2 decimals, so a pair that converts nothing does not round either.
TEST(ConvertTemperatureValue, NoConversionMeansNoRounding) {
  for (auto [from, to] : std::vector<std::pair<int32_t, int32_t>>{{C, C}, {K, K}, {Ohm, C}, {C, mV}, {0, F}, {mV, Ohm}})
    for (Kind kind : {Kind::Absolute, Kind::Difference})
      EXPECT_EQ(ConvertTemperatureValue(12.345f, from, to, kind, 2), 12.345f) << name(from) << " -> " << name(to);
}

TEST(ConvertTemperatureValue, RoundsHalfAwayFromZeroOnTheSingleScaledValue) {
  struct Case {
    float v;
    int32_t from, to;
    Kind kind;
    int decimals;
    float expected;
  };
  // At 3 decimals, 0.0625 scales to 62.5, which rounds away from zero to 63 and gives 0.063;
  // -0.0625 gives -0.063. 0 °F converts to -17.777... and rounds to -17.78 even though the input
  // is 0.
  for (auto& c : std::vector<Case>{
           {0.125f, K, C, Kind::Difference, 2, 0.13f},
           {-0.125f, K, C, Kind::Difference, 2, -0.13f},
           {0.125f, K, C, Kind::Difference, 3, 0.125f},
           {0.0625f, K, C, Kind::Difference, 3, 0.063f},
           {-0.0625f, K, C, Kind::Difference, 3, -0.063f},
           {-1.2345f, K, C, Kind::Difference, 3, -1.235f},
           // The single-precision product lands on the half although the exact one lies below it.
           {2.675f, K, C, Kind::Difference, 2, 2.68f},
           {1.005f, K, C, Kind::Difference, 2, 1.01f},
           {0.285f, K, C, Kind::Difference, 2, 0.29f},
           {100.005f, C, K, Kind::Absolute, 2, 373.16f},
           {273.275f, K, C, Kind::Absolute, 2, 0.12f},  // held just below 273.275
           // The sign test is on the converted value, not on the input.
           {0, F, C, Kind::Absolute, 2, -17.78f},
           {1, F, C, Kind::Absolute, 3, -17.222f},
           {1, F, C, Kind::Difference, 2, 0.56f},
           {1, F, C, Kind::Difference, 3, 0.556f},
           {1, R, K, Kind::Absolute, 3, 0.556f},
           {1, R, K, Kind::Difference, 3, 0.556f},
           {-459.67f, F, R, Kind::Absolute, 2, 0},
           {0, R, F, Kind::Absolute, 2, -459.67f},
           {-40, C, F, Kind::Absolute, 2, -40},
           {87, C, F, Kind::Absolute, 2, 188.6f},
           {-50, C, R, Kind::Absolute, 2, 401.67f},
           {73.15f, K, F, Kind::Absolute, 2, -328},
           {1123.15f, K, C, Kind::Absolute, 2, 850},
           {26.85f, C, F, Kind::Absolute, 2, 80.33f},
       }) {
    EXPECT_EQ(ConvertTemperatureValue(c.v, c.from, c.to, c.kind, c.decimals), c.expected)
        << c.v << " " << name(c.from) << " -> " << name(c.to) << " at " << c.decimals;
  }
}

// A count beyond 32 bits does not fail the unit change: the value goes on unrounded.
TEST(ConvertTemperatureValue, TooLargeToRoundPassesUnrounded) {
  // At 2 decimals, 30,000,000 scales to 3,000,000,000, which is beyond 2,147,483,647, so the
  // converted value comes back as it is.
  EXPECT_EQ(ConvertTemperatureValue(30'000'000, K, C, Kind::Difference, 2), 30'000'000.f);
  EXPECT_EQ(ConvertTemperatureValue(-30'000'000, K, C, Kind::Difference, 2), -30'000'000.f);
  // 2,147,483 at 3 decimals scales to 2,147,483,000, which fits. 2,147,484 scales just past the
  // limit. Both come back as their whole input.
  EXPECT_EQ(ConvertTemperatureValue(2'147'483, K, C, Kind::Difference, 3), 2'147'483.f);
  EXPECT_EQ(ConvertTemperatureValue(2'147'484, K, C, Kind::Difference, 3), 2'147'484.f);
  // 20,000,000·1.8 + 32 = 36,000,032, returned unrounded.
  EXPECT_EQ(ConvertTemperatureValue(20'000'000, C, F, Kind::Absolute, 2), 36'000'032.f);
  // Values that are no numbers pass as they are.
  EXPECT_TRUE(std::isnan(ConvertTemperatureValue(std::nanf(""), C, F, Kind::Absolute, 2)));
  EXPECT_EQ(ConvertTemperatureValue(std::numeric_limits<float>::infinity(), K, C, Kind::Absolute, 3),
            std::numeric_limits<float>::infinity());
}

// A result beyond the single range is an overflow, never an infinity.
TEST(ConvertTemperatureValue, ResultBeyondSingleRangeFails) {
  // max·1.8 overflows for C to F, and -max overflows as a difference to °R. For F to R, 3e38 +
  // 459.67 stays finite.
  const float big = std::numeric_limits<float>::max();
  struct Case {
    float v;
    int32_t from, to;
    Kind kind;
  };
  for (auto& c : std::vector<Case>{{big, C, F, Kind::Absolute},
                                   {-big, C, R, Kind::Difference},
                                   {2e38f, K, F, Kind::Difference},
                                   {-3e38f, C, R, Kind::Absolute},
                                   {3e38f, F, R, Kind::Absolute}}) {  // + 459.67 still fits
    const bool fits = c.from == F && c.to == R;
    try {
      float out = ConvertTemperatureValue(c.v, c.from, c.to, c.kind, 2, "the converted value of X");
      EXPECT_TRUE(fits) << c.v << " " << name(c.from) << " -> " << name(c.to) << " gave " << out;
      EXPECT_TRUE(std::isfinite(out));
    } catch (const hm::HostError& e) {
      EXPECT_FALSE(fits) << c.v;
      // The message embeds the description passed as the last argument.
      EXPECT_STREQ(e.what(), "overflow: the converted value of X does not fit a single-precision number");
    }
  }
}

}  // namespace
