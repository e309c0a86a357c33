/*
 * Handles an offline change of a sensor's type, in the dataset only. The type's row gives its
 * range in kelvin, minimum span, kind and further writes, which are made first. Temperature types
 * get limits and trim points converted into the current unit; the two resistance types get fixed
 * raw defaults. Trims and drift detection then follow sensor presence, device variables 0 to 7 get
 * limits derived from both sensors, and the set point and output range are kept inside them. The
 * offline shadow is set last, so an unchanged type leaves the action at once.
 */
#include "methods/sensor_type_offline.h"

#include <string>

#include "catalogue/codes.h"
#include "methods/output_range.h"
#include "methods/temperature.h"

namespace mth {

namespace {

using Kind = TemperatureValueKind;
using W = SensorTypeWrites;
constexpr auto T = SensorKind::Temperature;
constexpr auto Raw = SensorKind::Raw;
constexpr int16_t kNoSensor = codes::SensorType::NoSensor;
// The two resistance codes, matched against the type read again after the row's writes.
constexpr int16_t kOhm400 = 1, kOhm2000 = 2;

// In the order the action tests the codes; temperature rows in kelvin.
constexpr SensorTypeRow kSensorTypes[] = {
    {12, 73.15f, 1123.15f, 10, T, W::None},
    {13, 73.15f, 1123.15f, 10, T, W::None},
    {14, 73.15f, 773.15f, 10, T, W::None},
    {15, 73.15f, 523.15f, 10, T, W::None},
    {22, 73.15f, 783.15f, 10, T, W::None},
    {72, 213.15f, 523.15f, 10, T, W::None},
    {73, 213.15f, 523.15f, 10, T, W::None},
    {248, 213.15f, 453.15f, 10, T, W::None},
    {249, 213.15f, 453.15f, 10, T, W::None},
    {131, 313.15f, 2093.15f, 10, T, W::Connection},
    {132, 273.15f, 2588.15f, 500, T, W::Connection},
    {133, 273.15f, 2588.15f, 500, T, W::Connection},
    {134, 3.15f, 1273.15f, 50, T, W::Connection},
    {136, 63.15f, 1473.15f, 50, T, W::Connection},
    {137, 3.15f, 1645.15f, 50, T, W::Connection},
    {138, 3.15f, 1573.15f, 50, T, W::Connection},
    {139, 223.15f, 2041.15f, 500, T, W::Connection},
    {140, 223.15f, 2041.15f, 500, T, W::Connection},
    {141, 13.15f, 673.15f, 50, T, W::Connection},
    {142, 73.15f, 1173.15f, 50, T, W::Connection},
    {143, 73.15f, 873.15f, 50, T, W::Connection},
    {241, 88.15f, 1373.15f, 10, T, W::None},
    {242, 73.15f, 1123.15f, 10, T, W::None},
    {243, 98.15f, 473.15f, 10, T, W::None},
    {244, 93.15f, 473.15f, 10, T, W::None},
    {245, 223.15f, 473.15f, 10, T, W::None},
    {3, 273.15f, 373.15f, 10, T, W::CallendarVanDusen},
    {240, 273.15f, 373.15f, 10, T, W::NickelPolynomial},
    {247, 273.15f, 373.15f, 10, T, W::CopperPolynomial},
    {1, 10, 400, 10, Raw, W::Resistance},
    {2, 10, 2000, 10, Raw, W::Resistance},
    {129, -20, 100, 1, Raw, W::Millivolt},
    {251, 273.15f, 373.15f, 10, T, W::Assignments},
};

constexpr const char* kAssignments[] = {"DV_PVAssign_1",  "DV_SVAssign_1",  "DV_TVAssign_1",  "DV_QVAssign_1",
                                        "DV_BurstVar0_1", "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"};
// Slots before this index keep a device-temperature assignment; burst slots do not.
constexpr int kProcessValues = 4;  // PV, SV, TV, QV; then the burst slots

constexpr const char* kSetPoint = "MS_ThresholdValue_1";

struct Sensor {
  char n;               // '1' or '2'
  int16_t self, other;  // device-variable codes
  const char* otherType;
  // var("ST_SensorType") on sensor 2 gives "ST_SensorType_2".
  std::string var(const char* stem) const { return std::string(stem) + "_" + n; }
};
const Sensor kSensor1{'1', codes::DeviceVariableCode::Sensor1, codes::DeviceVariableCode::Sensor2, "ST_SensorType_2"};
const Sensor kSensor2{'2', codes::DeviceVariableCode::Sensor2, codes::DeviceVariableCode::Sensor1, "ST_SensorType_1"};

// Every float goes out through putFloat, so it is rounded to single precision and fails if too
// large.
void put(Run& run, const std::string& var, double v) { run.putFloat(var, v); }

// The sensor that stays takes over the assignments of the removed one; with neither left, the
// device temperature takes them all. One already on the device temperature stays in PV to QV.
void moveAssignments(Run& run, const Sensor& removed) {
  constexpr int16_t kDeviceTemperature = codes::DeviceVariableCode::DeviceTemperature;
  // Read once before the loop; the puts below change only assignment slots, not the other sensor's
  // type.
  const bool otherAbsent = run.getInt(removed.otherType) == kNoSensor;
  for (int i = 0; i < 8; ++i) {
    const char* a = kAssignments[i];
    int16_t v = run.getInt(a);
    int16_t to = v;
    // Example removing sensor 1 with sensor 2 present: a PV on the device temperature stays, a
    // burst slot on it becomes Sensor2, and a slot already on Sensor2 is not put.
    if (otherAbsent)
      to = kDeviceTemperature;
    else if (i < kProcessValues ? v != removed.other && v != kDeviceTemperature : v != removed.other)
      to = removed.other;
    // Only the dataset changes; unlike MoveAssignments online, nothing is sent.
    if (to != v) run.putInt(a, to);
  }
}

void furtherWrites(Run& run, const Sensor& s, W writes) {
  switch (writes) {
    // Checked for sensor 1 only; for sensor 2 this case writes nothing.
    case W::Connection:
      if (s.n == '1' && run.getInt("ST_SensorConnection_1") == codes::SensorConnection::FourWire)
        run.putInt("ST_SensorConnection_1", codes::SensorConnection::ThreeWire);
      break;
    case W::CallendarVanDusen:
      put(run, s.var("ST_CalVandusenA"), 0.00391);
      put(run, s.var("ST_CalVandusenB"), -5.78e-7);
      put(run, s.var("ST_CalVandusenC"), -4.18e-12);
      put(run, s.var("ST_CalVandusenR0"), 100);
      break;
    case W::NickelPolynomial:
      put(run, s.var("ST_PolyNickelCopperA"), 0.0054963);
      put(run, s.var("ST_PolyNickelCopperB"), 6.7556e-6);
      put(run, s.var("ST_PolyNickelCopperR0"), 100);
      break;
    case W::CopperPolynomial:
      put(run, s.var("ST_PolyNickelCopperA"), 0.00426);
      put(run, s.var("ST_PolyNickelCopperB"), 0);
      put(run, s.var("ST_PolyNickelCopperR0"), 100);
      break;
    case W::Millivolt:
      put(run, s.var("ST_SensorLowerLimit"), -20);
      put(run, s.var("ST_SensorUpperLimit"), 100);
      put(run, s.var("ST_SensorTrimLo"), -20);
      put(run, s.var("ST_SensorTrimHi"), 100);
      put(run, s.var("ST_SensorTrimMinSpan"), 1);
      break;
    // For sensor 2, a reference junction on sensor 2's value becomes internal first; then the
    // assignments move as for either sensor.
    case W::Assignments:
      if (s.n == '2' && run.getInt("ST_RjType_1") == codes::RjType::Sensor2Value)
        run.putInt("ST_RjType_1", codes::RjType::Internal);
      moveAssignments(run, s);
      break;
    case W::None:
    case W::Resistance:  // after the row, on the type read again
      break;
  }
}

// Called only for codes 1 and 2: code 1 gets an upper limit of 400, the other 2000. All other
// writes match for both codes, and the device temperature unit becomes degrees Celsius.
void resistanceWrites(Run& run, const Sensor& s, int16_t code) {
  put(run, s.var("ST_SensorLowerLimit"), 10);
  put(run, s.var("ST_SensorUpperLimit"), code == kOhm400 ? 400 : 2000);
  put(run, s.var("ST_SensorMaxIndicator"), -10000);
  put(run, s.var("ST_SensorMinIndicator"), 10000);
  put(run, s.var("ST_SensorOffset"), 0);
  put(run, s.var("ST_SensorTrimLo"), 10);
  put(run, s.var("ST_SensorTrimHi"), 10);
  put(run, s.var("ST_SensorTrimMinSpan"), 10);
  run.putInt("TRJ_DeviceTempUnit_1", codes::UnitCode::DegC);
}

void sensorTypeOffline(Run& run, const Sensor& s) {
  const std::string type = s.var("ST_SensorType");
  const int16_t t = run.getInt(type);
  // The shadow, e.g. "old_ST_SensorType_1_Local_offline", holds the type this action last acted
  // on.
  const int16_t seen = run.getInt(s.var("old_ST_SensorType") + "_Local_offline");
  const bool offline = run.offline();
  // Leaves before any write when not offline or when the type matches its shadow.
  if (!offline || t == seen) return;

  // A code missing from the table gets a zero temperature row with no further writes, so its
  // limits are converted from 0 K and its span is 0.
  const SensorTypeRow row = SensorTypeDefaults(t);
  furtherWrites(run, s, row.writes);
  // Raw rows skip the unit conversion; the type is read again, and only the two resistance codes
  // get defaults, so the millivolt type keeps what furtherWrites put.
  if (row.kind == SensorKind::Raw) {
    int16_t now = run.getInt(type);
    if (now == kOhm400 || now == kOhm2000) resistanceWrites(run, s, now);
    run.saveValues();
  } else {
    constexpr int32_t kelvin = codes::UnitCode::Kelvin;
    int32_t unit = run.getInt("MS_Unit_1");
    // Limits are converted as absolute temperatures, the span as a difference; each limit also
    // becomes the matching trim point.
    float lower = ConvertTemperatureValue(row.lower, kelvin, unit, Kind::Absolute, 3);
    put(run, s.var("ST_SensorLowerLimit"), lower);
    put(run, s.var("ST_SensorTrimLo"), lower);
    float upper = ConvertTemperatureValue(row.upper, kelvin, unit, Kind::Absolute, 3);
    put(run, s.var("ST_SensorUpperLimit"), upper);
    put(run, s.var("ST_SensorTrimHi"), upper);
    unit = run.getInt("MS_Unit_1");
    put(run, s.var("ST_SensorTrimMinSpan"), ConvertTemperatureValue(row.span, kelvin, unit, Kind::Difference, 3));
  }

  // Trim clearing and drift mode follow both sensors' types as they now stand, not only the edited
  // one.
  const bool absent1 = run.getInt("ST_SensorType_1") == kNoSensor;
  if (absent1) run.putInt("ST_SensorTrim_1", 0);
  const bool absent2 = run.getInt("ST_SensorType_2") == kNoSensor;
  if (absent2) run.putInt("ST_SensorTrim_2", 0);
  if (absent1 || absent2) run.putInt("MS_DriftMode_1", codes::DriftMode::Off);

  // The device-variable limits must be derived before the set-point clamp and range limiting,
  // which read device variable 6 and the PV variable's limits.
  DeriveDeviceVariableLimits(run);
  run.saveValues();
  ClampSetPointOffline(run);
  LimitOutputRange(run);
  // The shadow takes the type read at the start, after every other step, and a second commit holds
  // it.
  run.putInt(s.var("old_ST_SensorType") + "_Local_offline", t);
  run.saveValues();
}

}  // namespace

SensorTypeRow SensorTypeDefaults(int16_t code) {
  // The first row with the code is returned.
  for (const auto& row : kSensorTypes)
    if (row.code == code) return row;
  return {code, 0, 0, 0, SensorKind::Temperature, W::None};
}

// Variables 0 and 1 copy their sensor's limits and span; 2 takes the device temperature limits and
// no span; 3 to 7 come from both sensors' values, read anew for each use. Example with L1 = -200,
// U1 = 850, L2 = -50, U2 = 500: variable 3 and 7 get -125 to 675, variable 4 -700 to 900, variable
// 5 -50 to 500.
void DeriveDeviceVariableLimits(Run& run) {
  auto get = [&](const char* var) { return run.getFloat(var); };
  for (int n = 0; n < 2; ++n) {
    const Sensor& s = n == 0 ? kSensor1 : kSensor2;
    run.assign(DeviceVariableLimit(n, "LowerLimit"), s.var("ST_SensorLowerLimit"));
    run.assign(DeviceVariableLimit(n, "UpperLimit"), s.var("ST_SensorUpperLimit"));
    run.assign(DeviceVariableLimit(n, "MinSpan"), s.var("ST_SensorTrimMinSpan"));
  }
  run.assign(DeviceVariableLimit(2, "LowerLimit"), "TRJ_DeviceTempLowerLimit_1");
  run.assign(DeviceVariableLimit(2, "UpperLimit"), "TRJ_DeviceTempUpperLimit_1");

  auto L1 = [&] { return get("ST_SensorLowerLimit_1"); };
  auto L2 = [&] { return get("ST_SensorLowerLimit_2"); };
  auto U1 = [&] { return get("ST_SensorUpperLimit_1"); };
  auto U2 = [&] { return get("ST_SensorUpperLimit_2"); };
  auto S1 = [&] { return get("ST_SensorTrimMinSpan_1"); };
  auto S2 = [&] { return get("ST_SensorTrimMinSpan_2"); };
  auto largerSpan = [&] {
    double s1 = S1(), s2 = S2();
    return s1 > s2 ? s1 : s2;
  };
  // Operands read in order, left one first.
  auto mean = [](auto a, auto b) {
    double x = a();
    return 0.5 * (x + b());
  };
  auto minus = [](auto a, auto b) {
    double x = a();
    return x - b();
  };
  auto backupLower = [&] {
    double l1 = L1(), l2 = L2();
    // The larger lower limit, paired with the smaller upper limit, so variable 5 covers only where
    // both ranges overlap.
    return l1 < l2 ? l2 : l1;
  };
  auto backupUpper = [&] {
    double u1 = U1(), u2 = U2();
    return u1 < u2 ? u1 : u2;
  };

  put(run, DeviceVariableLimit(3, "LowerLimit"), mean(L1, L2));
  put(run, DeviceVariableLimit(3, "UpperLimit"), mean(U1, U2));
  put(run, DeviceVariableLimit(3, "MinSpan"), largerSpan());
  put(run, DeviceVariableLimit(4, "LowerLimit"), minus(L1, U2));
  put(run, DeviceVariableLimit(4, "UpperLimit"), minus(U1, L2));
  put(run, DeviceVariableLimit(4, "MinSpan"), largerSpan());
  put(run, DeviceVariableLimit(5, "LowerLimit"), backupLower());
  put(run, DeviceVariableLimit(5, "UpperLimit"), backupUpper());
  put(run, DeviceVariableLimit(5, "MinSpan"), largerSpan());

  // Sensor switching measures with whichever sensors are there.
  const bool present1 = run.getInt("ST_SensorType_1") != kNoSensor;
  const bool present2 = run.getInt("ST_SensorType_2") != kNoSensor;
  // With both sensors present, variable 6 takes the overlap, as variable 5 does.
  if (present1 && present2) {
    put(run, DeviceVariableLimit(6, "LowerLimit"), backupLower());
    put(run, DeviceVariableLimit(6, "UpperLimit"), backupUpper());
    put(run, DeviceVariableLimit(6, "MinSpan"), largerSpan());
  } else if (present1 || present2) {
    const Sensor& s = present1 ? kSensor1 : kSensor2;
    put(run, DeviceVariableLimit(6, "LowerLimit"), run.getFloat(s.var("ST_SensorLowerLimit")));
    put(run, DeviceVariableLimit(6, "UpperLimit"), run.getFloat(s.var("ST_SensorUpperLimit")));
    put(run, DeviceVariableLimit(6, "MinSpan"), run.getFloat(s.var("ST_SensorTrimMinSpan")));
  } else {
    // With neither present, variable 6 copies variable 5, read back from the dataset after its
    // rounded writes.
    for (auto what : {"LowerLimit", "UpperLimit", "MinSpan"})
      put(run, DeviceVariableLimit(6, what), run.getFloat(DeviceVariableLimit(5, what)));
  }

  put(run, DeviceVariableLimit(7, "LowerLimit"), mean(L1, L2));
  put(run, DeviceVariableLimit(7, "UpperLimit"), mean(U1, U2));
  put(run, DeviceVariableLimit(7, "MinSpan"), largerSpan());
}

// Compared as read, in double precision; a set point on a limit stays.
void ClampSetPointOffline(Run& run) {
  double setPoint = run.getFloat(kSetPoint);
  // Only the dataset is assigned; unlike ClampSetPoint online, nothing is written to the device.
  if (setPoint < run.getFloat("DV_Var6_LowerLimit_1")) run.assign(kSetPoint, "DV_Var6_LowerLimit_1");
  // Read again, so the upper test sees a set point the lower test may have raised.
  setPoint = run.getFloat(kSetPoint);
  if (setPoint > run.getFloat("DV_Var6_UpperLimit_1")) run.assign(kSetPoint, "DV_Var6_UpperLimit_1");
}

void SensorType1Offline(Run& run) { sensorTypeOffline(run, kSensor1); }
void SensorType2Offline(Run& run) { sensorTypeOffline(run, kSensor2); }

}  // namespace mth
