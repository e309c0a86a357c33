// The offline change of the measurement unit: the seeding of the unit shadow and the pieces that
// carry the change into the stored values.
#include <charconv>

#include "tests/methods/effects.h"

namespace {

using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

// Unit codes passed to Change as the new and the old unit. Some cases also use 0, 99 or no value
// at all, which match none of these codes.
constexpr int C = 32, F = 33, R = 34, K = 35, mV = 36, Ohm = 37;
// Names of the four post-edit methods. go() runs one of them by name; the round-trip test runs
// them in this order after the pre-edit method.
const char* const kPiece1 = "post_edit_MS_Unit_1_offline";
const char* const kPiece2 = "post_edit_MS_Unit_1_2_offline";
const char* const kPiece3 = "post_edit_MS_Unit_1_3_offline";
const char* const kPiece4 = "post_edit_MS_Unit_1_4_offline";

// Wraps a name in double quotes so the expected strings match the recorded call text, e.g.
// GetIntValue("MS_Unit_1").
std::string q(const std::string& s) { return "\"" + s + "\""; }
std::string getInt(const std::string& v) { return "GetIntValue(" + q(v) + ")"; }
std::string putInt(const std::string& v, int x) { return "PutIntValue(" + q(v) + ", " + std::to_string(x) + ")"; }
std::string getFloat(const std::string& v) { return "GetFloatValue(" + q(v) + ")"; }
// A float write is recorded as R4: followed by the value's text. Tests build that text either as a
// literal such as "36.81" or with std::to_chars on the stored single.
std::string putFloat(const std::string& v, const std::string& x) { return "PutFloatValue(" + q(v) + ", R4:" + x + ")"; }
const std::string kSave = "SaveValues()";
// These are the three reads every post-edit piece starts with, in this order: the new unit, the
// unit shadow, the online mode. A piece that does not act stops after them, as the first test
// checks.
const Calls kStart = {getInt("MS_Unit_1"), getInt("old_MS_UnitLocal_offline"), getInt("__QVT__OnlineMode")};

// An offline dataset in one unit about to change to another.
struct Change : Runs {
  // Starts in mode 0, the offline mode the pieces act in. A test that needs another mode calls
  // online() again after construction.
  Change(int newUnit, int oldUnit) {
    online(0);
    code("MS_Unit_1", newUnit);
    code("old_MS_UnitLocal_offline", oldUnit);
  }
  // Unit and selector codes are stored as integers. Measured values are stored as r8 doubles, so
  // any narrowing to single precision is done by the piece under test.
  void code(const std::string& var, int v) { host.set(var, hm::Variant::integer(v)); }
  void value(const std::string& var, double v) { host.set(var, hm::Variant::r8(v)); }
  // at() throws if the variable was never set. An assertion on a value the run should have written
  // therefore fails loudly instead of reading a default.
  int code(const std::string& var) const { return static_cast<int>(host.state->values.at(var).toInt64()); }
  // Narrowed to float so comparisons with literals such as 188.6f match exactly what a
  // single-precision store holds.
  float value(const std::string& var) const { return static_cast<float>(host.state->values.at(var).toDouble()); }
  // Checks whether the run committed a change to the variable, which is separate from its current
  // value. A value set by the test but not touched by the run counts as not written.
  bool written(const std::string& var) const { return host.state->committedChanges.count(var) > 0; }
};

// Modes 1 and 2 are not offline. The mode-0 cases pair a piece with a unit change it skips: an
// unchanged unit, a new unit of 0, piece 2 towards Ohm or mV, and piece 3 towards Ohm, mV or 0.
// Each case must stop after the three initial reads without saving.
TEST(UnitOffline, EachPieceActsOnlyOfflineOnAChangeItHandles) {
  struct Case {
    const char* piece;
    int mode, newUnit, oldUnit;
  };
  for (auto& c : std::vector<Case>{
           {kPiece1, 1, F, C},
           {kPiece1, 2, F, C},
           {kPiece1, 0, C, C},
           {kPiece1, 0, 0, C},
           {kPiece2, 1, F, C},
           {kPiece2, 2, F, C},
           {kPiece2, 0, F, F},
           {kPiece2, 0, Ohm, C},
           {kPiece2, 0, mV, C},
           {kPiece3, 1, F, C},
           {kPiece3, 2, F, C},
           {kPiece3, 0, K, K},
           {kPiece3, 0, Ohm, C},
           {kPiece3, 0, mV, Ohm},
           {kPiece3, 0, 0, C},
           {kPiece4, 1, F, C},
           {kPiece4, 2, F, C},
           {kPiece4, 0, Ohm, Ohm},
       }) {
    Change s(c.newUnit, c.oldUnit);
    // Overrides the mode 0 set by the constructor.
    s.online(c.mode);
    s.go(c.piece);
    std::string what = std::string(c.piece) + " mode " + std::to_string(c.mode) + " " + std::to_string(c.oldUnit) +
                       " -> " + std::to_string(c.newUnit);
    EXPECT_EQ(s.calls(), kStart) << what;
    EXPECT_EQ(s.host.state->saves, 0) << what;
  }
}

// ---- piece 1: sensors, output range, limits, offsets ----

TEST(UnitOfflinePiece1, ToOhmFromTwoPt100) {
  // Celsius to Ohm with both sensors of type 12. Sensor 1 is retyped to 1 with limits 10 ... 400
  // and committed before sensor 2 is retyped to 251.
  Change s(Ohm, C);
  for (auto var : {"ST_SensorType_1", "ST_SensorType_2"}) s.code(var, 12);
  s.code("ST_SensorConnection_1", 3);
  s.code("ST_RjType_1", 4);
  s.code("MS_DriftMode_1", 0);
  s.code("TRJ_DeviceTempUnit_1", C);
  // The run rewrites the slots holding 1, 3, 4 or 7 to 0. It only reads the slots holding 0 or 2,
  // which the expected call list below shows as a get with no matching put.
  const std::vector<std::pair<const char*, int>> slots = {
      {"DV_PVAssign_1", 1},  {"DV_SVAssign_1", 3},  {"DV_TVAssign_1", 2},  {"DV_QVAssign_1", 0},
      {"DV_BurstVar0_1", 4}, {"DV_BurstVar1_1", 7}, {"DV_BurstVar2_1", 0}, {"DV_BurstVar3_1", 2}};
  for (auto [var, v] : slots) s.code(var, v);
  s.go(kPiece1);
  EXPECT_EQ(
      s.calls(),
      (kStart +
       Calls{getInt("ST_SensorType_1"), getInt("ST_SensorType_1"), putInt("ST_SensorType_1", 1),
             putFloat("ST_SensorUpperLimit_1", "400"), putFloat("ST_SensorLowerLimit_1", "10"),
             putFloat("ST_SensorOffset_1", "0"), putInt("ST_SensorTrim_1", 0), putFloat("ST_SensorTrimMinSpan_1", "10"),
             kSave,
             // sensor 2 goes, and with it whatever needs it
             getInt("ST_SensorType_2"), putInt("ST_SensorType_2", 251), putFloat("ST_SensorUpperLimit_2", "373.15"),
             putFloat("ST_SensorLowerLimit_2", "273.15"), putFloat("ST_SensorOffset_2", "0"),
             putInt("ST_SensorTrim_2", 0), putFloat("ST_SensorTrimMinSpan_2", "10"), putInt("ST_SensorConnection_1", 4),
             getInt("DV_PVAssign_1"), putInt("DV_PVAssign_1", 0), getInt("DV_SVAssign_1"), putInt("DV_SVAssign_1", 0),
             getInt("DV_TVAssign_1"), getInt("DV_QVAssign_1"), getInt("DV_BurstVar0_1"), putInt("DV_BurstVar0_1", 0),
             getInt("DV_BurstVar1_1"), putInt("DV_BurstVar1_1", 0), getInt("DV_BurstVar2_1"), getInt("DV_BurstVar3_1"),
             getInt("ST_RjType_1"), putInt("ST_RjType_1", 1),
             // conditions read anew what the run has put
             getInt("ST_SensorConnection_1"), getInt("ST_SensorType_2"), getInt("ST_SensorType_1"),
             getInt("ST_SensorType_2"), putInt("MS_DriftMode_1", 12), getInt("TRJ_DeviceTempUnit_1"),
             putFloat("TRJ_DeviceTempLowerLimit_1", "-50"), putFloat("TRJ_DeviceTempUpperLimit_1", "87"), kSave}));
  // The run both writes and reads ST_SensorConnection_1, so its final stored value is checked as
  // well as its put.
  EXPECT_EQ(s.code("ST_SensorConnection_1"), 4);
  EXPECT_EQ(s.code("DV_TVAssign_1"), 2);
  EXPECT_EQ(s.code("DV_BurstVar1_1"), 0);
  EXPECT_EQ(s.value("TRJ_DeviceTempUpperLimit_1"), 87);
}

// Kelvin to Ohm with sensor types 2 and 1. Both types and the drift mode are kept and the sensor-1
// limits are not written, but the connection goes from 4 to 3 and the device-temperature limits
// are still written. There is a single commit.
TEST(UnitOfflinePiece1, ToOhmKeepsResistanceSensors) {
  Change s(Ohm, K);
  s.code("ST_SensorType_1", 2);
  s.code("ST_SensorType_2", 1);
  s.code("ST_SensorConnection_1", 4);
  s.code("MS_DriftMode_1", 1);
  s.go(kPiece1);
  EXPECT_EQ(s.code("ST_SensorType_1"), 2);
  EXPECT_EQ(s.code("ST_SensorType_2"), 1);
  EXPECT_EQ(s.code("ST_SensorConnection_1"), 3);
  EXPECT_EQ(s.code("MS_DriftMode_1"), 1);
  EXPECT_FALSE(s.written("ST_SensorUpperLimit_1"));
  EXPECT_EQ(s.value("TRJ_DeviceTempLowerLimit_1"), -50);
  EXPECT_EQ(s.host.state->saves, 1);
}

// Sensor 1 already has type 251, so neither its type nor its limits are written. The commit after
// the sensor-1 step still happens, which gives two saves in all.
TEST(UnitOfflinePiece1, ToOhmWithoutSensor1StillCommitsAfterIt) {
  Change s(Ohm, C);
  s.code("ST_SensorType_1", 251);
  s.code("ST_SensorType_2", 251);
  s.go(kPiece1);
  EXPECT_EQ(s.host.state->saves, 2);
  EXPECT_FALSE(s.written("ST_SensorType_1"));
  EXPECT_FALSE(s.written("ST_SensorUpperLimit_1"));
  EXPECT_EQ(s.code("MS_DriftMode_1"), 12);
}

// To mV with sensor 1 at 251: the type stays, but the limits -20 ... 100 and the min span 1 are
// written. Sensor 2 is dropped to 251 and a PV selector of 4 is reset.
TEST(UnitOfflinePiece1, ToMillivolt) {
  {
    Change s(mV, C);
    s.code("ST_SensorType_1", 251);
    s.code("ST_SensorType_2", 12);
    s.code("DV_PVAssign_1", 4);
    s.go(kPiece1);
    EXPECT_FALSE(s.written("ST_SensorType_1"));
    EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), 100);
    EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), -20);
    EXPECT_EQ(s.code("ST_SensorConnection_1"), 3);
    EXPECT_EQ(s.value("ST_SensorTrimMinSpan_1"), 1);
    EXPECT_EQ(s.code("ST_SensorType_2"), 251);
    EXPECT_EQ(s.code("DV_PVAssign_1"), 0);
    EXPECT_EQ(s.code("MS_DriftMode_1"), 12);
    EXPECT_EQ(s.value("TRJ_DeviceTempLowerLimit_1"), -50);
    EXPECT_EQ(s.host.state->saves, 1);
  }
  // From Ohm with sensor 1 already at type 129, for either type of sensor 2, the run writes no
  // sensor limits, no sensor-2 type and no PV or reference-junction change.
  for (int type2 : {129, 251}) {
    Change s(mV, Ohm);
    s.code("ST_SensorType_1", 129);
    s.code("ST_SensorType_2", type2);
    s.code("DV_PVAssign_1", 4);
    s.code("ST_RjType_1", 4);
    s.go(kPiece1);
    EXPECT_FALSE(s.written("ST_SensorUpperLimit_1"));
    EXPECT_FALSE(s.written("ST_SensorType_2"));
    EXPECT_EQ(s.code("DV_PVAssign_1"), 4);
    EXPECT_EQ(s.code("ST_RjType_1"), 4);
  }
}

// Ohm and mV leave the device-temperature unit as it is: the limits are written in it.
TEST(UnitOfflinePiece1, DeviceTemperatureLimitsInTheirOwnUnit) {
  // With the device-temperature unit at °F, the limits come out as -50 °C and 87 °C expressed in
  // °F: -50 * 1.8 + 32 = -58 and 87 * 1.8 + 32 = 188.6.
  for (int to : {Ohm, mV}) {
    Change s(to, F);
    s.code("TRJ_DeviceTempUnit_1", F);
    s.go(kPiece1);
    EXPECT_EQ(s.value("TRJ_DeviceTempLowerLimit_1"), -58);
    EXPECT_EQ(s.value("TRJ_DeviceTempUpperLimit_1"), 188.6f);
  }
}

TEST(UnitOfflinePiece1, BetweenTemperatureUnits) {
  Change s(F, C);
  s.value("CO_Input04mA_1", 0);
  s.value("CO_Input20mA_1", 100);
  s.value("ST_SensorLowerLimit_1", -200);
  s.value("ST_SensorUpperLimit_1", 850);
  s.value("ST_SensorLowerLimit_2", 0);
  s.value("ST_SensorUpperLimit_2", 100);
  s.value("ST_SensorOffset_1", 0.3);
  s.value("ST_SensorOffset_2", -0.125);
  s.value("MS_DriftValue_1", 2);
  s.go(kPiece1);
  Calls converted;
  for (auto var :
       {"CO_Input04mA_1", "CO_Input20mA_1", "ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1", "ST_SensorLowerLimit_2",
        "ST_SensorUpperLimit_2", "ST_SensorOffset_1", "ST_SensorOffset_2", "MS_DriftValue_1"}) {
    char buf[32];
    // to_chars on a float gives the shortest text that reads back to the same single. The expected
    // put text is therefore whatever the stored value prints as.
    auto r = std::to_chars(buf, buf + sizeof buf, s.value(var));
    converted.push_back(getFloat(var));
    converted.push_back(putFloat(var, std::string(buf, r.ptr)));
  }
  // DV_PVAssign_1 is read once even though it was never set, and nothing else outside the nine
  // values is touched.
  EXPECT_EQ(s.calls(), kStart + Calls{getInt("DV_PVAssign_1")} + converted + Calls{kSave});
  EXPECT_EQ(s.value("CO_Input04mA_1"), 32);
  EXPECT_EQ(s.value("CO_Input20mA_1"), 212);
  EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), -328);
  EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), 1562);
  EXPECT_EQ(s.value("ST_SensorUpperLimit_2"), 212);
  EXPECT_EQ(s.value("ST_SensorOffset_1"), 0.54f);
  EXPECT_EQ(s.value("ST_SensorOffset_2"), -0.23f);  // -0.225 as single lands on the half
  EXPECT_EQ(s.value("MS_DriftValue_1"), 3.6f);
}

// With DV_PVAssign_1 at 4 the range converts as a difference: 0 stays 0 and 100 becomes 180, with
// no +32.
TEST(UnitOfflinePiece1, RangeOfADifferencePvIsADifference) {
  Change s(F, C);
  s.code("DV_PVAssign_1", 4);
  s.value("CO_Input04mA_1", 0);
  s.value("CO_Input20mA_1", 100);
  s.go(kPiece1);
  EXPECT_EQ(s.value("CO_Input04mA_1"), 0);
  EXPECT_EQ(s.value("CO_Input20mA_1"), 180);
}

// °C to K adds 273.15 to temperatures, so -200 becomes 73.15. A difference of one kelvin equals
// one degree Celsius, so the offset and the drift keep their values in both directions.
TEST(UnitOfflinePiece1, CelsiusKelvinLeavesDifferencesAlone) {
  Change s(K, C);
  s.value("ST_SensorLowerLimit_1", -200);
  s.value("ST_SensorOffset_1", 0.5);
  s.go(kPiece1);
  EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), 73.15f);
  EXPECT_EQ(s.value("ST_SensorOffset_1"), 0.5f);
  Change back(C, K);
  back.value("MS_DriftValue_1", 10);
  back.go(kPiece1);
  EXPECT_EQ(back.value("MS_DriftValue_1"), 10);
}

// Back from Ohm or mV: kelvin defaults, converted from kelvin; the range is left as it is.
TEST(UnitOfflinePiece1, BackToATemperatureUnit) {
  struct Case {
    int from, to;
    float lower1, upper1, lower2, upper2, span, drift;
  };
  // The sensor defaults given in kelvin are 73.15 ... 1123.15 and 273.15 ... 373.15 with span 10,
  // and the drift is treated as a kelvin difference. Towards °R: 73.15 * 1.8 = 131.67. The drift
  // becomes 5.678 * 1.8 = 10.2204, rounded to 10.22. Towards °C the drift is only rounded, to
  // 5.68.
  for (auto& c : std::vector<Case>{
           {mV, C, -200, 850, 0, 100, 10, 5.68f},
           {Ohm, F, -328, 1562, 32, 212, 18, 10.22f},
           {Ohm, K, 73.15f, 1123.15f, 273.15f, 373.15f, 10, 5.678f},  // nothing converted, nothing rounded
           {mV, R, 131.67f, 2021.67f, 491.67f, 671.67f, 18, 10.22f},
       }) {
    Change s(c.to, c.from);
    s.code("ST_SensorType_1", 129);
    s.code("ST_SensorType_2", 251);
    s.code("ST_RjType_1", 4);
    s.code("DV_SVAssign_1", 1);
    s.value("CO_Input04mA_1", -20);
    s.value("CO_Input20mA_1", 100);
    s.value("MS_DriftValue_1", 5.678);
    s.go(kPiece1);
    std::string what = std::to_string(c.from) + " -> " + std::to_string(c.to);
    EXPECT_EQ(s.code("ST_SensorType_1"), 12) << what;
    EXPECT_EQ(s.code("ST_SensorConnection_1"), 4) << what;
    EXPECT_EQ(s.code("ST_RjType_1"), 1) << what;
    EXPECT_EQ(s.code("DV_SVAssign_1"), 0) << what;
    EXPECT_EQ(s.code("MS_DriftMode_1"), 12) << what;
    EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), c.lower1) << what;
    EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), c.upper1) << what;
    EXPECT_EQ(s.value("ST_SensorLowerLimit_2"), c.lower2) << what;
    EXPECT_EQ(s.value("ST_SensorUpperLimit_2"), c.upper2) << what;
    EXPECT_EQ(s.value("ST_SensorTrimMinSpan_1"), c.span) << what;
    EXPECT_EQ(s.value("ST_SensorTrimMinSpan_2"), c.span) << what;
    EXPECT_EQ(s.value("MS_DriftValue_1"), c.drift) << what;
    EXPECT_EQ(s.value("CO_Input04mA_1"), -20) << what;
    // The expected value is 223.15 whatever the target unit is.
    EXPECT_EQ(s.value("DV_Var2_LowerLimit_1"), 223.15f) << what;
    EXPECT_EQ(s.host.state->saves, 2) << what;
    // No call names a CO_Input variable, so the range is neither read nor written on this path.
    for (auto& l : s.calls()) EXPECT_EQ(l.find("CO_Input"), std::string::npos) << l;
  }
}

// ---- piece 2: trimming and the switch set point ----

TEST(UnitOfflinePiece2, ConvertsTrimmingAndSetPointInOrder) {
  // Piece 2 from °C to °F. The two min spans convert as differences (10 to 18, 5 to 9). The set
  // point and the four trim values convert as temperatures (0 to 32, -40 to -40). Each value is
  // read and then written before the next one.
  Change s(F, C);
  const std::vector<std::pair<const char*, double>> before = {
      {"ST_SensorTrimMinSpan_1", 10}, {"ST_SensorTrimMinSpan_2", 5}, {"MS_ThresholdValue_1", 100},
      {"ST_SensorTrimHi_1", 100},     {"ST_SensorTrimLo_1", 0},      {"ST_SensorTrimHi_2", 2.675},
      {"ST_SensorTrimLo_2", -40}};
  for (auto [var, v] : before) s.value(var, v);
  s.go(kPiece2);
  // The set point is a temperature, not a span.
  // 2.675 °C is 36.8149986 °F in single precision: below the half.
  const std::vector<std::string> after = {"18", "9", "212", "212", "32", "36.81", "-40"};
  Calls steps;
  for (size_t i = 0; i < before.size(); ++i) {
    steps.push_back(getFloat(before[i].first));
    steps.push_back(putFloat(before[i].first, after[i]));
  }
  EXPECT_EQ(s.calls(), kStart + steps + Calls{kSave});
  EXPECT_EQ(s.value("MS_ThresholdValue_1"), 212);
}

// Each case sets one value and checks it, covering temperatures and differences for each pair. For
// example, (0 - 32) / 1.8 = -17.777... gives -17.78, and the span 5 / 1.8 = 2.777... gives 2.78.
TEST(UnitOfflinePiece2, OtherPairs) {
  struct Case {
    int from, to;
    const char* var;
    double v;
    float expected;
  };
  for (auto& c : std::vector<Case>{
           {K, C, "ST_SensorTrimLo_1", 300, 26.85f},
           {K, C, "ST_SensorTrimMinSpan_2", 10, 10},
           {F, C, "ST_SensorTrimLo_2", 0, -17.78f},
           {F, C, "ST_SensorTrimMinSpan_1", 5, 2.78f},
           {C, K, "MS_ThresholdValue_1", 100, 373.15f},
           {C, K, "ST_SensorTrimHi_1", 100, 373.15f},
           {C, R, "ST_SensorTrimHi_2", 100, 671.67f},
           // not a temperature unit before: written back as it is, narrowed only
           {Ohm, C, "ST_SensorTrimHi_1", 123.456, 123.456f},
           {mV, F, "MS_ThresholdValue_1", 1.005, 1.005f},
           {0, F, "ST_SensorTrimMinSpan_1", 2.675, 2.675f},
       }) {
    Change s(c.to, c.from);
    s.value(c.var, c.v);
    s.go(kPiece2);
    EXPECT_EQ(s.value(c.var), c.expected) << c.var << " " << c.from << " -> " << c.to;
    // 3 initial reads, 7 read/write pairs and one save. All seven values are touched even when the
    // test set only one of them.
    EXPECT_EQ(s.calls().size(), 3u + 14 + 1);
    EXPECT_EQ(s.host.state->saves, 1);
  }
}

// ---- piece 3: the values held in the device-temperature unit ----

TEST(UnitOfflinePiece3, SetsTheUnitThenConvertsInOrder) {
  // The device-temperature unit is written first, then six values in order. For example, 26.85 *
  // 1.8 + 32 = 80.33, and -0.125 gives 31.775, stored as 31.78.
  Change s(F, C);
  const std::vector<std::pair<const char*, double>> before = {
      {"TRJ_DeviceTempMax_1", 100},       {"TRJ_DeviceTempMin_1", 0},   {"TRJ_DeviceTempLowerLimit_1", -50},
      {"TRJ_DeviceTempUpperLimit_1", 87}, {"ST_FixedRjValue_1", 26.85}, {"ST_FixedRjValue_2", -0.125}};
  for (auto [var, v] : before) s.value(var, v);
  s.code("TRJ_DeviceTempUnit_1", C);
  s.go(kPiece3);
  const std::vector<std::string> after = {"212", "32", "-58", "188.6", "80.33", "31.78"};
  Calls steps = {putInt("TRJ_DeviceTempUnit_1", F)};
  for (size_t i = 0; i < before.size(); ++i) {
    steps.push_back(getFloat(before[i].first));
    steps.push_back(putFloat(before[i].first, after[i]));
  }
  EXPECT_EQ(s.calls(), kStart + steps + Calls{kSave});
  EXPECT_EQ(s.code("TRJ_DeviceTempUnit_1"), F);
}

// From a temperature unit the source unit is the old unit. From Ohm or mV it is the unit held in
// TRJ_DeviceTempUnit_1, and °C when that holds no temperature unit. An old unit of 0 leaves values
// only narrowed. Example: 188.6 °F is 87 °C, which gives 87 + 273.15 = 360.15 K.
TEST(UnitOfflinePiece3, FromTheOldUnitOrFromTheDeviceTemperatureUnitAfterOhmOrMv) {
  constexpr int kEmpty = -1;
  struct Case {
    int from, to, deviceUnit;  // deviceUnit: what TRJ_DeviceTempUnit_1 holds before (kEmpty: nothing)
    const char* var;
    double v;
    float expected;
  };
  for (auto& c : std::vector<Case>{
           {C, K, C, "TRJ_DeviceTempLowerLimit_1", -50, 223.15f},
           {C, R, C, "TRJ_DeviceTempUpperLimit_1", 87, 648.27f},
           {K, R, K, "ST_FixedRjValue_1", 300, 540},
           {R, F, R, "ST_FixedRjValue_2", 540, 80.33f},
           {F, C, F, "TRJ_DeviceTempMax_1", 100, 37.78f},
           {Ohm, K, C, "TRJ_DeviceTempLowerLimit_1", -50, 223.15f},
           {mV, K, C, "TRJ_DeviceTempUpperLimit_1", 87, 360.15f},
           {Ohm, C, C, "TRJ_DeviceTempMin_1", 12.345, 12.345f},
           // Ohm and mV left the values in °F: they are converted from °F, not from °C.
           {Ohm, C, F, "TRJ_DeviceTempLowerLimit_1", -58, -50},
           {mV, K, F, "TRJ_DeviceTempUpperLimit_1", 188.6, 360.15f},
           {Ohm, F, F, "ST_FixedRjValue_1", 77.777, 77.777f},
           {0, F, C, "ST_FixedRjValue_1", 12.345, 12.345f},
           // A device-temperature unit that is no temperature unit: the values are in °C.
           {Ohm, F, kEmpty, "TRJ_DeviceTempMax_1", 100, 212},
           {mV, K, 0, "TRJ_DeviceTempLowerLimit_1", -50, 223.15f},
           {Ohm, R, mV, "TRJ_DeviceTempUpperLimit_1", 87, 648.27f},
           {mV, F, Ohm, "ST_FixedRjValue_1", 25, 77},
           {Ohm, C, 99, "ST_FixedRjValue_2", 12.345, 12.345f},
       }) {
    Change s(c.to, c.from);
    if (c.deviceUnit != kEmpty) s.code("TRJ_DeviceTempUnit_1", c.deviceUnit);
    s.value(c.var, c.v);
    s.go(kPiece3);
    std::string what = std::string(c.var) + " " + std::to_string(c.from) + " -> " + std::to_string(c.to);
    EXPECT_EQ(s.value(c.var), c.expected) << what;
    EXPECT_EQ(s.code("TRJ_DeviceTempUnit_1"), c.to) << what;
    // Only a change from Ohm or mV reads the device-temperature unit before writing it, because
    // only then does that unit decide the source.
    bool raw = c.from == Ohm || c.from == mV;
    Calls head = kStart;
    if (raw) head.push_back(getInt("TRJ_DeviceTempUnit_1"));
    head.push_back(putInt("TRJ_DeviceTempUnit_1", c.to));
    auto calls = s.calls();
    // Compares just the leading calls. The values' own calls are counted on the next line: 6
    // read/write pairs, then the save.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(head.size())), head) << what;
    EXPECT_EQ(calls.size(), head.size() + 12 + 1) << what;
  }
}

// A conversion whose result leaves the single range fails the piece at that value, as every other
// narrowing does; nothing of the run is committed.
TEST(UnitOffline, ConvertedValueBeyondSingleRangeFailsThePiece) {
  // Single precision ends near 3.4e38. 2e38 * 1.8 = 3.6e38 and (3e38 + 273.15) * 1.8 = 5.4e38 both
  // go beyond it, and so does -2e38 * 1.8 + 32 below it.
  struct Case {
    const char* piece;
    int from, to;
    const char* var;
    double v;
    std::vector<std::pair<const char*, int>> codes;
  };
  for (auto& c : std::vector<Case>{
           {kPiece1, C, F, "CO_Input04mA_1", 2e38, {{"DV_PVAssign_1", 9}}},  // a difference: 3.6e38
           {kPiece1, C, F, "ST_SensorUpperLimit_2", -2e38, {}},
           {kPiece2, C, R, "ST_SensorTrimHi_1", 3e38, {}},
           {kPiece3, C, F, "TRJ_DeviceTempMax_1", 2e38, {{"TRJ_DeviceTempUnit_1", C}}},
           {kPiece4, C, F, "ST_SensorMaxIndicator_1", 2e38, {}},
       }) {
    Change s(c.to, c.from);
    for (auto [var, v] : c.codes) s.code(var, v);
    s.value(c.var, c.v);
    std::string what = std::string(c.piece) + " " + c.var;
    // If go() does not throw, ADD_FAILURE records that. The checks after the try block run in
    // either case.
    try {
      s.go(c.piece);
      ADD_FAILURE() << what << ": the run did not fail";
    } catch (const hm::HostError& e) {
      EXPECT_NE(std::string(e.what()).find("overflow"), std::string::npos) << what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.var), std::string::npos) << what << ": " << e.what();
    }
    // The failure must come at the read of that value: no write, later read or save may follow it.
    EXPECT_EQ(s.calls().back(), getFloat(c.var)) << what << ": nothing after the failing read";
    EXPECT_EQ(s.host.state->saves, 0) << what;
    EXPECT_TRUE(s.host.state->committedChanges.empty()) << what;
    // The stored double is still the value the test set, so nothing was narrowed into the store.
    EXPECT_EQ(s.host.state->values.at(c.var).toDouble(), c.v) << what;
  }
}

// ---- piece 4: drag indicators, device-variable limits, range, set point, shadow ----

const char* const kIndicators[] = {"ST_SensorMaxIndicator_1", "ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_2",
                                   "ST_SensorMinIndicator_2"};

// Sensor 1 -200 ... 850, sensor 2 -50 ... 500, both present, PV on sensor 1.
struct LastPiece : Change {
  // Both sensors get type 12 and the PV selector 0. All values are set in plain numbers and not
  // converted first, because piece 4 alone is run on them.
  LastPiece(int newUnit, int oldUnit) : Change(newUnit, oldUnit) {
    for (auto var : {"ST_SensorType_1", "ST_SensorType_2"}) code(var, 12);
    code("DV_PVAssign_1", 0);
    for (auto [var, v] : std::vector<std::pair<const char*, double>>{{"ST_SensorLowerLimit_1", -200},
                                                                     {"ST_SensorUpperLimit_1", 850},
                                                                     {"ST_SensorTrimMinSpan_1", 10},
                                                                     {"ST_SensorLowerLimit_2", -50},
                                                                     {"ST_SensorUpperLimit_2", 500},
                                                                     {"ST_SensorTrimMinSpan_2", 10},
                                                                     {"TRJ_DeviceTempLowerLimit_1", -50},
                                                                     {"TRJ_DeviceTempUpperLimit_1", 87},
                                                                     {"CO_Input04mA_1", 0},
                                                                     {"CO_Input20mA_1", 100},
                                                                     {"MS_ThresholdValue_1", 20}})
      value(var, v);
  }
};

TEST(UnitOfflinePiece4, ConvertsTheIndicatorsFromTheOldUnit) {
  struct Case {
    int to, from;
    std::vector<double> before;
    std::vector<float> after;
  };
  for (auto& c : std::vector<Case>{
           {F, C, {100, -40, 26.85, 0}, {212, -40, 80.33f, 32}},
           {C, K, {300, 273.15, 0, 373.15}, {26.85f, 0, -273.15f, 100}},
           {C, R, {671.67, 491.67, 0, 0}, {100, 0, -273.15f, -273.15f}},
           // single precision: 100.005 rounds up, 273.275 lies just below it
           {K, C, {100.005, 0, 0, 0}, {373.16f, 273.15f, 273.15f, 273.15f}},
           {C, K, {273.275, 0, 0, 0}, {0.12f, -273.15f, -273.15f, -273.15f}},
           // from a unit that is no temperature: written back as they are, not rounded
           {C, Ohm, {123.456, -1, 0, 5}, {123.456f, -1, 0, 5}},
           {C, mV, {123.456, -1, 0, 5}, {123.456f, -1, 0, 5}},
           // too large to round: converted unrounded, and the run goes on to the shadow
           {F, C, {1e8, 0, 0, 0}, {1.8e8f + 32, 32, 32, 32}},
       }) {
    LastPiece s(c.to, c.from);
    for (int i = 0; i < 4; ++i) s.value(kIndicators[i], c.before[i]);
    s.go(kPiece4);
    std::string what = std::to_string(c.from) + " -> " + std::to_string(c.to);
    Calls head = kStart;
    for (auto var : kIndicators) {
      head.push_back(getFloat(var));
      // Only the prefix is compared because the value text depends on float formatting. The values
      // themselves are checked through the store below.
      head.push_back("PutFloatValue(" + q(var) + ", R4:");  // value checked below
    }
    auto calls = s.calls();
    ASSERT_GT(calls.size(), head.size()) << what;
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(calls[i].substr(0, head[i].size()), head[i]) << what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.value(kIndicators[i]), c.after[i]) << what << " " << kIndicators[i];
    EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), c.to) << what;
  }
}

// Towards Ohm or mV the indicators are not written. The first call after the initial reads copies
// the sensor-1 lower limit into DV_Var0. DV_Var6 takes -50 ... 500, which are sensor 2's limits
// here.
TEST(UnitOfflinePiece4, ToOhmOrMvLeavesTheIndicatorsAndDerivesTheRest) {
  for (int to : {Ohm, mV}) {
    LastPiece s(to, C);
    for (auto var : kIndicators) s.value(var, 26.85);
    s.go(kPiece4);
    for (auto var : kIndicators) EXPECT_FALSE(s.written(var)) << var;
    auto calls = s.calls();
    ASSERT_GT(calls.size(), kStart.size());
    EXPECT_EQ(calls[kStart.size()], "AssignValue(\"DV_Var0_LowerLimit_1\", \"ST_SensorLowerLimit_1\")");
    EXPECT_EQ(s.value("DV_Var6_LowerLimit_1"), -50);
    EXPECT_EQ(s.value("DV_Var6_UpperLimit_1"), 500);
    EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), to);
  }
}

// Limits, commit, range, set point, shadow, commit.
TEST(UnitOfflinePiece4, StepsInOrder) {
  // The range start -300 is pulled up to the sensor-1 lower limit -200. The set point 600 is
  // replaced by DV_Var6_UpperLimit_1, which is 500.
  LastPiece s(K, C);
  s.value("CO_Input04mA_1", -300);
  s.value("MS_ThresholdValue_1", 600);
  s.go(kPiece4);
  auto e = test::effects(s);
  // Gives the index of the first matching effect, or e.size() if none matches, which makes the
  // order checks below fail.
  auto at = [&](const std::string& x) { return std::find(e.begin(), e.end(), x) - e.begin(); };
  auto firstCommit = at("commit");
  // The last effect before the first commit must be the DV_Var7 min span, so all device-variable
  // limits are committed before the range is touched.
  EXPECT_EQ(e[static_cast<size_t>(firstCommit) - 1].substr(0, 17), "DV_Var7_MinSpan_1");
  EXPECT_LT(firstCommit, at("CO_Input04mA_1 := -200"));
  EXPECT_LT(at("CO_Input04mA_1 := -200"), at("CO_EDDOnlyInput20mAMaxValue_1 := 850"));
  EXPECT_LT(at("CO_EDDOnlyInput20mAMaxValue_1 := 850"), at("MS_ThresholdValue_1 <- DV_Var6_UpperLimit_1"));
  // The shadow is set from MS_Unit_1 as the very last step before the second commit.
  EXPECT_EQ(Calls(e.end() - 2, e.end()), (Calls{"old_MS_UnitLocal_offline <- MS_Unit_1", "commit"}));
  EXPECT_EQ(s.host.state->saves, 2);
  EXPECT_EQ(s.value("MS_ThresholdValue_1"), 500);
}

// The switch set point is held inside DV_Var6's limits, here -50 ... 500. Only a value outside
// them is replaced by a copy, so the boundary values -50 and 500 are left with no copy effect.
TEST(UnitOfflinePiece4, SetPointKeptInsideSensorSwitchingLimits) {
  struct Case {
    double setPoint;
    float expected;
    bool copied;
  };
  for (auto& c : std::vector<Case>{{-60, -50, true}, {-50, -50, false}, {500, 500, false}, {500.5, 500, true}}) {
    LastPiece s(Ohm, C);
    s.value("MS_ThresholdValue_1", c.setPoint);
    s.go(kPiece4);
    EXPECT_EQ(s.value("MS_ThresholdValue_1"), c.expected) << c.setPoint;
    auto e = test::effects(s);
    // rfind with position 0 is a starts-with test on the effect text.
    bool copied = std::any_of(e.begin(), e.end(), [](auto& x) { return x.rfind("MS_ThresholdValue_1 <-", 0) == 0; });
    EXPECT_EQ(copied, c.copied) << c.setPoint;
  }
}

// ---- the unit shadow ----

TEST(UnitOfflineShadow, PreEditSeedsItWithTheUnitBeforeTheEdit) {
  // Offline, the pre-edit method reads the mode, copies MS_Unit_1 into the shadow and saves. In
  // modes 1 and 2 it stops after the read and the shadow keeps 0.
  Change s(Ohm, 0);
  s.go("pre_edit_MS_Unit_1_offline");
  EXPECT_EQ(s.calls(),
            (Calls{getInt("__QVT__OnlineMode"), "AssignValue(\"old_MS_UnitLocal_offline\", \"MS_Unit_1\")", kSave}));
  EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), Ohm);
  for (int mode : {1, 2}) {
    Change online(Ohm, 0);
    online.online(mode);
    online.go("pre_edit_MS_Unit_1_offline");
    EXPECT_EQ(online.calls(), Calls{getInt("__QVT__OnlineMode")});
    EXPECT_EQ(online.code("old_MS_UnitLocal_offline"), 0);
  }
}

// As the host does it: the pre-edit action before the edit, then the post-edit list in order.
TEST(UnitOffline, RoundTripCelsiusOhmFahrenheit) {
  // One dataset is taken °C to Ohm to °F, run again at °F, then taken to °C. Each step applies the
  // whole list to the values the previous step left.
  Change s(C, 0);
  for (auto [var, v] : std::vector<std::pair<const char*, int>>{{"ST_SensorType_1", 12},
                                                                {"ST_SensorType_2", 12},
                                                                {"ST_SensorConnection_1", 3},
                                                                {"ST_RjType_1", 4},
                                                                {"MS_DriftMode_1", 1},
                                                                {"DV_PVAssign_1", 3},
                                                                {"TRJ_DeviceTempUnit_1", C}})
    s.code(var, v);
  for (auto [var, v] : std::vector<std::pair<const char*, double>>{{"CO_Input04mA_1", 0},
                                                                   {"CO_Input20mA_1", 100},
                                                                   {"ST_SensorLowerLimit_1", -200},
                                                                   {"ST_SensorUpperLimit_1", 850},
                                                                   {"ST_SensorLowerLimit_2", -50},
                                                                   {"ST_SensorUpperLimit_2", 500},
                                                                   {"ST_SensorOffset_1", 0.3},
                                                                   {"ST_SensorOffset_2", 0.5},
                                                                   {"MS_DriftValue_1", 5},
                                                                   {"ST_SensorTrimHi_1", 100},
                                                                   {"ST_SensorTrimLo_1", 0},
                                                                   {"ST_SensorTrimMinSpan_1", 10},
                                                                   {"ST_SensorTrimMinSpan_2", 10},
                                                                   {"MS_ThresholdValue_1", 50},
                                                                   {"TRJ_DeviceTempMax_1", 40},
                                                                   {"TRJ_DeviceTempMin_1", 20},
                                                                   {"TRJ_DeviceTempLowerLimit_1", -50},
                                                                   {"TRJ_DeviceTempUpperLimit_1", 87},
                                                                   {"ST_FixedRjValue_1", 25},
                                                                   {"ST_FixedRjValue_2", 30},
                                                                   {"ST_SensorMaxIndicator_1", 100},
                                                                   {"ST_SensorMinIndicator_1", -40}})
    s.value(var, v);
  // The shadow is seeded from the unit as it is before the unit is overwritten. Only then do the
  // four pieces run in order.
  auto edit = [&](int unit) {
    s.go("pre_edit_MS_Unit_1_offline");
    s.code("MS_Unit_1", unit);
    for (auto m : {kPiece1, kPiece2, kPiece3, kPiece4}) s.go(m);
  };

  // Towards Ohm, piece 2 skips and piece 3 leaves the device-temperature unit at °C.
  // TRJ_DeviceTempMax_1 and the trims therefore keep their °C numbers.
  edit(Ohm);
  EXPECT_EQ(s.code("ST_SensorType_1"), 1);
  EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), 10);
  EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), 400);
  EXPECT_EQ(s.value("ST_SensorOffset_1"), 0);
  EXPECT_EQ(s.code("ST_SensorType_2"), 251);
  EXPECT_EQ(s.code("ST_SensorConnection_1"), 4);
  EXPECT_EQ(s.code("ST_RjType_1"), 1);
  EXPECT_EQ(s.code("DV_PVAssign_1"), 0);
  EXPECT_EQ(s.code("MS_DriftMode_1"), 12);
  EXPECT_EQ(s.code("TRJ_DeviceTempUnit_1"), C);
  EXPECT_EQ(s.value("TRJ_DeviceTempMax_1"), 40);
  EXPECT_EQ(s.value("ST_SensorTrimHi_1"), 100);
  // The last piece: limits from the sensors, the range inside those of sensor 1, the new shadow.
  const std::vector<std::pair<const char*, float>> inOhm = {
      {"DV_Var0_LowerLimit_1", 10},
      {"DV_Var0_UpperLimit_1", 400},
      {"DV_Var0_MinSpan_1", 10},
      {"DV_Var6_LowerLimit_1", 10},
      {"DV_Var6_UpperLimit_1", 400},
      {"DV_Var6_MinSpan_1", 10},
      {"CO_Input04mA_1", 10},
      {"CO_Input20mA_1", 100},
      {"CO_EDDOnlyInput04mAMinValue_1", 10},
      {"CO_EDDOnlyInput04mAMaxValue_1", 90},
      {"CO_EDDOnlyInput20mAMinValue_1", 20},
      {"CO_EDDOnlyInput20mAMaxValue_1", 400},
      {"MS_ThresholdValue_1", 50},
      {"ST_SensorMaxIndicator_1", 100},
      {"ST_SensorMinIndicator_1", -40},
  };
  for (auto [var, v] : inOhm) EXPECT_EQ(s.value(var), v) << var;
  EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), Ohm);

  // The sensor limits come from the kelvin defaults. Drift 5 becomes 9 as a difference. The
  // device-temperature values convert from °C as their unit said: 40 * 1.8 + 32 = 104 and 25
  // becomes 77.
  edit(F);
  const std::vector<std::pair<const char*, float>> expected = {
      {"ST_SensorLowerLimit_1", -328},
      {"ST_SensorUpperLimit_1", 1562},
      {"ST_SensorLowerLimit_2", 32},
      {"ST_SensorUpperLimit_2", 212},
      {"ST_SensorOffset_1", 0},
      {"ST_SensorOffset_2", 0},
      {"MS_DriftValue_1", 9},
      {"ST_SensorTrimMinSpan_1", 18},
      {"ST_SensorTrimMinSpan_2", 18},
      {"TRJ_DeviceTempMax_1", 104},
      {"TRJ_DeviceTempMin_1", 68},
      {"TRJ_DeviceTempLowerLimit_1", -58},
      {"TRJ_DeviceTempUpperLimit_1", 188.6f},
      {"ST_FixedRjValue_1", 77},
      {"ST_FixedRjValue_2", 86},
      // from Ohm nothing tells what unit these were in: they pass as they are
      {"CO_Input04mA_1", 10},
      {"CO_Input20mA_1", 100},
      {"ST_SensorTrimHi_1", 100},
      {"ST_SensorTrimLo_1", 0},
      {"MS_ThresholdValue_1", 50},
      {"ST_SensorMaxIndicator_1", 100},
      {"ST_SensorMinIndicator_1", -40},
      // the last piece, on values now all in °F
      {"DV_Var0_LowerLimit_1", -328},
      {"DV_Var0_UpperLimit_1", 1562},
      {"DV_Var0_MinSpan_1", 18},
      {"DV_Var1_LowerLimit_1", 32},
      {"DV_Var2_UpperLimit_1", 188.6f},
      {"DV_Var3_LowerLimit_1", -148},
      {"DV_Var3_UpperLimit_1", 887},
      {"DV_Var4_LowerLimit_1", -540},
      {"DV_Var4_UpperLimit_1", 1530},
      {"DV_Var6_LowerLimit_1", -328},
      {"DV_Var6_UpperLimit_1", 1562},
      {"CO_EDDOnlyInput04mAMinValue_1", -328},
      {"CO_EDDOnlyInput04mAMaxValue_1", 82},
      {"CO_EDDOnlyInput20mAMinValue_1", 28},
      {"CO_EDDOnlyInput20mAMaxValue_1", 1562},
  };
  for (auto [var, v] : expected) EXPECT_EQ(s.value(var), v) << var;
  EXPECT_EQ(s.code("ST_SensorType_1"), 12);
  EXPECT_EQ(s.code("TRJ_DeviceTempUnit_1"), F);

  // The list run again with the unit as it now is changes nothing.
  s.host.state->committedChanges.clear();
  edit(F);
  EXPECT_TRUE(s.host.state->committedChanges.count("ST_SensorLowerLimit_1") == 0);
  EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), -328);
  EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), F);

  // Between temperature units every piece converts, the indicators in the last.
  edit(C);
  const std::vector<std::pair<const char*, float>> inC = {
      {"ST_SensorLowerLimit_1", -200},
      {"ST_SensorUpperLimit_1", 850},
      {"ST_SensorMaxIndicator_1", 37.78f},
      {"ST_SensorMinIndicator_1", -40},
      {"CO_Input04mA_1", -12.22f},
      {"CO_Input20mA_1", 37.78f},
      {"MS_ThresholdValue_1", 10},
      {"DV_Var0_LowerLimit_1", -200},
      {"DV_Var0_UpperLimit_1", 850},
      {"DV_Var0_MinSpan_1", 10},
      {"DV_Var2_LowerLimit_1", -50},
      {"DV_Var2_UpperLimit_1", 87},
      {"CO_EDDOnlyInput04mAMaxValue_1", 27.78f},
      {"CO_EDDOnlyInput20mAMinValue_1", -2.22f},
  };
  // EXPECT_FLOAT_EQ allows a few units in the last place, since these values have passed through
  // several conversions and roundings.
  for (auto [var, v] : inC) EXPECT_FLOAT_EQ(s.value(var), v) << var;
  EXPECT_EQ(s.code("old_MS_UnitLocal_offline"), C);
}

}  // namespace
