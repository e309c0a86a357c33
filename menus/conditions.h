/*
 * Defines every menu guard condition as a compile-time constant, so guardOf can run inside
 * constant expressions. Shared guards are single comparisons or composites of the form {op, {}, 0,
 * parts}, where parts is a named constant array declared just before the composite that uses it.
 * The guards of each sensor come from inputParts, which builds the two-element arrays, and input,
 * which builds the nine guards for one sensor from those arrays and the sensor's variable names.
 * kGuarded pairs each item name with the address of its guard, and guardOf scans that table.
 */
#pragma once
// The conditions of conditional menu entries, as constant data. An item conditional in several
// menus has the same condition in each, so each condition is keyed by the item it guards; items
// guarded alike share one condition.
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/codes.h"

namespace menus {

namespace guards {

using eng::Cond;
using eng::eq;
using eng::in;
using eng::ne;
using Op = Cond::Op;
using codes::SensorType::NoSensor;

// Menus compare each thermocouple code once (the variables' own test compares 133 twice).
inline constexpr int64_t kThermocouples[] = {131, 132, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143};

inline constexpr Cond kDecimals2 = ne("DISPLAY_ValSelector2_1", codes::DisplayValue::Off);
inline constexpr Cond kDecimals3 = ne("DISPLAY_ValSelector3_1", codes::DisplayValue::Off);
inline constexpr Cond kHiAlarm = eq("CO_FailureMode_1", codes::FailureMode::Max);
// The composite kCorrosionParts uses this array by name, so the array is declared before it.
inline constexpr Cond kFourWireResistive[] = {in("ST_SensorType_1", codes::ResistanceSensorTypes),
                                              eq("ST_SensorConnection_1", codes::SensorConnection::FourWire)};
inline constexpr Cond kCorrosionParts[] = {
    {Op::And, {}, 0, kFourWireResistive}, in("ST_SensorType_1", kThermocouples), in("ST_SensorType_2", kThermocouples)};
// Or over three parts: sensor 1 resistive and wired four-wire, sensor 1 a thermocouple, or sensor
// 2 a thermocouple.
inline constexpr Cond kCorrosion = {Op::Or, {}, 0, kCorrosionParts};
inline constexpr Cond kBothPresent[] = {ne("ST_SensorType_1", NoSensor), ne("ST_SensorType_2", NoSensor)};
// Requires both sensor types to differ from NoSensor.
inline constexpr Cond kBothSensors = {Op::And, {}, 0, kBothPresent};
inline constexpr Cond kDriftOn = ne("MS_DriftMode_1", codes::DriftMode::Off);
inline constexpr Cond kSecondOnline[] = {ne("ST_SensorType_2", NoSensor), codes::online()};
inline constexpr Cond kResetMinMaxParts[] = {ne("ST_SensorType_1", NoSensor), {Op::And, {}, 0, kSecondOnline}};
// Or of sensor 1 present and of the And in kSecondOnline, which is sensor 2 present while online()
// holds.
inline constexpr Cond kResetMinMax = {Op::Or, {}, 0, kResetMinMaxParts};

// Those of one input test only that input's values. The joined ones keep their parts here.
struct InputParts {
  // Pairs a two-wire connection with a resistance sensor type; input() joins the pair with And.
  Cond twoWire[2];
  // Pairs a fixed reference-junction type with a thermocouple sensor type, also joined with And.
  Cond fixedRj[2];
};
// One field for each per-input guard, in the order that input() lists its initializers.
struct Input {
  Cond resistive, twoWire, thermocouple, fixedRj, present, callendarVanDusen, polynomial, userLinearization, trimmed;
};
// Builds only the two-element arrays; the joined conditions are built by input() from a reference
// to the result.
constexpr InputParts inputParts(const char* type, const char* connection, const char* rjType) {
  return {{eq(connection, codes::SensorConnection::TwoWire), in(type, codes::ResistanceSensorTypes)},
          {eq(rjType, codes::RjType::FixedValue), in(type, kThermocouples)}};
}
// The nine initializers are positional, so their order must match Input's fields. Only twoWire and
// fixedRj use parts; the others compare the sensor type or trim variable directly.
constexpr Input input(const InputParts& parts, const char* type, const char* trim) {
  return {in(type, codes::ResistanceSensorTypes),
          {Op::And, {}, 0, parts.twoWire},
          in(type, kThermocouples),
          {Op::And, {}, 0, parts.fixedRj},
          ne(type, NoSensor),
          eq(type, codes::SensorType::CallendarVanDusen),
          in(type, codes::PolynomialSensorTypes),
          in(type, codes::UserLinearizationSensorTypes),
          eq(trim, 1)};
}
// Declared at namespace scope, ahead of kInput1 and kInput2, because input() reads these arrays to
// build the inputs' joined guards.
inline constexpr InputParts kParts1 = inputParts("ST_SensorType_1", "ST_SensorConnection_1", "ST_RjType_1");
inline constexpr InputParts kParts2 = inputParts("ST_SensorType_2", "ST_SensorConnection_2", "ST_RjType_2");
inline constexpr Input kInput1 = input(kParts1, "ST_SensorType_1", "ST_SensorTrim_1");
inline constexpr Input kInput2 = input(kParts2, "ST_SensorType_2", "ST_SensorTrim_2");

// Holds a pointer rather than a Cond, so items guarded alike point at one constant and the table
// stays usable in constant expressions.
struct Guarded {
  std::string_view item;
  const Cond* guard;
};
// Taking the address of each namespace-scope constexpr guard is itself a constant expression. Rows
// that share an address, such as the eight items for a sensor's presence, share one condition.
constexpr Guarded kGuarded[] = {
    {"DISPLAY_DecimalPlaces2_1", &kDecimals2},
    {"DISPLAY_DecimalPlaces3_1", &kDecimals3},
    {"CO_HiAlarmOutCurrent_1", &kHiAlarm},
    {"MS_CorrosionDetection_1", &kCorrosion},
    {"MS_DriftMode_1", &kBothSensors},
    {"MS_ThresholdValue_1", &kBothSensors},
    {"MS_DriftAlarmCategory_1", &kDriftOn},
    {"MS_DriftValue_1", &kDriftOn},
    {"ST_Method_ResetSensorMinMaxValues_1", &kResetMinMax},
    // sensor 1
    {"ST_SensorConnection_1", &kInput1.resistive},
    {"ST_WireCompensation_1", &kInput1.twoWire},
    {"ST_RjType_1", &kInput1.thermocouple},
    {"ST_FixedRjValue_1", &kInput1.fixedRj},
    {"ST_SensorValue_1", &kInput1.present},
    {"ST_SensorRawValue_1", &kInput1.present},
    {"ST_SensorOffset_1", &kInput1.present},
    {"ST_SensorLowerLimit_1", &kInput1.present},
    {"ST_SensorUpperLimit_1", &kInput1.present},
    {"ST_SensorSerialNumber_1", &kInput1.present},
    {"ST_SensorMinIndicator_1", &kInput1.present},
    {"ST_SensorMaxIndicator_1", &kInput1.present},
    {"ST_CalVandusenR0_1", &kInput1.callendarVanDusen},
    {"ST_CalVandusenA_1", &kInput1.callendarVanDusen},
    {"ST_CalVandusenB_1", &kInput1.callendarVanDusen},
    {"ST_CalVandusenC_1", &kInput1.callendarVanDusen},
    {"ST_PolyNickelCopperR0_1", &kInput1.polynomial},
    {"ST_PolyNickelCopperA_1", &kInput1.polynomial},
    {"ST_PolyNickelCopperB_1", &kInput1.polynomial},
    {"Menu_Linearization_1_178053", &kInput1.userLinearization},
    {"ST_SensorTrimLo_1", &kInput1.trimmed},
    {"ST_SensorTrimHi_1", &kInput1.trimmed},
    {"ST_SensorTrimMinSpan_1", &kInput1.trimmed},
    // sensor 2
    {"ST_SensorConnection_2", &kInput2.resistive},
    {"ST_WireCompensation_2", &kInput2.twoWire},
    {"ST_RjType_2", &kInput2.thermocouple},
    {"ST_FixedRjValue_2", &kInput2.fixedRj},
    {"ST_SensorValue_2", &kInput2.present},
    {"ST_SensorRawValue_2", &kInput2.present},
    {"ST_SensorOffset_2", &kInput2.present},
    {"ST_SensorLowerLimit_2", &kInput2.present},
    {"ST_SensorUpperLimit_2", &kInput2.present},
    {"ST_SensorSerialNumber_2", &kInput2.present},
    {"ST_SensorMinIndicator_2", &kInput2.present},
    {"ST_SensorMaxIndicator_2", &kInput2.present},
    {"ST_CalVandusenR0_2", &kInput2.callendarVanDusen},
    {"ST_CalVandusenA_2", &kInput2.callendarVanDusen},
    {"ST_CalVandusenB_2", &kInput2.callendarVanDusen},
    {"ST_CalVandusenC_2", &kInput2.callendarVanDusen},
    {"ST_PolyNickelCopperR0_2", &kInput2.polynomial},
    {"ST_PolyNickelCopperA_2", &kInput2.polynomial},
    {"ST_PolyNickelCopperB_2", &kInput2.polynomial},
    {"Menu_Linearization2_1_178053", &kInput2.userLinearization},
    {"ST_SensorTrimLo_2", &kInput2.trimmed},
    {"ST_SensorTrimHi_2", &kInput2.trimmed},
    {"ST_SensorTrimMinSpan_2", &kInput2.trimmed},
};

}  // namespace guards

// The one condition that guards an item wherever an entry of it is conditional. An item that no
// condition guards throws std::logic_error; in a menu's constant data that fails the build.
constexpr const eng::Cond& guardOf(std::string_view item) {
  // Returns the first row whose name matches exactly. The reference points at a namespace-scope
  // constant, so it stays valid for the whole program.
  for (auto& g : guards::kGuarded)
    if (g.item == item) return *g.guard;
  throw std::logic_error("no condition guards the menu entry " + std::string(item));
}

}  // namespace menus
