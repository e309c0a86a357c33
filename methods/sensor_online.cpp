/*
 * Runs the online actions for a changed sensor type or sensor 1 connection. Each sets the reply
 * handling, leaves unless online, and sends every dependent parameter by putting it and then
 * writing it by index. Removing a sensor moves the device-variable assignments and may switch the
 * reference junction and drift detection. The output range is then limited and the set point
 * clamped against device variable 6's limits read from the device. The offline connection action
 * makes its changes in the dataset without sending.
 */
#include "methods/sensor_online.h"

#include <algorithm>

#include "catalogue/codes.h"
#include "methods/display_selector.h"
#include "methods/output_range.h"

namespace mth {

namespace {

using codes::DeviceVariableCode::DeviceTemperature;
using codes::SensorType::NoSensor;

constexpr const char* kConnection1 = "ST_SensorConnection_1";
constexpr const char* kRjType1 = "ST_RjType_1";
constexpr const char* kDriftMode = "MS_DriftMode_1";
constexpr const char* kSetPoint = "MS_ThresholdValue_1";

// PV, SV, TV, QV, then the four burst slots; both movers walk them in this order.
constexpr const char* kAssignments[] = {"DV_PVAssign_1",  "DV_SVAssign_1",  "DV_TVAssign_1",  "DV_QVAssign_1",
                                        "DV_BurstVar0_1", "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"};

struct Sensor {
  const char* type;
  const char* shadow;
  const char* connection;
  const char* otherType;
  int16_t otherDeviceVariable;  // where the assignments go when this sensor is removed
  // True only for sensor 1: its removal also sets its connection to three-wire.
  bool removalSetsConnection;
};
const Sensor kSensor1{"ST_SensorType_1", "old_ST_SensorType_1_Local_online", kConnection1,
                      "ST_SensorType_2", codes::DeviceVariableCode::Sensor2, true};
const Sensor kSensor2{"ST_SensorType_2", "old_ST_SensorType_2_Local_online", "ST_SensorConnection_2",
                      "ST_SensorType_1", codes::DeviceVariableCode::Sensor1, false};

bool among(std::span<const int64_t> set, int16_t v) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool thermocouple(int16_t t) { return among(codes::ThermocoupleSensorTypes, t); }
bool resistance(int16_t t) { return among(codes::ResistanceSensorTypes, t); }

// The put must come first, since writing by index sends the value the run holds.
void put(Run& run, const char* var, int64_t value) {
  run.putInt(var, static_cast<int16_t>(value));
  run.writeParameter(var);
}

// The reference junction no longer takes the value of sensor 2.
void internalReferenceJunction(Run& run) {
  if (run.getInt(kRjType1) == codes::RjType::Sensor2Value) put(run, kRjType1, codes::RjType::Internal);
}

// With a sensor missing there is nothing to compare: drift detection off.
void driftOffWithoutBothSensors(Run& run) {
  bool missing1 = run.getInt("ST_SensorType_1") == NoSensor;
  bool missing2 = run.getInt("ST_SensorType_2") == NoSensor;
  if (missing1 || missing2) put(run, kDriftMode, codes::DriftMode::Off);
}

// Type and shadow are read before the gate; an unchanged type, or any mode but online, leaves
// without a write. A type that is neither a thermocouple nor absent goes straight to the range and
// set-point steps.
void sensorTypeOnline(Run& run, const Sensor& sensor) {
  run.replyHandling();
  int16_t type = run.getInt(sensor.type);
  int16_t seen = run.getInt(sensor.shadow);
  if (!run.online() || type == seen) return;

  if (thermocouple(type)) {
    put(run, sensor.connection, codes::SensorConnection::ThreeWire);
  } else if (type == NoSensor) {
    if (sensor.removalSetsConnection) put(run, sensor.connection, codes::SensorConnection::ThreeWire);
    internalReferenceJunction(run);
    driftOffWithoutBothSensors(run);
    // With the other sensor present the assignments go to its device variable; with both absent
    // they all go to the device temperature.
    if (run.getInt(sensor.otherType) != NoSensor)
      MoveAssignments(run, sensor.otherDeviceVariable);
    else
      MoveAssignmentsToDeviceTemperature(run);
    ReplaceAbsentSensorDisplays(run);
    run.saveValues();
  }
  LimitOutputRangeOnline(run);
  run.saveValues();
  // Device variable 6's limits are read from the device here, because ClampSetPoint only compares
  // against what the run holds.
  run.send(DevVarLimitsCommand(6));
  ClampSetPoint(run);
  // Last, so that a run ended early acts again on the next edit.
  run.assign(sensor.shadow, sensor.type);
  run.saveValues();
}

}  // namespace

void MoveAssignments(Run& run, int16_t to) {
  for (auto& a : kAssignments) {
    // Example with to = Sensor1: a slot on Sensor2 is put and written as Sensor1; one on Sensor1
    // or the device temperature is not touched.
    bool stays = run.getInt(a) == to;
    bool deviceTemperature = run.getInt(a) == DeviceTemperature;
    if (!stays && !deviceTemperature) put(run, a, to);
  }
}

void MoveAssignmentsToDeviceTemperature(Run& run) {
  for (auto& a : kAssignments)
    if (run.getInt(a) != DeviceTemperature) put(run, a, DeviceTemperature);
}

// Compared as read, in double precision; a set point on a limit stays.
void ClampSetPoint(Run& run) {
  double lower = run.getFloat("DV_Var6_LowerLimit_1");
  if (run.getFloat(kSetPoint) < lower) {
    run.assign(kSetPoint, "DV_Var6_LowerLimit_1");
    run.writeParameter(kSetPoint);
  }
  double upper = run.getFloat("DV_Var6_UpperLimit_1");
  // Read again, so the upper test sees a set point the lower test may just have raised.
  if (run.getFloat(kSetPoint) > upper) {
    run.assign(kSetPoint, "DV_Var6_UpperLimit_1");
    run.writeParameter(kSetPoint);
  }
}

void SensorType1Online(Run& run) { sensorTypeOnline(run, kSensor1); }
void SensorType2Online(Run& run) { sensorTypeOnline(run, kSensor2); }

// A four-wire sensor 1 leaves no room for a resistance sensor on input 2.
void SensorConnection1Online(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  if (run.getInt(kConnection1) != codes::SensorConnection::FourWire) return;
  // Sensor 2's assignments go to Sensor1 whatever sensor 1's type; a sensor 2 that is not a
  // resistance type leaves everything as it was.
  if (resistance(run.getInt("ST_SensorType_2"))) {
    put(run, "ST_SensorType_2", NoSensor);
    internalReferenceJunction(run);
    driftOffWithoutBothSensors(run);
    MoveAssignments(run, codes::DeviceVariableCode::Sensor1);
    LimitOutputRangeOnline(run);
    run.saveValues();
    run.send(DevVarLimitsCommand(6));
    ClampSetPoint(run);
    ReplaceAbsentSensorDisplays(run);
  }
  // Commits whether or not anything changed, but not after the early returns.
  run.saveValues();
}

void SensorConnection1Offline(Run& run) {
  if (run.offline() && run.getInt(kConnection1) == codes::SensorConnection::FourWire &&
      resistance(run.getInt("ST_SensorType_2"))) {
    run.putInt("ST_SensorType_2", NoSensor);
    run.putInt(kDriftMode, codes::DriftMode::Off);
    if (run.getInt(kRjType1) == codes::RjType::Sensor2Value) run.putInt(kRjType1, codes::RjType::Internal);
  }
  // Commits in every mode, even when the gate stopped the edits; nothing is sent and no assignment
  // moves.
  run.saveValues();
}

void SensorConnection2Online(Run& run) { run.replyHandling(); }

void InternalReferenceJunction(Run& run) { internalReferenceJunction(run); }
void DriftOffWithoutBothSensors(Run& run) { driftOffWithoutBothSensors(run); }

}  // namespace mth
