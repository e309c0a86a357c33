#include "methods/unit_offline.h"

#include "catalogue/codes.h"
#include "methods/output_range.h"
#include "methods/sensor_type_offline.h"
#include "methods/temperature.h"

namespace mth::unit_offline {

namespace {

namespace unit = codes::UnitCode;
using Kind = TemperatureValueKind;

constexpr const char* kUnit = "MS_Unit_1";
constexpr const char* kShadow = "old_MS_UnitLocal_offline";
constexpr const char* kDeviceTempUnit = "TRJ_DeviceTempUnit_1";

constexpr int16_t kOhm400 = 1, kOhm2000 = 2, kPt100 = 12;
constexpr int16_t kMillivolt = codes::SensorType::Millivolt, kNoSensor = codes::SensorType::NoSensor;
constexpr int16_t kFactoryTrim = 0;
constexpr int16_t kSensor1 = codes::DeviceVariableCode::Sensor1;
constexpr int16_t kDeviceTemperature = codes::DeviceVariableCode::DeviceTemperature;

bool isRaw(int32_t u) { return u == unit::Ohm || u == unit::Millivolt; }

// The three reads every piece starts with.
struct Change {
  int32_t newUnit, oldUnit;
  bool offline;
  explicit Change(Run& run) : newUnit(run.getInt(kUnit)), oldUnit(run.getInt(kShadow)), offline(run.offline()) {}
  bool acts() const { return offline && newUnit != oldUnit; }
  bool toTemperature() const { return acts() && isTemperatureUnit(newUnit); }
};

// No PV, SV, TV, QV or burst slot may name a device variable that needs sensor 2.
void resetAssignments(Run& run) {
  for (auto var : {"DV_PVAssign_1", "DV_SVAssign_1", "DV_TVAssign_1", "DV_QVAssign_1", "DV_BurstVar0_1",
                   "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"}) {
    int16_t v = run.getInt(var);
    if (v != kSensor1 && v != kDeviceTemperature) run.putInt(var, kSensor1);
  }
}

void noSensor2RjFromSensor2(Run& run) {
  if (run.getInt("ST_RjType_1") == codes::RjType::Sensor2Value) run.putInt("ST_RjType_1", codes::RjType::Internal);
}

void removeSensor2(Run& run) {
  run.putInt("ST_SensorType_2", kNoSensor);
  run.putFloat("ST_SensorUpperLimit_2", 373.15);
  run.putFloat("ST_SensorLowerLimit_2", 273.15);
  run.putFloat("ST_SensorOffset_2", 0);
  run.putInt("ST_SensorTrim_2", kFactoryTrim);
  run.putFloat("ST_SensorTrimMinSpan_2", 10);
}

void driftOffWithoutASensor(Run& run) {
  bool one = run.getInt("ST_SensorType_1") == kNoSensor;
  bool two = run.getInt("ST_SensorType_2") == kNoSensor;
  if (one || two) run.putInt("MS_DriftMode_1", codes::DriftMode::Off);
}

// -50 and 87 °C, in the unit the device-temperature values are held in: a change to Ohm or mV
// leaves that unit as it was.
void deviceTemperatureLimits(Run& run) {
  int32_t held = run.getInt(kDeviceTempUnit);
  run.putFloat("TRJ_DeviceTempLowerLimit_1", ConvertTemperatureValue(-50, unit::DegC, held, Kind::Absolute, 2));
  run.putFloat("TRJ_DeviceTempUpperLimit_1", ConvertTemperatureValue(87, unit::DegC, held, Kind::Absolute, 2));
}

void toOhm(Run& run) {
  int16_t type1 = run.getInt("ST_SensorType_1");
  if (type1 != kOhm400 && type1 != kOhm2000) {
    if (run.getInt("ST_SensorType_1") != kNoSensor) {
      run.putInt("ST_SensorType_1", kOhm400);
      run.putFloat("ST_SensorUpperLimit_1", 400);
      run.putFloat("ST_SensorLowerLimit_1", 10);
      run.putFloat("ST_SensorOffset_1", 0);
      run.putInt("ST_SensorTrim_1", kFactoryTrim);
      run.putFloat("ST_SensorTrimMinSpan_1", 10);
    }
    run.saveValues();
  }
  int16_t type2 = run.getInt("ST_SensorType_2");
  if (type2 != kOhm400 && type2 != kOhm2000 && type2 != kNoSensor) {
    removeSensor2(run);
    run.putInt("ST_SensorConnection_1", codes::SensorConnection::FourWire);
    resetAssignments(run);
    noSensor2RjFromSensor2(run);
  }
  bool fourWire = run.getInt("ST_SensorConnection_1") == codes::SensorConnection::FourWire;
  bool sensor2 = run.getInt("ST_SensorType_2") != kNoSensor;
  if (fourWire && sensor2) run.putInt("ST_SensorConnection_1", codes::SensorConnection::ThreeWire);
  driftOffWithoutASensor(run);
  deviceTemperatureLimits(run);
  run.saveValues();
}

void toMillivolt(Run& run) {
  if (run.getInt("ST_SensorType_1") != kMillivolt) {
    if (run.getInt("ST_SensorType_1") != kNoSensor) run.putInt("ST_SensorType_1", kMillivolt);
    run.putFloat("ST_SensorUpperLimit_1", 100);
    run.putFloat("ST_SensorLowerLimit_1", -20);
    run.putFloat("ST_SensorOffset_1", 0);
    run.putInt("ST_SensorConnection_1", codes::SensorConnection::ThreeWire);
    run.putInt("ST_SensorTrim_1", kFactoryTrim);
    run.putFloat("ST_SensorTrimMinSpan_1", 1);
  }
  int16_t type2 = run.getInt("ST_SensorType_2");
  if (type2 != kNoSensor && type2 != kMillivolt) {
    removeSensor2(run);
    resetAssignments(run);
    noSensor2RjFromSensor2(run);
  }
  driftOffWithoutASensor(run);
  deviceTemperatureLimits(run);
  run.saveValues();
}

void toTemperature(Run& run, int32_t newUnit, int32_t oldUnit) {
  bool defaults = false;
  if (isRaw(oldUnit)) {
    // Back from raw measurement: Pt100 on four wires, no sensor 2, limits in kelvin, which the
    // conversions below then take into the new unit. The later pieces convert nothing more of
    // this (the shadow still holds Ohm or mV), so the spans go into the new unit here.
    const float span = ConvertTemperatureValue(10, unit::Kelvin, newUnit, Kind::Difference, 2);
    run.putInt("ST_SensorType_1", kPt100);
    run.putFloat("ST_SensorUpperLimit_1", 1123.15);
    run.putFloat("ST_SensorLowerLimit_1", 73.15);
    run.putFloat("ST_SensorTrimMinSpan_1", span);
    run.putFloat("ST_SensorOffset_1", 0);
    run.putInt("ST_SensorTrim_1", kFactoryTrim);
    run.putInt("ST_SensorConnection_1", codes::SensorConnection::FourWire);
    run.putInt("ST_SensorType_2", kNoSensor);
    run.putFloat("ST_SensorUpperLimit_2", 373.15);
    run.putFloat("ST_SensorLowerLimit_2", 273.15);
    run.putFloat("ST_SensorOffset_2", 0);
    run.putInt("ST_SensorTrim_2", kFactoryTrim);
    run.putFloat("ST_SensorTrimMinSpan_2", span);
    noSensor2RjFromSensor2(run);
    run.putFloat("DV_Var2_UpperLimit_1", 360.15);
    run.putFloat("DV_Var2_LowerLimit_1", 223.15);
    run.putInt("MS_DriftMode_1", codes::DriftMode::Off);
    resetAssignments(run);
    oldUnit = unit::Kelvin;
    defaults = true;
    run.saveValues();
  }
  auto convert = [&](const char* var, Kind kind) { convertStored(run, var, oldUnit, newUnit, kind); };
  if (!defaults) {
    // The range of a difference PV is a difference too.
    Kind range =
        run.getInt("DV_PVAssign_1") == codes::DeviceVariableCode::Difference ? Kind::Difference : Kind::Absolute;
    convert("CO_Input04mA_1", range);
    convert("CO_Input20mA_1", range);
  }
  for (auto var : {"ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1", "ST_SensorLowerLimit_2", "ST_SensorUpperLimit_2"})
    convert(var, Kind::Absolute);
  for (auto var : {"ST_SensorOffset_1", "ST_SensorOffset_2", "MS_DriftValue_1"}) convert(var, Kind::Difference);
  run.saveValues();
}

}  // namespace

// Before the edit MS_Unit_1 still holds the unit the offline values are in.
void SeedShadow(Run& run) {
  if (!run.offline()) return;
  run.assign(kShadow, kUnit);
  run.saveValues();
}

void SensorsAndRange(Run& run) {
  Change change(run);
  if (!change.acts()) return;
  if (change.newUnit == unit::Ohm)
    toOhm(run);
  else if (change.newUnit == unit::Millivolt)
    toMillivolt(run);
  else if (isTemperatureUnit(change.newUnit))
    toTemperature(run, change.newUnit, change.oldUnit);
}

void Trimming(Run& run) {
  Change change(run);
  if (!change.toTemperature()) return;
  auto convert = [&](const char* var, Kind kind) { convertStored(run, var, change.oldUnit, change.newUnit, kind); };
  convert("ST_SensorTrimMinSpan_1", Kind::Difference);
  convert("ST_SensorTrimMinSpan_2", Kind::Difference);
  convert("MS_ThresholdValue_1", Kind::Absolute);  // a set point, not a span
  for (auto var : {"ST_SensorTrimHi_1", "ST_SensorTrimLo_1", "ST_SensorTrimHi_2", "ST_SensorTrimLo_2"})
    convert(var, Kind::Absolute);
  run.saveValues();
}

void DeviceTemperature(Run& run) {
  Change change(run);
  if (!change.toTemperature()) return;
  // Ohm and mV leave the device-temperature unit as it was: the values are still in it. Where it
  // holds no temperature unit, they are taken to be in °C.
  int32_t from = change.oldUnit;
  if (isRaw(from)) {
    const int32_t held = run.getInt(kDeviceTempUnit);
    from = isTemperatureUnit(held) ? held : unit::DegC;
  }
  run.putInt(kDeviceTempUnit, static_cast<int16_t>(change.newUnit));
  for (auto var : {"TRJ_DeviceTempMax_1", "TRJ_DeviceTempMin_1", "TRJ_DeviceTempLowerLimit_1",
                   "TRJ_DeviceTempUpperLimit_1", "ST_FixedRjValue_1", "ST_FixedRjValue_2"})
    convertStored(run, var, from, change.newUnit, Kind::Absolute);
  run.saveValues();
}

// Last: the values are all in the new unit now; the limits, the range and the set point follow
// them, and the shadow takes the new unit.
void Limits(Run& run) {
  Change change(run);
  if (!change.acts()) return;
  if (isTemperatureUnit(change.newUnit))
    for (auto var :
         {"ST_SensorMaxIndicator_1", "ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_2", "ST_SensorMinIndicator_2"})
      convertStored(run, var, change.oldUnit, change.newUnit, Kind::Absolute);
  DeriveDeviceVariableLimits(run);
  run.saveValues();
  LimitOutputRange(run);
  ClampSetPointOffline(run);
  run.assign(kShadow, kUnit);
  run.saveValues();
}

}  // namespace mth::unit_offline
