// The online unit change: sensors in line with the unit's class, the range kept or restored, the
// set point kept inside its limits, the unit shadow last.
#include <sstream>

#include "tests/methods/effects.h"

namespace {

using test::committedNumber;
using test::effects;
using test::rangeRule;
using test::replyHandling;
using test::Runs;
using test::written;
using test::operator+;
using Calls = std::vector<std::string>;

using test::kAssignments;

// Online, unit 32 last seen, two Pt100 sensors on three wires, every assignment on sensor 1 or the
// device temperature, a range and a set point inside the limits of every device variable: only
// what the unit change itself moves shows.
struct Unit : Runs {
  // Every test starts from this constructor and then varies one aspect with change, sensors,
  // assignments or set before calling go. The comparisons against kClamped, kRestored and kEnd
  // depend on these defaults.
  Unit() {
    // Mode 1 is the only mode the method acts in. NotOnlineNothingHappens shows that modes 0 and 2
    // stop after three reads.
    online(1);
    // These three numbers produce the bounds expected in kRestored: the 4 mA end may run from 0 to
    // 90 and the 20 mA end from 10 to 100. Each end keeps a gap of 10 from the opposite limit.
    everyDeviceVariable(0.0, 100.0, 10.0);
    set("CO_Input04mA_1", 0.0);
    set("CO_Input20mA_1", 100.0);
    set("MS_ThresholdValue_1", 20.0);
    // Equal codes mean no unit change. Tests that exercise the change call change again with two
    // different codes.
    change(32, 32);
    // Only sensor 1 gets a connection value, so the expected effects only ever write
    // ST_SensorConnection_1.
    sensors(12, 3, 12);
    // The codes are taken in the order of kAssignments. The removal tests replace them so that
    // some selectors hold codes which the method must write back to 0.
    assignments({0, 0, 2, 0, 0, 0, 2, 0});
    set("DISPLAY_ValSelector1_1", 13);
    set("DISPLAY_ValSelector2_1", 12);
    set("DISPLAY_ValSelector3_1", 12);
    set("ST_RjType_1", 1);
  }
  // The method compares the shadow (from) with MS_Unit_1 (to). TheSameUnitOnlyRefreshesItsShadow
  // shows that equal values only rewrite and commit the shadow.
  void change(int from, int to) {
    set("old_MS_UnitLocal_online", from);
    set("MS_Unit_1", to);
  }
  // Sensor 2 gets a type but no connection, matching the method, which writes only the connection
  // of sensor 1.
  void sensors(int t1, int c1, int t2) {
    set("ST_SensorType_1", t1);
    set("ST_SensorConnection_1", c1);
    set("ST_SensorType_2", t2);
  }
  // Code i goes to kAssignments[i]; every call here passes eight codes.
  void assignments(std::vector<int> codes) {
    for (size_t i = 0; i < codes.size(); ++i) set(kAssignments[i], codes[i]);
  }
  // Runs the online post-edit method of MS_Unit_1 against the dataset and device state built so
  // far.
  void go() { Runs::go("post_edit_MS_Unit_1_online"); }
  // "NAME=value" for each parameter written by index, in send order.
  Calls writes() const {
    Calls out;
    // Only send 171 carries values written by index, so the other sends (174, 176, 182) are
    // skipped.
    for (auto& c : host.state->sent)
      if (c.number == 171)
        for (auto& [name, v] : c.values)
          if (name != "write_index" && name != "response_code" && name != "device_status") {
            std::ostringstream o;
            o << name << "=" << v.toDouble();
            out.push_back(o.str());
          }
    return out;
  }
};

// A sensor type put, its shadow refreshed, then written.
Calls type(int sensor, int value) {
  // Expected effects of writing one sensor type: the put, its shadow refresh, the index, then send
  // 171. For example, type(1, 1) yields "ST_SensorType_1 := 1", the shadow line, "write_index :=
  // 6148" and "send 171"; sensor 2 uses index 6404.
  auto n = std::to_string(sensor);
  return {"ST_SensorType_" + n + " := " + std::to_string(value),
          "old_ST_SensorType_" + n + "_Local_online <- ST_SensorType_" + n,
          "write_index := " + std::string(sensor == 1 ? "6148" : "6404"), "send 171"};
}
// Only sensor 1's connection is ever written, always at index 6155.
Calls connection(int value) { return written("ST_SensorConnection_1", value, 6155); }

// The range rules when nothing needs to move, then the commit.
const Calls kClamped = rangeRule(0) + Calls{"commit"};
// The commit here and the one in kEnd make the two saves checked in
// SensorsFollowTheClassOfTheNewUnit; kClamped likewise commits once before kEnd. The set-point
// bounds are copied from device variable 6, not computed.
const Calls kRestored = {"send 174",
                         "send 176",
                         "send 182",
                         "CO_EDDOnlyInput04mAMinValue_1 := 0",
                         "CO_EDDOnlyInput04mAMaxValue_1 := 90",
                         "CO_EDDOnlyInput20mAMinValue_1 := 10",
                         "CO_EDDOnlyInput20mAMaxValue_1 := 100",
                         "MS_EDDOnlyThresholdMinValue_1 <- DV_Var6_LowerLimit_1",
                         "MS_EDDOnlyThresholdMaxValue_1 <- DV_Var6_UpperLimit_1",
                         "commit",
                         "old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
                         "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1",
                         "old_MS_UnitLocal_online <- MS_Unit_1"};
// Every run that changes the unit ends this way. The unit shadow is written just before the last
// commit, so an abort earlier leaves the old unit committed.
const Calls kEnd = {"send 182", "old_MS_UnitLocal_online <- MS_Unit_1", "commit"};

// Cases cover moves toward and away from the codes 36 and 37 with present and absent sensors.
// Moves such as 32 to 33 or 35 to 34 touch no sensor.
TEST(UnitOnline, SensorsFollowTheClassOfTheNewUnit) {
  // sensorStep holds the effects expected before the range step; clamped chooses kClamped over
  // kRestored.
  struct Case {
    const char* what;
    int from, to, t1, c1, t2;
    Calls sensorStep;
    bool clamped;
  };
  // An empty sensorStep means no sensor write at all. Examples are both sensors at 251 ("absent"
  // in the case texts) or a move between 32 and 33.
  for (auto& c : std::vector<Case>{
           {"Pt100 to Ohm, no sensor 2", 32, 37, 12, 3, 251, type(1, 1) + connection(4), true},
           {"Ohm sensors on four wires", 32, 37, 1, 4, 2, connection(3), false},
           // The connection written stays four: the one read before this run was two.
           {"Pt100 on two wires and sensor 2 of type 1", 32, 37, 12, 2, 1, type(1, 1) + connection(4), true},
           {"a Pt100 on four wires and sensor 2 of type 1", 32, 37, 12, 4, 1,
            type(1, 1) + connection(4) + connection(3), true},
           {"both sensors absent, to Ohm", 32, 37, 251, 3, 251, {}, false},
           {"to mV, sensor 1 absent", 32, 36, 251, 3, 129, connection(3), false},
           {"to mV, sensor 1 already mV", 37, 36, 129, 3, 251, connection(3), false},
           {"to mV, Pt100 on sensor 1", 32, 36, 12, 4, 251, connection(3) + type(1, 129), false},
           {"between temperature units", 32, 33, 1, 4, 129, {}, false},
           {"between temperature units", 35, 34, 251, 3, 251, {}, false},
           {"Ohm to °C, no sensor 2", 37, 32, 1, 4, 251, type(1, 12) + connection(4), false},
           {"Ohm to °C, both absent", 37, 32, 251, 3, 251, {}, false},
           {"a code outside the unit codes", 37, 40, 1, 4, 12, {}, false},
       }) {
    // A fresh Unit per case, so sends, saves and calls from one case never reach the next.
    Unit s;
    s.change(c.from, c.to);
    s.sensors(c.t1, c.c1, c.t2);
    s.go();
    // For the first case this expects type(1, 1) + connection(4) + kClamped + kEnd in exactly that
    // order.
    EXPECT_EQ(effects(s), c.sensorStep + (c.clamped ? kClamped : kRestored) + kEnd) << c.what;
    // Two saves on both paths: one commit inside the range step and one in kEnd.
    EXPECT_EQ(s.host.state->saves, 2) << c.what;
    // The committed shadow equals the new unit, so a second run would see no change.
    EXPECT_EQ(committedNumber(s, "old_MS_UnitLocal_online"), c.to) << c.what;
    // The very first call of the run is the first step of the reply handling, before any read.
    EXPECT_EQ(s.calls().front(), replyHandling().front());
  }
}

// For both 37 and 36, a sensor 2 of type 137 is removed along with everything pointing at it.
TEST(UnitOnline, ToOhmOrMVSensor2OfAnotherClassIsRemoved) {
  for (int to : {37, 36}) {
    Unit s;
    s.change(32, to);
    // Sensor 1 gets 2 for 37 and 129 for 36, so the removal is caused by sensor 2 alone.
    s.sensors(to == 37 ? 2 : 129, 3, 137);
    // A value other than 1, so the removal has to write it back to 1 at index 6159.
    s.set("ST_RjType_1", 4);
    // Codes 1 and 3 sit in the first, fourth, fifth and sixth places. The removal writes exactly
    // these four selectors to 0 and leaves those holding 0 or 2.
    s.assignments({1, 0, 2, 1, 1, 3, 0, 2});
    // Both display selectors start at 1 here; the removal writes them back to the constructor's
    // values, 13 and 12.
    s.set("DISPLAY_ValSelector1_1", 1);
    s.set("DISPLAY_ValSelector3_1", 1);
    s.go();
    // Order: sensor 2 type to 251, drift mode 12, RjType 1, the four assignments, then the two
    // display selectors.
    Calls removal = type(2, 251) + written("MS_DriftMode_1", 12, 10250) + written("ST_RjType_1", 1, 6159) +
                    written("DV_PVAssign_1", 0, 14431) + written("DV_QVAssign_1", 0, 14434) +
                    written("DV_BurstVar0_1", 0, 14427) + written("DV_BurstVar1_1", 0, 14428) +
                    written("DISPLAY_ValSelector1_1", 13, 18452) + written("DISPLAY_ValSelector3_1", 12, 18472);
    // For 36 a connection write to 3 comes before the removal; for 37 none does.
    EXPECT_EQ(effects(s), (to == 36 ? connection(3) : Calls{}) + removal + kRestored + kEnd) << to;
    // The removal also commits the new sensor 2 shadow.
    EXPECT_EQ(committedNumber(s, "old_ST_SensorType_2_Local_online"), 251);
  }
}

// Moving from 36 to 35 with sensor 2 at 129 removes sensor 2, then takes the clamp path instead of
// restoring the range.
TEST(UnitOnline, FromRawToTemperatureSensor2IsRemovedAndTheRangeClamped) {
  // sensor1 holds the effects before the removal; connectionStep is the connection write that
  // falls inside it, after the drift mode.
  struct Case {
    int t1, c1;
    Calls sensor1, connectionStep;
  };
  // With type 251 on three wires the connection is written to 4 inside the removal. When it is
  // already 4, nothing is written.
  for (auto& c : std::vector<Case>{
           // Sensor 1 was just put on four wires: not written again.
           {129, 3, type(1, 12) + connection(4), {}},
           {251, 3, {}, connection(4)},
           {251, 4, {}, {}},
       }) {
    Unit s;
    s.change(36, 35);
    s.sensors(c.t1, c.c1, 129);
    s.set("ST_RjType_1", 4);  // not part of this form
    // Only the first and last selectors hold 1, so only DV_PVAssign_1 and DV_BurstVar3_1 are
    // written to 0.
    s.assignments({1, 0, 2, 0, 0, 0, 0, 1});
    s.set("DISPLAY_ValSelector2_1", 1);
    s.go();
    Calls removal = type(2, 251) + written("MS_DriftMode_1", 12, 10250) + c.connectionStep +
                    written("DV_PVAssign_1", 0, 14431) + written("DV_BurstVar3_1", 0, 14430) +
                    written("DISPLAY_ValSelector2_1", 12, 18462);
    // kClamped, not kRestored, although sensor 2 was removed.
    EXPECT_EQ(effects(s), c.sensor1 + removal + kClamped + kEnd) << c.t1 << " " << c.c1;
    // Unlike the removal toward 36 or 37, this path leaves RjType untouched and committed at 4.
    EXPECT_EQ(committedNumber(s, "ST_RjType_1"), 4);
  }
}

// Checks what each send carries, not only the effect names.
TEST(UnitOnline, TheSendsCarryTheNewValuesInOrder) {
  Unit s;
  s.change(36, 32);
  s.sensors(129, 3, 129);
  s.set("CO_Input04mA_1", -20.0);  // below the new limits: clamped and written
  // The upper limit lives in the device state rather than the dataset. A set point of 20 above
  // this limit of 15 is therefore lowered and written last.
  s.host.state->device["DV_Var6_UpperLimit_1"] = {hm::Variant::r4(15)};
  s.go();
  // Seven values, written one per send 171: three sensor values, drift mode, the two range ends,
  // then the set point.
  EXPECT_EQ(s.writes(),
            (Calls{"ST_SensorType_1=12", "ST_SensorConnection_1=4", "ST_SensorType_2=251", "MS_DriftMode_1=12",
                   "CO_Input04mA_1=0", "CO_Input20mA_1=100", "MS_ThresholdValue_1=15"}));
  std::vector<int> numbers;
  for (auto& c : s.host.state->sent) numbers.push_back(c.number);
  // Ten sends: four 171 before 174 and 176, two 171 for the range ends, 182, then the final 171
  // for the set point.
  EXPECT_EQ(numbers, (std::vector<int>{171, 171, 171, 171, 174, 176, 171, 171, 182, 171}));
  EXPECT_EQ(committedNumber(s, "MS_ThresholdValue_1"), 15);
  // The range shadow is refreshed with the clamped value, not the -20 read before the run.
  EXPECT_EQ(committedNumber(s, "old_CO_Input04mA_1_Local_online"), 0);
}

// The set point is checked against the lower limit first and the upper limit second, each with its
// own write.
TEST(UnitOnline, TheSetPointStaysInsideTheLimitsOfDeviceVariable6) {
  struct Case {
    double lower, upper, setPoint;
    Calls expected;
    double result;
  };
  // Both corrections write at index 10245 with send 171.
  const Calls toLower = {"MS_ThresholdValue_1 <- DV_Var6_LowerLimit_1", "write_index := 10245", "send 171"};
  const Calls toUpper = {"MS_ThresholdValue_1 <- DV_Var6_UpperLimit_1", "write_index := 10245", "send 171"};
  // Worked case: limits 50 and 40 with set point 20. 20 is below 50, so it is raised to 50; 50 is
  // above 40, so it is then lowered to 40. Both writes happen and 40 is committed.
  for (auto& c : std::vector<Case>{
           {0, 100, 20, {}, 20},
           {0, 100, -5, toLower, 0},
           {0, 100, 100.5, toUpper, 100},
           {50, 40, 20, toLower + toUpper, 40},
       }) {
    Unit s;
    // From 32 to 33 no sensor is written, so the effects before the tail come only from the range
    // step.
    s.change(32, 33);
    s.set("DV_Var6_LowerLimit_1", c.lower);
    s.set("DV_Var6_UpperLimit_1", c.upper);
    s.set("MS_ThresholdValue_1", c.setPoint);
    s.go();
    auto e = effects(s);
    // The set-point writes sit between send 182 and the final shadow refresh and commit.
    Calls tail = Calls{"send 182"} + c.expected + Calls{"old_MS_UnitLocal_online <- MS_Unit_1", "commit"};
    // Guards the iterator arithmetic below against a run with fewer effects than the tail.
    ASSERT_GE(e.size(), tail.size());
    // Compares only the last tail.size() effects, because the earlier range effects are checked
    // elsewhere.
    EXPECT_EQ(Calls(e.end() - static_cast<long>(tail.size()), e.end()), tail) << c.setPoint;
    EXPECT_EQ(committedNumber(s, "MS_ThresholdValue_1"), c.result);
  }
}

// Even with sensor 2 at 137, an unchanged unit writes no sensor.
TEST(UnitOnline, TheSameUnitOnlyRefreshesItsShadow) {
  Unit s;
  s.change(37, 37);
  s.sensors(12, 3, 137);
  s.go();
  EXPECT_EQ(effects(s), (Calls{"old_MS_UnitLocal_online <- MS_Unit_1", "commit"}));
  // No call names a sensor type at all, reads included.
  EXPECT_TRUE(test::filter(s.calls(), "ST_SensorType").empty());
}

// Modes 0 and 2 both count as not online.
TEST(UnitOnline, NotOnlineNothingHappens) {
  for (int mode : {0, 2}) {
    Unit s;
    s.online(mode);
    s.change(32, 37);
    s.go();
    // The unit and its shadow are read before the online mode, so these three reads happen even
    // when the method then stops.
    Calls reads = {"GetIntValue(\"MS_Unit_1\")", "GetIntValue(\"old_MS_UnitLocal_online\")",
                   "GetIntValue(\"__QVT__OnlineMode\")"};
    // Nothing follows the three reads: no write, send or commit.
    EXPECT_EQ(s.calls(), replyHandling() + reads) << mode;
  }
}

// The unit shadow is written only in the last step, so any abort leaves the old unit for the next
// run.
TEST(UnitOnline, AnAbortLeavesTheOldUnitSoTheNextRunSeesTheChangeAgain) {
  // from also picks the path: 32 goes to 37 on the clamp path, 33 goes to 32 on the restore path.
  struct Case {
    int from, t1;    // the clamp path from a Pt100 to Ohm, the restore path between temperatures
    int abortAfter;  // sends before the abort is reported
    int saves;
  };
  // The clamp path commits once before its only 182. An abort reported at send 7 therefore finds
  // one save, while one at send 6 finds none. On the restore path the first commit follows its own
  // 182, so aborting at send 4 gives one save.
  for (auto& c : std::vector<Case>{
           // Clamp: 171 type, 171 connection, 174, 176, 171, 171, 182.
           {32, 12, 1, 0},
           {32, 12, 3, 0},
           {32, 12, 6, 0},
           {32, 12, 7, 1},
           // Restore: 174, 176, 182 (its own), 182.
           {33, 1, 1, 0},
           {33, 1, 3, 0},
           {33, 1, 4, 1},
       }) {
    Unit s;
    s.change(c.from, c.from == 32 ? 37 : 32);
    s.sensors(c.t1, 3, 251);
    // The abort is reported with a list naming one offline method; the later run uses the default
    // list.
    s.abortAfter(c.abortAfter, {"post_edit_STD_ResetLevel_1_offline"});
    s.go();
    std::string what = std::to_string(c.from) + " " + std::to_string(c.abortAfter);
    EXPECT_EQ(s.host.state->saves, c.saves) << what;
    // Nothing is sent after the abort is reported.
    EXPECT_EQ(s.host.state->sent.size(), static_cast<size_t>(c.abortAfter)) << what;
    // The committed shadow still holds the old unit, so the next run sees the change again.
    EXPECT_EQ(committedNumber(s, "old_MS_UnitLocal_online"), c.from) << what;
    // Counts the calls whose text contains AbortMethods.
    EXPECT_EQ(test::filter(s.calls(), "AbortMethods").size(), 2u) << what;
  }
  // What was written by index stays in the device, not in the dataset.
  Unit s;
  // An abort at the first send, which writes sensor type 1 to the device.
  s.change(32, 37);
  s.abortAfter(1);
  s.go();
  // The device already holds the new type from the first send.
  EXPECT_EQ(s.host.state->device["ST_SensorType_1"].front(), hm::Variant::i2(1));
  // The dataset still holds 12, because no commit ran.
  EXPECT_EQ(committedNumber(s, "ST_SensorType_1"), 12);
}

TEST(UnitOnline, DdhostShowsAChangeToOhm) {
  // --set fills the dataset, --device sets values the device reports. Only device variable 0 gets
  // limits here (10 to 400, span 10).
  auto out = test::ddhost(
      "--set __QVT__OnlineMode=1 --set MS_Unit_1=37 --set old_MS_UnitLocal_online=32 --set ST_SensorType_1=12 "
      "--set ST_SensorType_2=251 --set CO_Input04mA_1=0 --set CO_Input20mA_1=100 --device DV_Var0_LowerLimit_1=10 "
      "--device DV_Var0_UpperLimit_1=400 --device DV_Var0_MinSpan_1=10 run post_edit_MS_Unit_1_online");
  // The first send writes the new sensor 1 type at index 6148.
  EXPECT_NE(out.find("{\"number\": 171, \"values\": {\"write_index\": 6148, \"ST_SensorType_1\": 1"), std::string::npos)
      << out;
  // The 4 mA value moved up to the new lower limit and was written.
  EXPECT_NE(out.find("{\"number\": 171, \"values\": {\"write_index\": 2074, \"CO_Input04mA_1\": 10"), std::string::npos)
      << out;
  // The output shows the shadow committed with the new unit.
  EXPECT_NE(out.find("\"old_MS_UnitLocal_online\": 37"), std::string::npos) << out;
}

}  // namespace
