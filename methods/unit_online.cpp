#include "methods/unit_online.h"

#include "catalogue/codes.h"
#include "methods/display_selector.h"
#include "methods/output_range.h"
#include "methods/sensor_online.h"
#include "methods/temperature.h"

namespace mth {

namespace {

namespace Unit = codes::UnitCode;
using codes::SensorType::Millivolt;
using codes::SensorType::NoSensor;

constexpr const char* kUnit = "MS_Unit_1";
constexpr const char* kUnitSeen = "old_MS_UnitLocal_online";
constexpr const char* kType1 = "ST_SensorType_1";
constexpr const char* kType2 = "ST_SensorType_2";
constexpr const char* kConnection1 = "ST_SensorConnection_1";
constexpr int16_t k400Ohm = 1, k2000Ohm = 2, kPt100 = 12;

void putConnection1(Run& run, int64_t connection) {
  run.putInt(kConnection1, static_cast<int16_t>(connection));
  run.writeParameter(kConnection1);
}

// The shadow follows the type at once, so the sensor-type action does not act on it again.
void putType1(Run& run, int16_t type) {
  run.putInt(kType1, type);
  run.assign("old_ST_SensorType_1_Local_online", kType1);
  run.writeParameter(kType1);
}

void removeSensor2(Run& run) {
  run.putInt(kType2, static_cast<int16_t>(NoSensor));
  run.assign("old_ST_SensorType_2_Local_online", kType2);
  run.writeParameter(kType2);
}

// After a change to Ohm or mV: sensor 2 no longer fits the unit.
void removeSensor2ForRawUnit(Run& run) {
  removeSensor2(run);
  DriftOffWithoutBothSensors(run);
  InternalReferenceJunction(run);
  MoveAssignments(run, codes::DeviceVariableCode::Sensor1);
  ReplaceAbsentSensorDisplays(run);
}

// After a change from Ohm or mV to a temperature: sensor 1 alone, on four wires. Returns the
// clamp flag, which this form sets.
bool removeSensor2ForTemperature(Run& run) {
  removeSensor2(run);
  DriftOffWithoutBothSensors(run);
  if (run.getInt(kConnection1) != codes::SensorConnection::FourWire)
    putConnection1(run, codes::SensorConnection::FourWire);
  MoveAssignments(run, codes::DeviceVariableCode::Sensor1);
  ReplaceAbsentSensorDisplays(run);
  return true;
}

// The sensors brought in line with the new unit's class; answers whether the range must be
// clamped to the new limits rather than restored.
bool adjustSensors(Run& run, int16_t unit, int16_t seen) {
  int16_t t1 = run.getInt(kType1);
  int16_t t2 = run.getInt(kType2);
  int16_t c1 = run.getInt(kConnection1);
  auto resistanceOrNone = [](int16_t t) { return t == k400Ohm || t == k2000Ohm || t == NoSensor; };
  bool clamp = false;
  if (unit == Unit::Ohm) {
    if (!resistanceOrNone(t1)) {
      putType1(run, k400Ohm);
      putConnection1(run, codes::SensorConnection::FourWire);
      clamp = true;
    }
    if (!resistanceOrNone(t2))
      removeSensor2ForRawUnit(run);
    else if (c1 == codes::SensorConnection::FourWire && t2 != NoSensor)
      // Two resistance sensors leave sensor 1 three wires. Decided on the connection as it
      // was, also when sensor 1 has just been given four.
      putConnection1(run, codes::SensorConnection::ThreeWire);
  } else if (unit == Unit::Millivolt) {
    putConnection1(run, codes::SensorConnection::ThreeWire);
    if (t1 != Millivolt && t1 != NoSensor) putType1(run, Millivolt);
    if (t2 != Millivolt && t2 != NoSensor) removeSensor2ForRawUnit(run);
  } else if (isTemperatureUnit(unit) && (seen == Unit::Ohm || seen == Unit::Millivolt)) {
    if (t1 != NoSensor) {
      putType1(run, kPt100);
      putConnection1(run, codes::SensorConnection::FourWire);
    }
    if (t2 != NoSensor) clamp = removeSensor2ForTemperature(run);
  }
  return clamp;
}

}  // namespace

void UnitOnline(Run& run) {
  run.replyHandling();
  int16_t unit = run.getInt(kUnit);
  int16_t seen = run.getInt(kUnitSeen);
  if (!run.online()) return;
  if (unit != seen) {
    if (adjustSensors(run, unit, seen)) {
      LimitOutputRangeOnline(run);
      run.saveValues();
    } else {
      RestoreOutputRange(run);  // commits on its own
    }
    run.send(DevVarLimitsCommand(6));
    ClampSetPoint(run);
  }
  // Last, so that a run ended early sees the change again on the next write.
  run.assign(kUnitSeen, kUnit);
  run.saveValues();
}

}  // namespace mth
