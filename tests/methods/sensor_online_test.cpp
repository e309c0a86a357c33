// Online sensor-type and sensor-connection actions, the offline connection action and the empty bodies.
#include "tests/methods/effects.h"

namespace {

using test::effects;
using test::rangeRule;
using test::replyHandling;
using test::Runs;
using test::written;
using test::operator+;
using Calls = std::vector<std::string>;

// The single online-mode read; where it falls in a run differs from action to action.
const Calls kGate = {"GetIntValue(\"__QVT__OnlineMode\")"};
using test::kAssignments;

// A device with both sensors, a range inside the limits of every device variable and a set point
// inside the limits of device variable 6: the rules that follow a change have nothing to move.
struct Sensors : Runs {
  // Both sensors start as type 12, with shadows equal to the types, so a type action acts only
  // once a test changes a type or a shadow; the assignments spread codes 0 to 3 over PV to QV and
  // repeat them in the burst slots.
  Sensors() {
    online(1);
    everyDeviceVariable(0.0, 100.0, 10.0);
    set("CO_Input04mA_1", 0.0);
    set("CO_Input20mA_1", 100.0);
    set("MS_ThresholdValue_1", 20.0);
    types(12, 12);
    shadows(12, 12);
    assignments({0, 1, 2, 3, 0, 1, 2, 3});
    selectors(13, 12, 12);
    set("ST_RjType_1", 1);
    set("ST_SensorConnection_1", 3);
  }
  void types(int t1, int t2) {
    set("ST_SensorType_1", t1);
    set("ST_SensorType_2", t2);
  }
  void shadows(int t1, int t2) {
    set("old_ST_SensorType_1_Local_online", t1);
    set("old_ST_SensorType_2_Local_online", t2);
  }
  // Codes go in kAssignments order, PV, SV, TV, QV and then burst slots 0 to 3; a shorter list
  // leaves the later slots as they were.
  void assignments(std::vector<int> codes) {
    for (size_t i = 0; i < codes.size(); ++i) set(kAssignments[i], codes[i]);
  }
  void selectors(int s1, int s2, int s3) {
    set("DISPLAY_ValSelector1_1", s1);
    set("DISPLAY_ValSelector2_1", s2);
    set("DISPLAY_ValSelector3_1", s3);
  }
};

// What every acting sensor-type run ends with.
Calls typeTail(int sensor, int pv) {
  auto n = std::to_string(sensor);
  // The shadow is copied from the current type only after the first commit and send 182, and a
  // second commit follows; an abort before that copy leaves the shadow at its old value.
  return rangeRule(pv) +
         Calls{"commit", "send 182", "old_ST_SensorType_" + n + "_Local_online <- ST_SensorType_" + n, "commit"};
}
std::string typeAction(int sensor) { return "post_edit_ST_SensorType_" + std::to_string(sensor) + "_online"; }

TEST(SensorTypeOnline, AThermocoupleGetsThreeWires) {
  for (int sensor : {1, 2}) {
    Sensors s;
    // Type 133 writes connection 3 to the connection variable of the sensor that changed; the two
    // write indices, 6155 and 6411, differ by 256.
    s.set("ST_SensorType_" + std::to_string(sensor), 133);
    s.go(typeAction(sensor));
    auto expected =
        (sensor == 1 ? written("ST_SensorConnection_1", 3, 6155) : written("ST_SensorConnection_2", 3, 6411)) +
        typeTail(sensor, 0);
    EXPECT_EQ(effects(s), expected) << sensor;
    EXPECT_EQ(s.committed("old_ST_SensorType_" + std::to_string(sensor) + "_Local_online"), hm::Variant::integer(133));
  }
}

TEST(SensorTypeOnline, AnotherTypeOnlyKeepsTheRangeAndTheSetPoint) {
  // Types 129, 1, 135 and 240 write nothing ahead of the common tail.
  for (int type : {129, 1, 135, 240})
    for (int sensor : {1, 2}) {
      Sensors s;
      s.set("ST_SensorType_" + std::to_string(sensor), type);
      s.go(typeAction(sensor));
      EXPECT_EQ(effects(s), typeTail(sensor, 0)) << sensor << " type " << type;
    }
}

TEST(SensorTypeOnline, RemovingSensor1MovesEverythingOffItThenKeepsTheRange) {
  Sensors s;
  s.types(251, 12);
  s.set("ST_RjType_1", 4);
  // As traced by the expectation, assignments holding 0, 3 or 4 move to 1 while 1 and 2 stay; the
  // selectors showing 0 become 13 and 12, and the third, showing 1, is left alone.
  s.assignments({0, 0, 1, 2, 3, 4, 0, 1});
  s.selectors(0, 0, 1);
  s.go(typeAction(1));
  auto expected = written("ST_SensorConnection_1", 3, 6155) + written("ST_RjType_1", 1, 6159) +
                  written("MS_DriftMode_1", 12, 10250) + written("DV_PVAssign_1", 1, 14431) +
                  written("DV_SVAssign_1", 1, 14432) + written("DV_BurstVar0_1", 1, 14427) +
                  written("DV_BurstVar1_1", 1, 14428) + written("DV_BurstVar2_1", 1, 14429) +
                  written("DISPLAY_ValSelector1_1", 13, 18452) + written("DISPLAY_ValSelector2_1", 12, 18462) +
                  Calls{"commit"} + typeTail(1, 1);  // PV now on sensor 2
  EXPECT_EQ(effects(s), expected);
  EXPECT_EQ(s.committed("DV_PVAssign_1"), hm::Variant::i2(1));
  EXPECT_EQ(s.committed("DISPLAY_ValSelector3_1"), hm::Variant::integer(1));
}

TEST(SensorTypeOnline, RemovingSensor2MovesToSensor1WithoutTouchingTheConnection) {
  Sensors s;
  s.types(12, 251);
  // Here codes 1 and 3 move to 0 while 0 and 2 stay; selectors showing 1 become 13 and 12, and
  // ST_RjType_1, already 1, is not written.
  s.assignments({1, 0, 2, 1, 3, 1, 1, 1});
  s.selectors(1, 0, 1);
  s.go(typeAction(2));
  auto expected = written("MS_DriftMode_1", 12, 10250) + written("DV_PVAssign_1", 0, 14431) +
                  written("DV_QVAssign_1", 0, 14434) + written("DV_BurstVar0_1", 0, 14427) +
                  written("DV_BurstVar1_1", 0, 14428) + written("DV_BurstVar2_1", 0, 14429) +
                  written("DV_BurstVar3_1", 0, 14430) + written("DISPLAY_ValSelector1_1", 13, 18452) +
                  written("DISPLAY_ValSelector3_1", 12, 18472) + Calls{"commit"} + typeTail(2, 0);
  EXPECT_EQ(effects(s), expected);
}

TEST(SensorTypeOnline, WithBothSensorsGoneEveryAssignmentGoesToTheDeviceTemperature) {
  Sensors s;
  s.types(251, 251);
  s.set("ST_RjType_1", 4);
  // Every assignment not already on 2 is written to 2, so TV is skipped; the selectors showing 0
  // and 1 become 13 and 12, while 10 stays.
  s.assignments({0, 1, 2, 3, 0, 0, 0, 0});
  s.selectors(0, 1, 10);
  s.go(typeAction(2));
  Calls expected =
      written("ST_RjType_1", 1, 6159) + written("MS_DriftMode_1", 12, 10250) + written("DV_PVAssign_1", 2, 14431) +
      written("DV_SVAssign_1", 2, 14432) + written("DV_QVAssign_1", 2, 14434) + written("DV_BurstVar0_1", 2, 14427) +
      written("DV_BurstVar1_1", 2, 14428) + written("DV_BurstVar2_1", 2, 14429) + written("DV_BurstVar3_1", 2, 14430);
  expected = expected + written("DISPLAY_ValSelector1_1", 13, 18452) + written("DISPLAY_ValSelector2_1", 12, 18462) +
             Calls{"commit"} + typeTail(2, 2);
  EXPECT_EQ(effects(s), expected);
}

TEST(SensorTypeOnline, NoChangeOrNotOnlineDoesNothingAtAll) {
  struct Case {
    int mode, type, shadow;
  };
  // Mode 1 with the type equal to its shadow, or a differing shadow in mode 0 or 2; the gate is
  // read only after the type and its shadow, so both are read in every case.
  for (auto& c : std::vector<Case>{{1, 133, 133}, {1, 251, 251}, {0, 133, 12}, {2, 251, 12}})
    for (int sensor : {1, 2}) {
      Sensors s;
      s.online(c.mode);
      auto n = std::to_string(sensor);
      s.set("ST_SensorType_" + n, c.type);
      s.set("old_ST_SensorType_" + n + "_Local_online", c.shadow);
      s.go(typeAction(sensor));
      Calls expected = replyHandling() +
                       Calls{"GetIntValue(\"ST_SensorType_" + n + "\")",
                             "GetIntValue(\"old_ST_SensorType_" + n + "_Local_online\")"} +
                       kGate;
      EXPECT_EQ(s.calls(), expected) << sensor << " mode " << c.mode << " type " << c.type;
    }
}

TEST(SensorTypeOnline, AnAbortLeavesTheShadowSoTheNextEditActsAgain) {
  struct Case {
    // abortAfter counts these sends; aborting at send 6, the 182, comes after the first commit and
    // so leaves one save, while earlier aborts leave none.
    int abortAfter;  // sends: connection, 174, 176, 2074, 2075, 182
    int saves;
  };
  for (auto& c : std::vector<Case>{{1, 0}, {5, 0}, {6, 1}}) {
    Sensors s;
    s.types(133, 12);
    s.abortAfter(c.abortAfter);
    s.go(typeAction(1));
    EXPECT_EQ(s.host.state->saves, c.saves) << c.abortAfter;
    // The shadow stays 12 in every case, so the next edit still sees a change.
    EXPECT_EQ(s.committed("old_ST_SensorType_1_Local_online"), hm::Variant::integer(12));
    EXPECT_EQ(test::filter(s.calls(), "AbortMethods").size(), 2u);
  }
}

TEST(SetPointClamp, KeepsTheSetPointInsideTheLimitsOfDeviceVariable6) {
  struct Case {
    double lower, upper, setPoint;
    Calls expected;
    double result;  // the set point committed
  };
  // The clamp comes after send 182 and before the shadow copy; the set point is written with index
  // 10245 and sent with 171.
  const Calls toLower = {"MS_ThresholdValue_1 <- DV_Var6_LowerLimit_1", "write_index := 10245", "send 171"};
  const Calls toUpper = {"MS_ThresholdValue_1 <- DV_Var6_UpperLimit_1", "write_index := 10245", "send 171"};
  for (auto& c : std::vector<Case>{
           {-50, 150, -60, toLower, -50},
           {-50, 150, 160, toUpper, 150},
           {-50, 150, -50, {}, -50},
           {-50, 150, 150, {}, 150},
           {-50, 150, 20, {}, 20},
           // Limits the wrong way round: written twice, the upper limit last.
           {50, 40, 20, toLower + toUpper, 40},
       }) {
    Sensors s;
    // Type 1 writes nothing ahead of the range rule, which isolates the clamp.
    s.set("ST_SensorType_1", 1);
    s.set("DV_Var6_LowerLimit_1", c.lower);
    s.set("DV_Var6_UpperLimit_1", c.upper);
    s.set("MS_ThresholdValue_1", c.setPoint);
    s.go(typeAction(1));
    Calls expected = rangeRule(0) + Calls{"commit", "send 182"} + c.expected +
                     Calls{"old_ST_SensorType_1_Local_online <- ST_SensorType_1", "commit"};
    EXPECT_EQ(effects(s), expected) << c.lower << ".." << c.upper << " " << c.setPoint;
    EXPECT_EQ(test::committedNumber(s, "MS_ThresholdValue_1"), c.result);
  }
}

TEST(SensorConnection1Online, FourWiresRemoveAResistanceSensorFromInput2) {
  Sensors s;
  s.set("ST_SensorConnection_1", 4);
  s.types(133, 12);
  s.set("ST_RjType_1", 4);
  // Sensor 2 becomes 251 and codes 1 and 3 move to 0, as in the sensor-2 removal; here the set
  // point clamp to 150 comes before the selector writes, and no sensor-type shadow is copied.
  s.assignments({1, 0, 2, 1, 1, 3, 0, 2});
  s.selectors(1, 1, 0);
  s.set("MS_ThresholdValue_1", 500.0);
  s.set("DV_Var6_UpperLimit_1", 150.0);
  s.go("post_edit_ST_SensorConnection_1_online");
  auto expected =
      written("ST_SensorType_2", 251, 6404) + written("ST_RjType_1", 1, 6159) + written("MS_DriftMode_1", 12, 10250) +
      written("DV_PVAssign_1", 0, 14431) + written("DV_QVAssign_1", 0, 14434) + written("DV_BurstVar0_1", 0, 14427) +
      written("DV_BurstVar1_1", 0, 14428) + rangeRule(0) + Calls{"commit", "send 182"} +
      Calls{"MS_ThresholdValue_1 <- DV_Var6_UpperLimit_1", "write_index := 10245", "send 171"} +
      written("DISPLAY_ValSelector1_1", 13, 18452) + written("DISPLAY_ValSelector2_1", 12, 18462) + Calls{"commit"};
  EXPECT_EQ(effects(s), expected);
  // The sensor-type shadows stay as they were.
  EXPECT_EQ(s.committed("old_ST_SensorType_2_Local_online"), hm::Variant::integer(12));
  // The written type is committed as an i2 value, whereas the fixture set it as a plain integer.
  EXPECT_EQ(s.committed("ST_SensorType_2"), hm::Variant::i2(251));
}

TEST(SensorConnection1Online, OtherwiseItSendsNothing) {
  struct Case {
    int mode, connection, type2;
    Calls expected;  // calls after the reply handling
  };
  const Calls reads = kGate + Calls{"GetIntValue(\"ST_SensorConnection_1\")"};
  // With four wires the connection action reads type 2 and commits even when nothing is written;
  // with two or three wires it only reads the connection, and outside mode 1 only the gate is
  // read.
  for (auto& c : std::vector<Case>{
           // Four wires, but no resistance sensor on input 2: still one commit.
           {1, 4, 133, reads + Calls{"GetIntValue(\"ST_SensorType_2\")", "SaveValues()"}},
           {1, 4, 251, reads + Calls{"GetIntValue(\"ST_SensorType_2\")", "SaveValues()"}},
           {1, 4, 129, reads + Calls{"GetIntValue(\"ST_SensorType_2\")", "SaveValues()"}},
           {1, 3, 12, reads},
           {1, 2, 12, reads},
           {0, 4, 12, kGate},
           {2, 4, 12, kGate},
       }) {
    Sensors s;
    s.online(c.mode);
    s.set("ST_SensorConnection_1", c.connection);
    s.set("ST_SensorType_2", c.type2);
    s.go("post_edit_ST_SensorConnection_1_online");
    EXPECT_EQ(s.calls(), replyHandling() + c.expected) << c.mode << " " << c.connection << " " << c.type2;
  }
}

TEST(SensorConnection1Offline, FourWiresRemoveAResistanceSensorFromInput2InTheDataset) {
  struct Case {
    int mode, connection, type2, rj;
    Calls expected;
  };
  // Offline, types 12 and 1 on input 2 are replaced by 251 and the drift mode is set to 12;
  // ST_RjType_1 is changed to 1 only when it holds 4, so rj 3 is left alone, and every other case
  // only commits.
  for (auto& c : std::vector<Case>{
           {0, 4, 12, 4, {"ST_SensorType_2 := 251", "MS_DriftMode_1 := 12", "ST_RjType_1 := 1", "commit"}},
           {0, 4, 1, 3, {"ST_SensorType_2 := 251", "MS_DriftMode_1 := 12", "commit"}},
           {0, 4, 133, 4, {"commit"}},
           {0, 3, 12, 4, {"commit"}},
           {1, 4, 12, 4, {"commit"}},
           {2, 4, 12, 4, {"commit"}},
       }) {
    Sensors s;
    s.online(c.mode);
    s.set("ST_SensorConnection_1", c.connection);
    s.set("ST_SensorType_2", c.type2);
    s.set("ST_RjType_1", c.rj);
    s.go("post_edit_ST_SensorConnection_1_offline");
    EXPECT_EQ(effects(s), c.expected) << c.mode << " " << c.connection << " " << c.type2 << " " << c.rj;
    // Nothing is sent, no assignment moves.
    EXPECT_TRUE(test::filter(s.calls(), "GetAborted").empty());
    EXPECT_TRUE(test::filter(s.calls(), "DV_").empty());
  }
  // Not offline: the connection is not even read.
  Sensors s;
  s.online(1);
  s.go("post_edit_ST_SensorConnection_1_offline");
  // In mode 1 the offline action commits straight after the gate, without reading the connection.
  EXPECT_EQ(s.calls(), kGate + Calls{"SaveValues()"});
}

// pre_edit_MS_Unit_1_offline seeds the unit shadow instead (see the offline unit change).
TEST(SensorActions, TheOthersOnlyObtainTheirContext) {
  for (int mode : {0, 1, 2}) {
    for (auto m : {"post_edit_ST_SensorConnection_2_offline", "pre_edit_ST_SensorType_1_offline",
                   "pre_edit_ST_SensorType_1_online", "pre_edit_ST_SensorType_2_offline",
                   "pre_edit_ST_SensorType_2_online", "pre_edit_MS_Unit_1_online"}) {
      Sensors s;
      s.online(mode);
      s.go(m);
      // These bodies log no context calls in any mode.
      EXPECT_TRUE(s.calls().empty()) << m;
    }
    Sensors s;
    s.online(mode);
    s.set("ST_SensorConnection_2", 2);
    s.go("post_edit_ST_SensorConnection_2_online");
    // The online action for connection 2 logs only the reply handling, even with connection 2 set
    // to 2.
    EXPECT_EQ(s.calls(), replyHandling());
  }
}

}  // namespace
