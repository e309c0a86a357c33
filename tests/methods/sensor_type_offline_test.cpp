// The offline sensor-type actions: the defaults of each type, the device-variable limits derived
// from both sensors, and what the actions adjust around them.
#include "tests/methods/effects.h"

namespace {

using test::effects;
using test::Runs;
using Calls = std::vector<std::string>;

// Runs the offline sensor-type actions of sensors 1 and 2, and the last piece of the offline unit
// change, against the test host. It then checks the values, the write order, the commits and the
// save counts they leave. Offline fills one dataset in which both sensors are type 12 and their
// shadows match, so a run counts nothing as new until a test calls choose. Each test changes a few
// variables, runs an action through go, and reads the result back through code, value, written,
// calls or effects. In effects a write reads "name := value", a copy reads "name <- source", and a
// commit reads "commit". C, F, R, K and Ohm are the unit codes stored in MS_Unit_1 and
// TRJ_DeviceTempUnit_1.
constexpr int C = 32, F = 33, R = 34, K = 35, Ohm = 37;
// The type that marks a sensor as absent. Its defaults are the 0 ... 100 row of the table below.
constexpr int kNoSensor = 251;
// The post-edit actions that run after sensor 1's or sensor 2's type is edited offline.
const char* const kType1 = "post_edit_ST_SensorType_1_offline";
const char* const kType2 = "post_edit_ST_SensorType_2_offline";
using test::kAssignments;

// Names a limit variable of a device variable, for example DV_Var0_LowerLimit_1 for dv(0,
// "LowerLimit").
const auto dv = test::dvLimit;

// An offline dataset with two Pt100 in °C, the shadows on the stored types.
struct Offline : Runs {
  // Mode 0 is the only mode in which the actions act, as the first test shows. The limits -200 ...
  // 850 with span 10 are the type 12 defaults, so they already match the stored type.
  Offline() {
    online(0);
    for (auto var : {"ST_SensorType_1", "ST_SensorType_2", "old_ST_SensorType_1_Local_offline",
                     "old_ST_SensorType_2_Local_offline"})
      code(var, 12);
    code("MS_Unit_1", C);
    code("ST_SensorConnection_1", 3);
    code("MS_DriftMode_1", 1);
    for (auto var : {"ST_SensorTrim_1", "ST_SensorTrim_2"}) code(var, 1);
    value("CO_Input04mA_1", 0);
    value("CO_Input20mA_1", 100);
    value("MS_ThresholdValue_1", 50);
    // These limits reach device variable 2 unchanged, as the derivation tests show.
    value("TRJ_DeviceTempLowerLimit_1", -50);
    value("TRJ_DeviceTempUpperLimit_1", 87);
    for (auto x : {"_1", "_2"}) {
      value(std::string("ST_SensorLowerLimit") + x, -200);
      value(std::string("ST_SensorUpperLimit") + x, 850);
      value(std::string("ST_SensorTrimMinSpan") + x, 10);
    }
  }
  // Sensor n (1 or 2) changed to a type.
  void choose(int n, int type) { code("ST_SensorType_" + std::to_string(n), type); }
  // Test writes go to the host as an integer or an r8 variant.
  void code(const std::string& var, int v) { host.set(var, hm::Variant::integer(v)); }
  void value(const std::string& var, double v) { host.set(var, hm::Variant::r8(v)); }
  // Reads what the host holds now, whether a test or an action set it.
  int code(const std::string& var) const { return static_cast<int>(host.state->values.at(var).toInt64()); }
  float value(const std::string& var) const { return static_cast<float>(host.state->values.at(var).toDouble()); }
  // True only for variables that were committed, so a value set by the test alone does not count.
  bool written(const std::string& var) const { return host.state->committedChanges.count(var) > 0; }
};

// The three reads that start every sensor-type run: the current type, its shadow and the online
// mode. A run that stops after them has written nothing.
Calls start(int n) {
  std::string s = std::to_string(n);
  return {"GetIntValue(\"ST_SensorType_" + s + "\")", "GetIntValue(\"old_ST_SensorType_" + s + "_Local_offline\")",
          "GetIntValue(\"__QVT__OnlineMode\")"};
}

// Mode 1, mode 2, or a type that equals its shadow (12 against 12) each end the action after the
// three reads, with no save.
TEST(SensorTypeOffline, ActsOnlyOfflineOnANewType) {
  struct Case {
    int mode, type, shadow;
  };
  for (int n : {1, 2})
    for (auto c : std::vector<Case>{{1, 13, 12}, {2, 13, 12}, {0, 12, 12}}) {
      Offline s;
      s.online(c.mode);
      s.choose(n, c.type);
      // The shadow is written after choose, so each case decides whether the type counts as new.
      s.code("old_ST_SensorType_" + std::to_string(n) + "_Local_offline", c.shadow);
      s.go(n == 1 ? kType1 : kType2);
      EXPECT_EQ(s.calls(), start(n)) << n << " mode " << c.mode << " type " << c.type;
      EXPECT_EQ(s.host.state->saves, 0);
    }
}

// The new type 15 is applied with two saves and stored in the shadow. The second run then sees
// type and shadow equal and leaves the hand-set upper limit of 100 alone.
TEST(SensorTypeOffline, AppliesANewTypeOnceAndRemembersIt) {
  Offline s;
  s.choose(1, 15);
  s.go(kType1);
  EXPECT_EQ(s.host.state->saves, 2);
  EXPECT_EQ(s.code("old_ST_SensorType_1_Local_offline"), 15);
  EXPECT_EQ(effects(s).back(), "commit");
  s.value("ST_SensorUpperLimit_1", 100);
  s.go(kType1);
  EXPECT_EQ(s.calls(), start(1));
  EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), 100);
}

// Limits in °C as the device sets them for each type, for either sensor.
TEST(SensorTypeDefaults, LimitsAndSpanOfEveryType) {
  struct Case {
    int type;
    float lower, upper, span;
  };
  const std::vector<Case> cases = {
      {12, -200, 850, 10},   {13, -200, 850, 10},
      {14, -200, 500, 10},   {15, -200, 250, 10},
      {22, -200, 510, 10},   {72, -60, 250, 10},
      {73, -60, 250, 10},    {248, -60, 180, 10},
      {249, -60, 180, 10},   {131, 40, 1820, 10},
      {132, 0, 2315, 500},   {133, 0, 2315, 500},
      {134, -270, 1000, 50}, {136, -210, 1200, 50},
      {137, -270, 1372, 50}, {138, -270, 1300, 50},
      {139, -50, 1768, 500}, {140, -50, 1768, 500},
      {141, -260, 400, 50},  {142, -200, 900, 50},
      {143, -200, 600, 50},  {241, -185, 1100, 10},
      {242, -200, 850, 10},  {243, -175, 200, 10},
      {244, -180, 200, 10},  {245, -50, 200, 10},
      {3, 0, 100, 10},       {240, 0, 100, 10},
      {247, 0, 100, 10},     {1, 10, 400, 10},
      {2, 10, 2000, 10},     {129, -20, 100, 1},
      {251, 0, 100, 10},     {135, -273.15f, -273.15f, 0},  // in no row: 0 K
  };
  for (int n : {1, 2})
    for (auto& c : cases) {
      Offline s;
      // Shadow 0 matches no type in the table, so every row counts as a new type, type 12
      // included.
      s.code("old_ST_SensorType_" + std::to_string(n) + "_Local_offline", 0);
      s.choose(n, c.type);
      s.go(n == 1 ? kType1 : kType2);
      std::string x = "_" + std::to_string(n), what = "sensor " + std::to_string(n) + " type " + std::to_string(c.type);
      EXPECT_FLOAT_EQ(s.value("ST_SensorLowerLimit" + x), c.lower) << what;
      EXPECT_FLOAT_EQ(s.value("ST_SensorUpperLimit" + x), c.upper) << what;
      EXPECT_FLOAT_EQ(s.value("ST_SensorTrimMinSpan" + x), c.span) << what;
      if (c.type != 1 && c.type != 2) {  // the resistance types set both trim points to 10
        EXPECT_FLOAT_EQ(s.value("ST_SensorTrimLo" + x), c.lower) << what;
        EXPECT_FLOAT_EQ(s.value("ST_SensorTrimHi" + x), c.upper) << what;
      }
      // The sensor's device variable follows it.
      EXPECT_FLOAT_EQ(s.value(dv(n - 1, "LowerLimit")), c.lower) << what;
      EXPECT_FLOAT_EQ(s.value(dv(n - 1, "UpperLimit")), c.upper) << what;
      // The shadow takes the new type, so the next run does nothing.
      EXPECT_EQ(s.code("old_ST_SensorType" + x + "_Local_offline"), c.type) << what;
    }
}

// Type 13's limits are -200 ... 850 °C. In °F they become -200·1.8+32 = -328 and 850·1.8+32 =
// 1562, and the span 10 is converted as a difference to 18. °R adds 459.67 to the °F values,
// giving 131.67 and 2021.67. K adds 273.15 to the °C values. Ohm is expected to give the same
// numbers as K.
TEST(SensorTypeDefaults, ConvertedIntoTheMeasurementUnit) {
  struct Case {
    int unit;
    float lower, upper, span;
  };
  for (auto& c : std::vector<Case>{{F, -328, 1562, 18},
                                   {R, 131.67f, 2021.67f, 18},
                                   {K, 73.15f, 1123.15f, 10},  // as held, not cut to 3 decimals
                                   {Ohm, 73.15f, 1123.15f, 10}}) {
    Offline s;
    s.code("MS_Unit_1", c.unit);
    s.choose(1, 13);
    s.go(kType1);
    EXPECT_EQ(s.value("ST_SensorLowerLimit_1"), c.lower) << c.unit;
    EXPECT_EQ(s.value("ST_SensorTrimLo_1"), c.lower) << c.unit;
    EXPECT_EQ(s.value("ST_SensorUpperLimit_1"), c.upper) << c.unit;
    EXPECT_EQ(s.value("ST_SensorTrimHi_1"), c.upper) << c.unit;
    EXPECT_EQ(s.value("ST_SensorTrimMinSpan_1"), c.span) << c.unit;
  }
}

// Type 3 on sensor 2 in °F writes its four CalVandusen coefficients first. It then writes the
// limits 0 ... 100 °C converted to 32 ... 212, each followed by its trim point, and finally the
// span 10 as 18.
TEST(SensorTypeOffline, TemperatureTypeWritesInOrder) {
  Offline s;
  s.code("MS_Unit_1", F);
  s.choose(2, 3);
  s.go(kType2);
  auto e = effects(s);
  ASSERT_GE(e.size(), 9u);
  EXPECT_EQ(Calls(e.begin(), e.begin() + 9),
            (Calls{"ST_CalVandusenA_2 := 0.00391", "ST_CalVandusenB_2 := -5.78e-07", "ST_CalVandusenC_2 := -4.18e-12",
                   "ST_CalVandusenR0_2 := 100", "ST_SensorLowerLimit_2 := 32", "ST_SensorTrimLo_2 := 32",
                   "ST_SensorUpperLimit_2 := 212", "ST_SensorTrimHi_2 := 212", "ST_SensorTrimMinSpan_2 := 18"}));
  // Then the device variables, the commit, the range bounds, the shadow and the last commit.
  EXPECT_EQ(e[9], "DV_Var0_LowerLimit_1 <- ST_SensorLowerLimit_1");
  EXPECT_EQ(std::count(e.begin(), e.end(), "commit"), 2);
  // The shadow is the last write before the final commit. A run that stops earlier leaves type and
  // shadow unequal, so the next run applies the type again.
  EXPECT_EQ(Calls(e.end() - 2, e.end()), (Calls{"old_ST_SensorType_2_Local_offline := 3", "commit"}));
}

// Types 240 and 247 write PolyNickelCopper A, B and R0 = 100 instead of the CalVandusen set. B is
// preset to 1 to show that 247 overwrites it with 0 rather than skipping it.
TEST(SensorTypeOffline, PolynomialCoefficients) {
  struct Case {
    int type;
    float a, b;
  };
  for (auto& c : std::vector<Case>{{240, 0.0054963f, 6.7556e-6f}, {247, 0.00426f, 0}}) {
    Offline s;
    s.value("ST_PolyNickelCopperB_1", 1);
    s.choose(1, c.type);
    s.go(kType1);
    EXPECT_EQ(s.value("ST_PolyNickelCopperA_1"), c.a);
    EXPECT_EQ(s.value("ST_PolyNickelCopperB_1"), c.b);
    EXPECT_EQ(s.value("ST_PolyNickelCopperR0_1"), 100);
    EXPECT_FALSE(s.written("ST_CalVandusenA_1"));
  }
}

// Type 137 on sensor 1 turns connection 4 into 3 and keeps 2 and 3. The same type on sensor 2
// leaves sensor 1's connection at 4.
TEST(SensorTypeOffline, AThermocoupleOnSensor1TakesItOffFourWires) {
  for (int connection : {2, 3, 4}) {
    Offline s;
    s.code("ST_SensorConnection_1", connection);
    s.choose(1, 137);
    s.go(kType1);
    EXPECT_EQ(s.code("ST_SensorConnection_1"), connection == 4 ? 3 : connection);
  }
  Offline s;
  s.code("ST_SensorConnection_1", 4);
  s.choose(2, 137);
  s.go(kType2);
  EXPECT_EQ(s.code("ST_SensorConnection_1"), 4);
}

// Type 1 resets the max and min indicators to -10000 and 10000 and the offset to 0, and sets
// TRJ_DeviceTempUnit_1 from °F back to 32 before its first commit. Type 129 leaves the indicators,
// the offset and that unit alone. Both end with three saves.
TEST(SensorTypeOffline, RawTypes) {
  {
    Offline s;
    s.code("TRJ_DeviceTempUnit_1", F);
    s.choose(1, 1);
    s.go(kType1);
    auto e = effects(s);
    EXPECT_EQ(
        Calls(e.begin(), e.begin() + 10),
        (Calls{"ST_SensorLowerLimit_1 := 10", "ST_SensorUpperLimit_1 := 400", "ST_SensorMaxIndicator_1 := -10000",
               "ST_SensorMinIndicator_1 := 10000", "ST_SensorOffset_1 := 0", "ST_SensorTrimLo_1 := 10",
               "ST_SensorTrimHi_1 := 10", "ST_SensorTrimMinSpan_1 := 10", "TRJ_DeviceTempUnit_1 := 32", "commit"}));
    EXPECT_EQ(s.host.state->saves, 3);
  }
  {
    Offline s;
    s.choose(2, 2);
    s.go(kType2);
    EXPECT_EQ(s.value("ST_SensorUpperLimit_2"), 2000);
    EXPECT_EQ(s.value("ST_SensorMinIndicator_2"), 10000);
    // A raw type on sensor 2 leaves sensor 1's limits unwritten.
    EXPECT_FALSE(s.written("ST_SensorUpperLimit_1"));
  }
  {
    Offline s;
    s.code("TRJ_DeviceTempUnit_1", F);
    s.value("ST_SensorMaxIndicator_1", 55);
    s.value("ST_SensorOffset_1", 0.5);
    s.choose(1, 129);
    s.go(kType1);
    auto e = effects(s);
    EXPECT_EQ(Calls(e.begin(), e.begin() + 6),
              (Calls{"ST_SensorLowerLimit_1 := -20", "ST_SensorUpperLimit_1 := 100", "ST_SensorTrimLo_1 := -20",
                     "ST_SensorTrimHi_1 := 100", "ST_SensorTrimMinSpan_1 := 1", "commit"}));
    EXPECT_EQ(s.value("ST_SensorMaxIndicator_1"), 55);
    EXPECT_EQ(s.value("ST_SensorOffset_1"), 0.5f);
    EXPECT_EQ(s.code("TRJ_DeviceTempUnit_1"), F);
    EXPECT_EQ(s.host.state->saves, 3);
  }
}

// Assignments PV, SV, TV, QV, burst 0 to 3 before and after a sensor is removed.
TEST(SensorTypeOffline, RemovingASensorMovesItsAssignments) {
  struct Case {
    int removed, otherType;
    std::vector<int> before, after;
  };
  // With the other sensor present, every slot except SV moves to that sensor's device variable;
  // for example, PV 0 becomes 1 when sensor 1 goes. SV keeps 2. With both sensors absent, every
  // slot becomes 2.
  for (auto& c : std::vector<Case>{
           {1, 12, {0, 2, 1, 3, 2, 0, 1, 4}, {1, 2, 1, 1, 1, 1, 1, 1}},
           {2, 12, {1, 2, 0, 3, 2, 1, 0, 4}, {0, 2, 0, 0, 0, 0, 0, 0}},
           {1, kNoSensor, {0, 2, 1, 3, 2, 0, 1, 4}, {2, 2, 2, 2, 2, 2, 2, 2}},
           {2, kNoSensor, {0, 2, 1, 3, 2, 0, 1, 4}, {2, 2, 2, 2, 2, 2, 2, 2}},
       }) {
    Offline s;
    for (int i = 0; i < 8; ++i) s.code(kAssignments[i], c.before[i]);
    // The other sensor is set with a matching shadow, so only the removal counts as a new type.
    s.choose(c.removed == 1 ? 2 : 1, c.otherType);
    s.code(c.removed == 1 ? "old_ST_SensorType_2_Local_offline" : "old_ST_SensorType_1_Local_offline", c.otherType);
    s.choose(c.removed, kNoSensor);
    s.go(c.removed == 1 ? kType1 : kType2);
    std::vector<int> after;
    for (auto a : kAssignments) after.push_back(s.code(a));
    EXPECT_EQ(after, c.after) << "sensor " << c.removed << " removed, other " << c.otherType;
    // An assignment that stays is not written.
    for (int i = 0; i < 8; ++i)
      if (c.before[i] == c.after[i]) {
        // rfind with position 0 matches only at the start, so this fails for any effect that
        // begins with "<assignment> :=".
        for (auto& e : effects(s)) EXPECT_NE(e.rfind(std::string(kAssignments[i]) + " :=", 0), 0u) << e;
      }
  }
}

// Removing sensor 1 sets its trim to 0 and leaves sensor 2's trim at 1. It also sets the drift
// mode to 12 and takes the type 251 limits 0 ... 100.
TEST(SensorTypeOffline, NoSensorTrimsAtTheFactoryAndStopsDriftDetection) {
  Offline s;
  s.choose(1, kNoSensor);
  s.go(kType1);
  EXPECT_EQ(s.code("ST_SensorTrim_1"), 0);
  EXPECT_EQ(s.code("ST_SensorTrim_2"), 1);
  EXPECT_EQ(s.code("MS_DriftMode_1"), 12);
  EXPECT_FLOAT_EQ(s.value("ST_SensorLowerLimit_1"), 0);
  EXPECT_FLOAT_EQ(s.value("ST_SensorUpperLimit_1"), 100);

  // A new type while the other sensor is absent: that one's trim resets too.
  Offline t;
  t.choose(2, kNoSensor);
  t.code("old_ST_SensorType_2_Local_offline", kNoSensor);
  t.choose(1, 13);
  t.go(kType1);
  EXPECT_EQ(t.code("ST_SensorTrim_1"), 1);
  EXPECT_EQ(t.code("ST_SensorTrim_2"), 0);
  EXPECT_EQ(t.code("MS_DriftMode_1"), 12);

  // With both sensors present the drift mode stays 1 and the changed sensor's trim is not written.
  Offline both;
  both.choose(1, 13);
  both.go(kType1);
  EXPECT_EQ(both.code("MS_DriftMode_1"), 1);
  EXPECT_FALSE(both.written("ST_SensorTrim_1"));
}

// Removing sensor 2 turns RjType 4 into 1 and keeps 0, 1 and 3. Removing sensor 1 leaves RjType 4
// as it is.
TEST(SensorTypeOffline, RemovingSensor2TakesTheReferenceJunctionOffIt) {
  for (int rj : {0, 1, 3, 4}) {
    Offline s;
    s.code("ST_RjType_1", rj);
    s.choose(2, kNoSensor);
    s.go(kType2);
    EXPECT_EQ(s.code("ST_RjType_1"), rj == 4 ? 1 : rj);
  }
  Offline s;
  s.code("ST_RjType_1", 4);
  s.choose(1, kNoSensor);
  s.go(kType1);
  EXPECT_EQ(s.code("ST_RjType_1"), 4);
}

TEST(SensorTypeOffline, SetPointKeptInsideSensorSwitchingLimits) {
  // Pt1000 on sensor 1, Pt100 on sensor 2: device variable 6 spans -200 ... 250 °C.
  struct Case {
    double setPoint;
    float expected;
    const char* copied;
  };
  // Device variable 6 is the overlap of -200 ... 250 and -200 ... 850. A set point outside it is
  // replaced by a copy of the nearer bound. A set point on a bound or inside is neither changed
  // nor copied.
  for (auto& c : std::vector<Case>{{-250, -200, "DV_Var6_LowerLimit_1"},
                                   {300, 250, "DV_Var6_UpperLimit_1"},
                                   {250, 250, nullptr},
                                   {-200, -200, nullptr},
                                   {20, 20, nullptr}}) {
    Offline s;
    s.value("MS_ThresholdValue_1", c.setPoint);
    s.choose(1, 15);
    s.go(kType1);
    EXPECT_EQ(s.value("MS_ThresholdValue_1"), c.expected) << c.setPoint;
    auto e = effects(s);
    // When no copy is expected, the search string ends after "<- ", and no copy effect equals
    // that.
    auto copy = std::find(e.begin(), e.end(), std::string("MS_ThresholdValue_1 <- ") + (c.copied ? c.copied : ""));
    EXPECT_EQ(copy != e.end(), c.copied != nullptr) << c.setPoint;
  }
}

// The set point 900 is pulled to 250 first. The 20 mA value 800 is then pulled to 250, while -150
// already lies inside. The 4 mA maximum of 240 equals the upper limit 250 less the min span 10.
TEST(SensorTypeOffline, RangeKeptInsideTheNewLimitsAfterTheSetPoint) {
  Offline s;
  s.value("CO_Input04mA_1", -150);
  s.value("CO_Input20mA_1", 800);
  s.value("MS_ThresholdValue_1", 900);
  s.choose(1, 15);  // -200 ... 250 °C
  s.go(kType1);
  EXPECT_EQ(s.value("CO_Input04mA_1"), -150);
  EXPECT_EQ(s.value("CO_Input20mA_1"), 250);
  EXPECT_EQ(s.value("CO_EDDOnlyInput04mAMaxValue_1"), 240);
  EXPECT_EQ(s.value("CO_EDDOnlyInput20mAMaxValue_1"), 250);
  auto e = effects(s);
  auto setPoint = std::find(e.begin(), e.end(), "MS_ThresholdValue_1 <- DV_Var6_UpperLimit_1");
  auto range = std::find(e.begin(), e.end(), "CO_Input20mA_1 := 250");
  // Comparing iterators requires the set-point copy to come before the range write.
  EXPECT_LT(setPoint, range);
}

// ---- the device-variable limits, through the last piece of the unit change (to Ohm, which
// converts nothing before them) ----

struct Sensors : Offline {
  // Only the unit-change action runs, from °C to Ohm, so the limits written after choose are used
  // as given. Sensor 1 is -200 ... 500 with span 10, and sensor 2 is -100 ... 850 with span 20.
  Sensors(int type1, int type2) {
    code("old_MS_UnitLocal_offline", C);
    code("MS_Unit_1", Ohm);
    choose(1, type1);
    choose(2, type2);
    value("ST_SensorLowerLimit_1", -200);
    value("ST_SensorUpperLimit_1", 500);
    value("ST_SensorTrimMinSpan_1", 10);
    value("ST_SensorLowerLimit_2", -100);
    value("ST_SensorUpperLimit_2", 850);
    value("ST_SensorTrimMinSpan_2", 20);
    // The derivation copies no min span into device variable 2, so this reads back as 99.
    value("DV_Var2_MinSpan_1", 99);
    go("post_edit_MS_Unit_1_4_offline");
  }
  // Returns the lower limit, upper limit and min span of device variable n.
  std::vector<float> limits(int n) const {
    return {value(dv(n, "LowerLimit")), value(dv(n, "UpperLimit")), value(dv(n, "MinSpan"))};
  }
};

// Device variables 3 and 7 take the means (-200-100)/2 = -150 and (500+850)/2 = 675. Device
// variable 4 spans -200-850 = -1050 to 500-(-100) = 600. Device variable 5 is the overlap -100 ...
// 500. All of these take span 20. Device variable 6 is the overlap while both sensors are present
// or both are absent; otherwise it takes the present sensor's own limits.
TEST(DeriveDeviceVariableLimits, FromBothSensorsAndTheirPresence) {
  using L = std::vector<float>;
  struct Case {
    int type1, type2;
    L switching;
  };
  for (auto& c : std::vector<Case>{{12, 13, {-100, 500, 20}},
                                   {12, kNoSensor, {-200, 500, 10}},
                                   {kNoSensor, 13, {-100, 850, 20}},
                                   {kNoSensor, kNoSensor, {-100, 500, 20}}}) {
    Sensors s(c.type1, c.type2);
    std::string what = std::to_string(c.type1) + "/" + std::to_string(c.type2);
    EXPECT_EQ(s.limits(0), (L{-200, 500, 10})) << what;
    EXPECT_EQ(s.limits(1), (L{-100, 850, 20})) << what;
    // Device variable 2 takes the device temperature limits -50 ... 87 and keeps its preset min
    // span.
    EXPECT_EQ(s.limits(2), (L{-50, 87, 99})) << what;
    EXPECT_EQ(s.limits(3), (L{-150, 675, 20})) << what;
    EXPECT_EQ(s.limits(4), (L{-1050, 600, 20})) << what;
    EXPECT_EQ(s.limits(5), (L{-100, 500, 20})) << what;
    EXPECT_EQ(s.limits(6), c.switching) << what;
    EXPECT_EQ(s.limits(7), (L{-150, 675, 20})) << what;
  }
}

// The first eight effects copy the sensor limits into device variables 0 and 1 and the device
// temperature into 2. The fifteen after them write the three limits of device variables 3 to 7 in
// that order, and one commit follows.
TEST(DeriveDeviceVariableLimits, WritesInOrderCopyingTheSensorsAndTheDeviceTemperature) {
  Sensors s(12, 13);
  auto e = effects(s);
  ASSERT_GE(e.size(), 24u);
  EXPECT_EQ(Calls(e.begin(), e.begin() + 8),
            (Calls{"DV_Var0_LowerLimit_1 <- ST_SensorLowerLimit_1", "DV_Var0_UpperLimit_1 <- ST_SensorUpperLimit_1",
                   "DV_Var0_MinSpan_1 <- ST_SensorTrimMinSpan_1", "DV_Var1_LowerLimit_1 <- ST_SensorLowerLimit_2",
                   "DV_Var1_UpperLimit_1 <- ST_SensorUpperLimit_2", "DV_Var1_MinSpan_1 <- ST_SensorTrimMinSpan_2",
                   "DV_Var2_LowerLimit_1 <- TRJ_DeviceTempLowerLimit_1",
                   "DV_Var2_UpperLimit_1 <- TRJ_DeviceTempUpperLimit_1"}));
  Calls names;
  // Only the variable name before the first space is compared, not the value written.
  for (auto it = e.begin() + 8; it != e.begin() + 23; ++it) names.push_back(it->substr(0, it->find(' ')));
  Calls expected;
  for (int n = 3; n < 8; ++n)
    for (auto what : {"LowerLimit", "UpperLimit", "MinSpan"}) expected.push_back(dv(n, what));
  EXPECT_EQ(names, expected);
  EXPECT_EQ(e[23], "commit");
}

// Whatever PV is assigned to, the range follows that device variable's new limits.
TEST(DeriveDeviceVariableLimits, TheRangeFollowsThePVDeviceVariable) {
  // PV is assigned to each device variable in turn. The range -5000 ... 5000 is wider than every
  // derived limit, so the 4 mA value and its minimum land on that variable's lower limit, and the
  // 20 mA maximum lands on its upper limit.
  for (int pv = 0; pv < 8; ++pv) {
    Offline s;
    s.code("DV_PVAssign_1", pv);
    s.value("CO_Input04mA_1", -5000);
    s.value("CO_Input20mA_1", 5000);
    s.choose(1, 15);
    s.go(kType1);
    EXPECT_EQ(s.value("CO_Input04mA_1"), s.value(dv(pv, "LowerLimit"))) << pv;
    EXPECT_EQ(s.value("CO_EDDOnlyInput04mAMinValue_1"), s.value(dv(pv, "LowerLimit"))) << pv;
    EXPECT_EQ(s.value("CO_EDDOnlyInput20mAMaxValue_1"), s.value(dv(pv, "UpperLimit"))) << pv;
  }
}

}  // namespace
