// The conditions of conditional menu entries. An item conditional in several menus has the same
// condition in each, so each condition is keyed by the item it guards; items guarded alike share
// one condition, built once.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "catalogue/codes.h"
#include "menus/model.h"

namespace menus {

namespace {

using namespace eng;

// Indexes the Conditions array that build() fills: seven shared guards first, then two blocks of
// nine per-input guards in the same order. Each sensor-2 guard is therefore its sensor-1
// counterpart plus kInputBlock, and reordering one block without the other breaks the offset
// arithmetic in build().
enum Guard : uint8_t {
  kDecimals2,
  kDecimals3,
  kHiAlarm,
  kCorrosion,
  kBothSensors,
  kDriftOn,
  kResetMinMax,
  // one block per input; the sensor-2 block tests only sensor-2 values
  kResistive1,
  kTwoWire1,
  kThermocouple1,
  kFixedRj1,
  kPresent1,
  kCallendarVanDusen1,
  kPolynomial1,
  kUserLinearization1,
  kTrimmed1,
  kResistive2,
  kTwoWire2,
  kThermocouple2,
  kFixedRj2,
  kPresent2,
  kCallendarVanDusen2,
  kPolynomial2,
  kUserLinearization2,
  kTrimmed2,
  kGuardCount
};
// kResistive1 is 7 and kResistive2 is 16, so the block size is 9; kTrimmed1 (15) plus 9 gives
// kTrimmed2 (24).
constexpr int kInputBlock = kResistive2 - kResistive1;
// Keeps both blocks the same length and stops any guard from following sensor 2's block, so slots
// 0 to 6 and the two loop passes over 7 to 24 cover all 25 slots.
static_assert(kTrimmed2 - kTrimmed1 == kInputBlock && kGuardCount == kTrimmed2 + 1);

struct Guarded {
  std::string_view item;
  Guard guard;
};
// Several items may share one guard, such as the eight that need sensor 1 present. guardOf returns
// the first match, so an item listed twice always gets its first guard.
constexpr Guarded kGuarded[] = {
    {"DISPLAY_DecimalPlaces2_1", kDecimals2},
    {"DISPLAY_DecimalPlaces3_1", kDecimals3},
    {"CO_HiAlarmOutCurrent_1", kHiAlarm},
    {"MS_CorrosionDetection_1", kCorrosion},
    {"MS_DriftMode_1", kBothSensors},
    {"MS_ThresholdValue_1", kBothSensors},
    {"MS_DriftAlarmCategory_1", kDriftOn},
    {"MS_DriftValue_1", kDriftOn},
    {"ST_Method_ResetSensorMinMaxValues_1", kResetMinMax},
    // sensor 1
    {"ST_SensorConnection_1", kResistive1},
    {"ST_WireCompensation_1", kTwoWire1},
    {"ST_RjType_1", kThermocouple1},
    {"ST_FixedRjValue_1", kFixedRj1},
    {"ST_SensorValue_1", kPresent1},
    {"ST_SensorRawValue_1", kPresent1},
    {"ST_SensorOffset_1", kPresent1},
    {"ST_SensorLowerLimit_1", kPresent1},
    {"ST_SensorUpperLimit_1", kPresent1},
    {"ST_SensorSerialNumber_1", kPresent1},
    {"ST_SensorMinIndicator_1", kPresent1},
    {"ST_SensorMaxIndicator_1", kPresent1},
    {"ST_CalVandusenR0_1", kCallendarVanDusen1},
    {"ST_CalVandusenA_1", kCallendarVanDusen1},
    {"ST_CalVandusenB_1", kCallendarVanDusen1},
    {"ST_CalVandusenC_1", kCallendarVanDusen1},
    {"ST_PolyNickelCopperR0_1", kPolynomial1},
    {"ST_PolyNickelCopperA_1", kPolynomial1},
    {"ST_PolyNickelCopperB_1", kPolynomial1},
    {"Menu_Linearization_1_178053", kUserLinearization1},
    {"ST_SensorTrimLo_1", kTrimmed1},
    {"ST_SensorTrimHi_1", kTrimmed1},
    {"ST_SensorTrimMinSpan_1", kTrimmed1},
    // sensor 2
    {"ST_SensorConnection_2", kResistive2},
    {"ST_WireCompensation_2", kTwoWire2},
    {"ST_RjType_2", kThermocouple2},
    {"ST_FixedRjValue_2", kFixedRj2},
    {"ST_SensorValue_2", kPresent2},
    {"ST_SensorRawValue_2", kPresent2},
    {"ST_SensorOffset_2", kPresent2},
    {"ST_SensorLowerLimit_2", kPresent2},
    {"ST_SensorUpperLimit_2", kPresent2},
    {"ST_SensorSerialNumber_2", kPresent2},
    {"ST_SensorMinIndicator_2", kPresent2},
    {"ST_SensorMaxIndicator_2", kPresent2},
    {"ST_CalVandusenR0_2", kCallendarVanDusen2},
    {"ST_CalVandusenA_2", kCallendarVanDusen2},
    {"ST_CalVandusenB_2", kCallendarVanDusen2},
    {"ST_CalVandusenC_2", kCallendarVanDusen2},
    {"ST_PolyNickelCopperR0_2", kPolynomial2},
    {"ST_PolyNickelCopperA_2", kPolynomial2},
    {"ST_PolyNickelCopperB_2", kPolynomial2},
    {"Menu_Linearization2_1_178053", kUserLinearization2},
    {"ST_SensorTrimLo_2", kTrimmed2},
    {"ST_SensorTrimHi_2", kTrimmed2},
    {"ST_SensorTrimMinSpan_2", kTrimmed2},
};

using Conditions = std::array<Cond, kGuardCount>;

// Runs once, from the static in guardOf. The seven shared guards are set directly and the loop
// sets nine per input, so no slot keeps its default Cond.
Conditions build() {
  using codes::PolynomialSensorTypes;
  using codes::ResistanceSensorTypes;
  using codes::UserLinearizationSensorTypes;
  // Menus compare each thermocouple code once (the variables' own test compares 133 twice).
  const std::vector<int64_t> thermocoupleSensorTypes = {131, 132, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143};

  Conditions g;
  g[kDecimals2] = ne("DISPLAY_ValSelector2_1", codes::DisplayValue::Off);
  g[kDecimals3] = ne("DISPLAY_ValSelector3_1", codes::DisplayValue::Off);
  g[kHiAlarm] = eq("CO_FailureMode_1", codes::FailureMode::Max);
  // Holds when sensor 1 is a resistance type wired four-wire, or when either sensor is a
  // thermocouple type.
  g[kCorrosion] =
      anyOf({allOf({in("ST_SensorType_1", ResistanceSensorTypes),
                    eq("ST_SensorConnection_1", codes::SensorConnection::FourWire)}),
             in("ST_SensorType_1", thermocoupleSensorTypes), in("ST_SensorType_2", thermocoupleSensorTypes)});
  g[kBothSensors] =
      allOf({ne("ST_SensorType_1", codes::SensorType::NoSensor), ne("ST_SensorType_2", codes::SensorType::NoSensor)});
  g[kDriftOn] = ne("MS_DriftMode_1", codes::DriftMode::Off);
  // Holds when sensor 1 is present, or when sensor 2 is present and codes::online() also holds.
  g[kResetMinMax] = anyOf({ne("ST_SensorType_1", codes::SensorType::NoSensor),
                           allOf({ne("ST_SensorType_2", codes::SensorType::NoSensor), codes::online()})});

  struct Input {
    int block;
    const char *type, *connection, *rjType, *trim;
  };
  // The two entries differ only in their variable names and their block offset (0 for sensor 1,
  // kInputBlock for sensor 2), so every sensor-2 guard tests only sensor-2 variables.
  for (const Input& s :
       {Input{0, "ST_SensorType_1", "ST_SensorConnection_1", "ST_RjType_1", "ST_SensorTrim_1"},
        Input{kInputBlock, "ST_SensorType_2", "ST_SensorConnection_2", "ST_RjType_2", "ST_SensorTrim_2"}}) {
    // Maps a sensor-1 guard to the same guard of the current input. For sensor 2, at(kFixedRj1) is
    // g[10 + 9], which is g[kFixedRj2].
    auto at = [&](Guard first) -> Cond& { return g[first + s.block]; };
    at(kResistive1) = in(s.type, ResistanceSensorTypes);
    // The connection alone is not enough; the sensor must also be a resistance type.
    at(kTwoWire1) = allOf({eq(s.connection, codes::SensorConnection::TwoWire), in(s.type, ResistanceSensorTypes)});
    at(kThermocouple1) = in(s.type, thermocoupleSensorTypes);
    // Likewise, a fixed reference-junction setting counts only while the sensor is a thermocouple
    // type.
    at(kFixedRj1) = allOf({eq(s.rjType, codes::RjType::FixedValue), in(s.type, thermocoupleSensorTypes)});
    at(kPresent1) = ne(s.type, codes::SensorType::NoSensor);
    at(kCallendarVanDusen1) = eq(s.type, codes::SensorType::CallendarVanDusen);
    at(kPolynomial1) = in(s.type, PolynomialSensorTypes);
    at(kUserLinearization1) = in(s.type, UserLinearizationSensorTypes);
    at(kTrimmed1) = eq(s.trim, 1);
  }
  return g;
}

}  // namespace

const Cond& guardOf(std::string_view item) {
  // Built on the first call and kept for the rest of the program. C++ runs this initialization
  // only once, even if several threads make the first call together. Each lookup is a linear scan
  // of kGuarded.
  static const Conditions conditions = build();
  for (auto& g : kGuarded)
    if (g.item == item) return conditions[g.guard];
  // Reached when no row of kGuarded matches the name exactly; the comparison is case-sensitive and
  // has no partial matches.
  throw std::logic_error("no condition guards the menu entry " + std::string(item));
}

}  // namespace menus
