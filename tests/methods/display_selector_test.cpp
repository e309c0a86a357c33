// Display selectors: a selection of an absent sensor is replaced and written online.
#include "tests/methods/effects.h"

namespace {

using test::effects;
using test::replyHandling;
using test::Runs;
using test::written;
using test::operator+;
using Calls = std::vector<std::string>;

// Every run begins by reading the online mode. The offline action makes only this call.
const Calls kGate = {"GetIntValue(\"__QVT__OnlineMode\")"};

// Runs with helpers that set the three display selectors and the two sensor types.
struct Display : Runs {
  void selectors(int s1, int s2, int s3) {
    host.set("DISPLAY_ValSelector1_1", hm::Variant::integer(s1));
    host.set("DISPLAY_ValSelector2_1", hm::Variant::integer(s2));
    host.set("DISPLAY_ValSelector3_1", hm::Variant::integer(s3));
  }
  void sensors(int t1, int t2) {
    host.set("ST_SensorType_1", hm::Variant::integer(t1));
    host.set("ST_SensorType_2", hm::Variant::integer(t2));
  }
};

// Builds the action name; for example, selector 2 gives "post_edit_DISPLAY_ValSelector2_1_online".
std::string onlineAction(int selector) {
  return "post_edit_DISPLAY_ValSelector" + std::to_string(selector) + "_1_online";
}
std::string selectorName(int selector) { return "DISPLAY_ValSelector" + std::to_string(selector) + "_1"; }

// Selection 0 refers to sensor 1 and selection 1 to sensor 2. When that sensor's type is 251,
// selector 1 is rewritten to 13 and selectors 2 and 3 to 12, each with its own write index. A type
// of 0 counts as present.
TEST(DisplaySelectorOnline, ReplacesASelectionOfAnAbsentSensorAndWritesIt) {
  struct Case {
    int selector, selection, type1, type2;
    Calls expected;
  };
  for (auto& c : std::vector<Case>{
           {1, 0, 251, 12, written("DISPLAY_ValSelector1_1", 13, 18452)},
           {1, 1, 12, 251, written("DISPLAY_ValSelector1_1", 13, 18452)},
           {2, 1, 12, 251, written("DISPLAY_ValSelector2_1", 12, 18462)},
           {2, 0, 251, 251, written("DISPLAY_ValSelector2_1", 12, 18462)},
           {3, 0, 251, 12, written("DISPLAY_ValSelector3_1", 12, 18472)},
           {3, 1, 133, 251, written("DISPLAY_ValSelector3_1", 12, 18472)},
           // The sensor shown is present: nothing changes, the body still commits.
           {3, 0, 12, 251, {}},
           {1, 1, 251, 12, {}},
           {2, 0, 0, 0, {}},
       }) {
    // All selectors start at 0 before the selector under test gets its selection.
    Display s;
    s.online(1);
    s.selectors(0, 0, 0);
    s.host.set(selectorName(c.selector), hm::Variant::integer(c.selection));
    s.sensors(c.type1, c.type2);
    s.go(onlineAction(c.selector));
    // The commit follows every run, even one that writes nothing.
    EXPECT_EQ(effects(s), c.expected + Calls{"commit"})
        << c.selector << " showing " << c.selection << " types " << c.type1 << "," << c.type2;
  }
}

// The sensor type is read only after the selection, and GetAborted follows SendCommand(171).
// SaveValues then commits the new value as an i2 variant.
TEST(DisplaySelectorOnline, AskForTheSensorTypeOnlyForASensorSelectionAndCheckAfterTheSend) {
  Display s;
  s.online(1);
  s.selectors(0, 0, 0);
  s.sensors(251, 251);
  s.go(onlineAction(1));
  Calls expected = replyHandling() + kGate +
                   Calls{"GetIntValue(\"DISPLAY_ValSelector1_1\")",
                         "GetIntValue(\"ST_SensorType_1\")",
                         "PutIntValue(\"DISPLAY_ValSelector1_1\", 13)",
                         "PutIntValue(\"write_index\", 18452)",
                         "SendCommand(171)",
                         "GetAborted()",
                         "SaveValues()"};
  EXPECT_EQ(s.calls(), expected);
  EXPECT_EQ(s.committed("DISPLAY_ValSelector1_1"), hm::Variant::i2(13));
}

// Selections 2 and 10 to 13 refer to no sensor, so no type is read and the run goes straight to
// SaveValues.
TEST(DisplaySelectorOnline, OtherSelectionsAreNeverChanged) {
  for (int selection : {2, 10, 11, 12, 13})
    for (int selector : {1, 2, 3}) {
      Display s;
      s.online(1);
      s.selectors(selection, selection, selection);
      s.sensors(251, 251);
      s.go(onlineAction(selector));
      Calls expected =
          replyHandling() + kGate + Calls{"GetIntValue(\"" + selectorName(selector) + "\")", "SaveValues()"};
      EXPECT_EQ(s.calls(), expected) << selector << " showing " << selection;
    }
}

// At modes 0 and 2 the run stops after the mode gate, without reading the selector or saving.
TEST(DisplaySelectorOnline, OfflineOrSynchronousItWritesAndCommitsNothing) {
  for (int mode : {0, 2})
    for (int selector : {1, 2, 3}) {
      Display s;
      s.online(mode);
      s.selectors(0, 1, 0);
      s.sensors(251, 251);
      s.go(onlineAction(selector));
      EXPECT_EQ(s.calls(), replyHandling() + kGate) << selector << " mode " << mode;
    }
}

// With abortAfter(1), the write and send still happen but SaveValues never runs, so the committed
// selector keeps 0.
TEST(DisplaySelectorOnline, AnAbortAfterTheWriteLeavesTheReplacementUncommitted) {
  Display s;
  s.online(1);
  s.selectors(0, 0, 0);
  s.sensors(251, 12);
  s.abortAfter(1);
  s.go(onlineAction(1));
  EXPECT_EQ(effects(s), written("DISPLAY_ValSelector1_1", 13, 18452));
  EXPECT_EQ(s.host.state->saves, 0);
  EXPECT_EQ(s.committed("DISPLAY_ValSelector1_1"), hm::Variant::integer(0));
}

// At any mode, the offline action reads only the mode.
TEST(DisplaySelectorOffline, ReadsTheModeAndNothingElse) {
  for (int mode : {0, 1, 2})
    for (int selector : {1, 2, 3}) {
      Display s;
      s.online(mode);
      s.selectors(0, 1, 0);
      s.sensors(251, 251);
      s.go("post_edit_DISPLAY_ValSelector" + std::to_string(selector) + "_1_offline");
      EXPECT_EQ(s.calls(), kGate) << selector << " mode " << mode;
    }
}

}  // namespace
