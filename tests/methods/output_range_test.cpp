// Output-range rules: the offline and online limits, the restore, and the actions that run them.
#include "tests/methods/effects.h"

namespace {

using test::effects;
using test::replyHandling;
using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

// Every range action first reads the online mode, and nothing more happens when the mode does not
// fit the action.
const Calls kGate = {"GetIntValue(\"__QVT__OnlineMode\")"};
// How a restore ends: the threshold bounds copied, committed, the shadows taken, committed.
const Calls kRestoreTail = {"MS_EDDOnlyThresholdMinValue_1 <- DV_Var6_LowerLimit_1",
                            "MS_EDDOnlyThresholdMaxValue_1 <- DV_Var6_UpperLimit_1",
                            "commit",
                            "old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
                            "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1",
                            "old_MS_UnitLocal_online <- MS_Unit_1",
                            "commit"};

// Builds device-variable limit names such as DV_Var4_MinSpan_1 from a number and a field.
const auto var = test::dvLimit;

struct Range : Runs {
  // Every device variable has limits of its own, so a rule that picks the wrong one shows.
  Range() {
    // Variable n gets limits -1000 - n to 1000 + n and span 1 + n. For example, variable 3 gets
    // -1003, 1003 and 4, so bounds taken from the wrong variable give different numbers.
    for (int n = 0; n < 8; ++n) limits(n, -1000 - n, 1000 + n, 1 + n);
  }
  void limits(int n, double lower, double upper, double span) {
    host.set(var(n, "LowerLimit"), hm::Variant::r8(lower));
    host.set(var(n, "UpperLimit"), hm::Variant::r8(upper));
    host.set(var(n, "MinSpan"), hm::Variant::r8(span));
  }
  void range(double at4, double at20) {
    host.set("CO_Input04mA_1", hm::Variant::r8(at4));
    host.set("CO_Input20mA_1", hm::Variant::r8(at20));
  }
  void pv(int n) { host.set("DV_PVAssign_1", hm::Variant::integer(n)); }
};

// The four bounds as the rules write them.
Calls bounds(const std::string& min04, const std::string& max04, const std::string& min20, const std::string& max20) {
  // Bounds are always put in this order: 4 mA min and max, then 20 mA min and max.
  return {"CO_EDDOnlyInput04mAMinValue_1 := " + min04, "CO_EDDOnlyInput04mAMaxValue_1 := " + max04,
          "CO_EDDOnlyInput20mAMinValue_1 := " + min20, "CO_EDDOnlyInput20mAMaxValue_1 := " + max20};
}

struct RangeCase {
  int pv;
  double lower, upper, span, at4, at20;
  Calls expected;  // puts and sends, in order
};

// ---- offline ----

TEST(LimitOutputRange, KeepsTheRangeInsideThePVLimitsAndSpanAndWritesTheBounds) {
  // Worked first case: -250 and 900 are clamped to -200 and 850. The bounds become lower limit
  // -200, 850 - 10 = 840, -200 + 10 = -190, and upper limit 850.
  for (auto& c : std::vector<RangeCase>{
           {0, -200, 850, 10, -250, 900,
            Calls{"CO_Input04mA_1 := -200", "CO_Input20mA_1 := 850"} + bounds("-200", "840", "-190", "850")},
           // Span too small: the 4 mA end moves down.
           {3, -200, 850, 10, 100, 105, Calls{"CO_Input04mA_1 := 95"} + bounds("-200", "95", "105", "850")},
           // Moved below the lower limit: the range starts there, one span wide.
           {7, 0, 100, 10, 2, 5,
            Calls{"CO_Input04mA_1 := -5", "CO_Input04mA_1 := 0", "CO_Input20mA_1 := 10"} +
                bounds("0", "0", "10", "100")},
           // A span wider than the limits leaves the 20 mA value above the upper limit.
           {1, 0, 5, 10, 0, 5,
            Calls{"CO_Input04mA_1 := -5", "CO_Input04mA_1 := 0", "CO_Input20mA_1 := 10"} + bounds("0", "0", "10", "5")},
           // On the limits, or exactly one span apart: only the bounds.
           {2, 0, 100, 10, 0, 100, bounds("0", "90", "10", "100")},
           {6, 0, 100, 10, 40, 50, bounds("0", "40", "50", "100")},
       }) {
    // All three offline actions run the same rule, so each case is checked under each of them.
    for (auto m :
         {"post_edit_CO_Input04mA_1_offline", "post_edit_CO_Input20mA_1_offline", "post_edit_DV_PVAssign_1_offline"}) {
      Range s;
      s.online(0);
      s.pv(c.pv);
      s.limits(c.pv, c.lower, c.upper, c.span);
      s.range(c.at4, c.at20);
      s.go(m);
      EXPECT_EQ(effects(s), c.expected + Calls{"commit"}) << m << " pv " << c.pv << " " << c.at4 << ".." << c.at20;
    }
  }
}

// The assignment is read once, then span, lower and upper. The two range values are read again
// each time a test uses them, ending with the 4 mA value before the bounds are put.
TEST(LimitOutputRange, ReadsTheAssignmentOnceAndEachValueWhenItTestsIt) {
  Range s;
  s.online(0);
  s.pv(4);
  s.limits(4, 0, 100, 10);
  s.range(0, 100);
  s.go("post_edit_CO_Input04mA_1_offline");
  auto get = [](const char* v) { return "GetFloatValue(\"" + std::string(v) + "\")"; };
  Calls expected = kGate + Calls{"GetIntValue(\"DV_PVAssign_1\")",
                                 get("DV_Var4_MinSpan_1"),
                                 get("DV_Var4_LowerLimit_1"),
                                 get("DV_Var4_UpperLimit_1"),
                                 get("CO_Input04mA_1"),
                                 get("CO_Input20mA_1"),
                                 get("CO_Input04mA_1"),
                                 get("CO_Input20mA_1"),
                                 get("CO_Input04mA_1"),
                                 get("CO_Input20mA_1"),
                                 get("CO_Input04mA_1"),
                                 "PutFloatValue(\"CO_EDDOnlyInput04mAMinValue_1\", R4:0)",
                                 "PutFloatValue(\"CO_EDDOnlyInput04mAMaxValue_1\", R4:90)",
                                 "PutFloatValue(\"CO_EDDOnlyInput20mAMinValue_1\", R4:10)",
                                 "PutFloatValue(\"CO_EDDOnlyInput20mAMaxValue_1\", R4:100)",
                                 "SaveValues()"};
  EXPECT_EQ(s.calls(), expected);
}

TEST(LimitOutputRange, AValueBelowTheLimitOnlyInDoublePrecisionStays) {
  Range s;
  s.online(0);
  s.pv(0);
  // Variable 0 has span 1, so the bounds are 0.1, 50 - 1 = 49, 0.1 + 1 = 1.1, and 1000. The 4 mA
  // value 0.1 is not moved up to the single-precision limit.
  s.host.set("DV_Var0_LowerLimit_1", hm::Variant::r4(0.1f));  // 0.1 as a double lies below it
  s.range(0.1, 50);
  s.go("post_edit_CO_Input04mA_1_offline");
  EXPECT_EQ(effects(s), bounds("0.1", "49", "1.1", "1000") + Calls{"commit"});
}

TEST(LimitOutputRange, TheMovedRangeAndTheBoundsAreCommitted) {
  Range s;
  s.online(0);
  s.pv(0);
  s.limits(0, -200, 850, 10);
  s.range(-250, 900);
  s.go("post_edit_DV_PVAssign_1_offline");
  EXPECT_EQ(test::committedNumber(s, "CO_Input04mA_1"), -200);
  EXPECT_EQ(test::committedNumber(s, "CO_Input20mA_1"), 850);
  EXPECT_EQ(test::committedNumber(s, "CO_EDDOnlyInput04mAMaxValue_1"), 840);
  EXPECT_EQ(test::committedNumber(s, "CO_EDDOnlyInput20mAMinValue_1"), -190);
}

// No device variable to take limits from: the range and the bounds stay as they are.
TEST(LimitOutputRange, APVAssignmentOutsideZeroToSevenChangesNothingButCommits) {
  // Any assignment outside 0 to 7 gives one assignment read and one save, with no puts.
  for (int pv : {8, 9, -1, 255}) {
    Range s;
    s.online(0);
    s.pv(pv);
    s.range(-5000, 5000);
    s.go("post_edit_DV_PVAssign_1_offline");
    EXPECT_EQ(s.calls(), (kGate + Calls{"GetIntValue(\"DV_PVAssign_1\")", "SaveValues()"})) << pv;
  }
}

// Offline actions run in modes 1 and 2 read only the gate and commit nothing.
TEST(RangeActionsOffline, OnlineOrSynchronousTheyDoNothing) {
  for (int mode : {1, 2})
    for (auto m :
         {"post_edit_CO_Input04mA_1_offline", "post_edit_CO_Input20mA_1_offline", "post_edit_DV_PVAssign_1_offline"}) {
      Range s;
      s.online(mode);
      s.range(-5000, 5000);
      s.go(m);
      EXPECT_EQ(s.calls(), kGate) << m << " mode " << mode;
      EXPECT_EQ(s.host.state->saves, 0);
    }
}

// Pre-edit actions make no host calls in either mode; the only trace line is the context lookup.
TEST(RangePreEditActions, OnlyObtainTheirContext) {
  for (int mode : {0, 1})
    for (auto m : {"pre_edit_CO_Input04mA_1_offline", "pre_edit_CO_Input04mA_1_online",
                   "pre_edit_CO_Input20mA_1_offline", "pre_edit_CO_Input20mA_1_online"}) {
      Range s;
      s.online(mode);
      s.range(-5000, 5000);
      s.go(m);
      EXPECT_TRUE(s.calls().empty()) << m;
      Calls context{"IComponentModel.GetMethodContext(IDDItem, \"" + std::string(m) + "\")"};
      EXPECT_EQ(s.host.traceLines(), context);
    }
}

// ---- online ----

std::string limitsCommand(int pv) { return "send " + std::to_string(176 + pv); }

// The range shadows refreshed and both range values written, 4 mA first.
const Calls kShadowsAndWrites = {"old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
                                 "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1",
                                 "write_index := 2074",
                                 "send 171",
                                 "write_index := 2075",
                                 "send 171"};

// Online, the device is asked with send 174 and 176 + pv before the clamp. Afterwards both range
// values are written by index 2074 and 2075 even when unchanged.
TEST(LimitOutputRangeOnline, KeepsTheRangeInsideTheLimitsReadFromTheDeviceAndWritesBothValues) {
  for (auto& c : std::vector<RangeCase>{
           {0, 0, 100, 10, -5, 150,
            Calls{"CO_Input04mA_1 := 0", "CO_Input20mA_1 := 100"} + bounds("0", "90", "10", "100")},
           {5, 0, 100, 10, 95, 98, Calls{"CO_Input04mA_1 := 88"} + bounds("0", "88", "98", "100")},
           {7, 0, 100, 10, 3, 5,
            Calls{"CO_Input04mA_1 := -5", "CO_Input20mA_1 := 10", "CO_Input04mA_1 := 0"} +
                bounds("0", "0", "10", "100")},
           // A span wider than the limits: the range ends at the upper limit.
           {1, 0, 5, 10, 0, 5,
            Calls{"CO_Input04mA_1 := -5", "CO_Input20mA_1 := 10", "CO_Input04mA_1 := 0", "CO_Input04mA_1 := -5",
                  "CO_Input20mA_1 := 5"} +
                bounds("0", "0", "5", "5")},
           // Unchanged values are sent all the same.
           {2, 0, 100, 10, 0, 100, bounds("0", "90", "10", "100")},
           // One span apart only after rounding to single precision: left as it is.
           {6, 0, 150, 10, 90, 99.9999999, bounds("0", "90", "100", "150")},
       }) {
    // In case pv 5, 98 - 95 is less than span 10, so the 4 mA value moves to 98 - 10 = 88 and
    // becomes the 04 max bound.
    Range s;
    s.online(1);
    s.pv(c.pv);
    s.limits(c.pv, c.lower, c.upper, c.span);
    s.range(c.at4, c.at20);
    s.go("post_edit_DV_PVAssign_1_online");
    EXPECT_EQ(effects(s), (Calls{"send 174", limitsCommand(c.pv)} + c.expected + kShadowsAndWrites + Calls{"commit"}))
        << "pv " << c.pv << " " << c.at4 << ".." << c.at20;
  }
}

// With assignment 3, the variables 0 to 3 are tried in turn, each with a fresh read, so there are
// four reads.
TEST(LimitOutputRangeOnline, ReadsTheAssignmentAnewForEveryTest) {
  Range s;
  s.online(1);
  s.pv(3);
  s.go("post_edit_DV_PVAssign_1_online");
  EXPECT_EQ(test::filter(s.calls(), "DV_PVAssign_1"), Calls(4, "GetIntValue(\"DV_PVAssign_1\")"));
  // The online action starts with reply handling before the gate.
  EXPECT_EQ(s.calls().front(), replyHandling().front());
}

// No device variable to take limits from: nothing is clamped or written to the device; the
// shadows are refreshed and the body commits as usual.
TEST(LimitOutputRangeOnline, APVAssignmentOutsideZeroToSevenOnlyRefreshesTheShadows) {
  // Without a match, all eight variables are tried. The shadows still take the current range, so
  // the 4 mA shadow commits -5000.
  for (int pv : {8, -1, 255}) {
    Range s;
    s.online(1);
    s.pv(pv);
    s.range(-5000, 5000);
    s.go("post_edit_DV_PVAssign_1_online");
    EXPECT_EQ(effects(s), (Calls{"send 174", "old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
                                 "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1", "commit"}))
        << pv;
    EXPECT_EQ(test::filter(s.calls(), "DV_PVAssign_1").size(), 8u);
    EXPECT_EQ(test::committedNumber(s, "old_CO_Input04mA_1_Local_online"), -5000);
  }
}

// The abort after sends 174 and 176 comes before any clamp puts or shadow copies, and nothing is
// saved.
TEST(LimitOutputRangeOnline, AnAbortAfterALimitsReadEndsTheBodyUncommitted) {
  Range s;
  s.online(1);
  s.pv(0);
  s.range(-5000, 5000);
  s.abortAfter(2);
  s.go("post_edit_DV_PVAssign_1_online");
  EXPECT_EQ(effects(s), (Calls{"send 174", "send 176"}));
  EXPECT_EQ(s.host.state->saves, 0);
}

struct RestoreCase {
  int pv;
  double at4, at20, shadow4, shadow20;
  Calls restored;
  Calls bounds;
};

// The restore as run by the online 4 mA action, with L = 0, U = 100 and S = 10.
TEST(RestoreOutputRange, AValueOutsideTheLimitsOrPastTheOtherGetsItsShadowBack) {
  for (auto& c : std::vector<RestoreCase>{
           {0,
            120,
            150,
            20,
            80,
            {"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online", "CO_Input20mA_1 <- old_CO_Input20mA_1_Local_online"},
            bounds("0", "70", "30", "100")},
           {3, -1, 50, 20, 80, {"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online"}, bounds("0", "40", "30", "100")},
           {4, 60, 50, 20, 80, {"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online"}, bounds("0", "40", "30", "100")},
           // The 20 mA value is compared with the restored 4 mA value.
           {7,
            60,
            50,
            70,
            80,
            {"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online", "CO_Input20mA_1 <- old_CO_Input20mA_1_Local_online"},
            bounds("0", "70", "80", "100")},
           {1, 10, 101, 20, 80, {"CO_Input20mA_1 <- old_CO_Input20mA_1_Local_online"}, bounds("0", "70", "20", "100")},
           // On the limits, or both equal: nothing restored.
           {2, 0, 100, 20, 80, {}, bounds("0", "90", "10", "100")},
           {5, 50, 50, 20, 80, {}, bounds("0", "40", "60", "100")},
           // A shadow outside the limits is copied back all the same.
           {6,
            -10,
            50,
            -50,
            80,
            {"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online"},
            bounds("0", "40", "-40", "100")},
       }) {
    Range s;
    s.online(1);
    s.pv(c.pv);
    s.limits(c.pv, 0, 100, 10);
    s.range(c.at4, c.at20);
    s.host.set("old_CO_Input04mA_1_Local_online", hm::Variant::r4(c.shadow4));
    s.host.set("old_CO_Input20mA_1_Local_online", hm::Variant::r4(c.shadow20));
    s.go("post_edit_CO_Input04mA_1_online");
    // The 4 mA action writes its own value by index 2074 before reading the limits. Send 182
    // follows the restore and precedes the bounds.
    Calls expected = Calls{"write_index := 2074", "send 171", "send 174", limitsCommand(c.pv)} + c.restored +
                     Calls{"send 182"} + c.bounds + kRestoreTail;
    EXPECT_EQ(effects(s), expected) << "pv " << c.pv << " " << c.at4 << ".." << c.at20;
  }
}

// The limit 0.1f read as a double is above the range value 0.1, so the restore copies shadow 5
// back. The shadows are then taken from the restored range, so the shadow also commits 5.
TEST(RestoreOutputRange, ComparesAsReadInDoublePrecision) {
  Range s;
  s.online(1);
  s.pv(0);
  s.host.set("DV_Var0_LowerLimit_1", hm::Variant::r4(0.1f));  // 0.1 as a double lies below it
  s.range(0.1, 50);
  s.host.set("old_CO_Input04mA_1_Local_online", hm::Variant::r4(5));
  s.go("post_edit_CO_Input20mA_1_online");
  EXPECT_EQ(test::filter(effects(s), "<- old_"), Calls{"CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online"});
  EXPECT_EQ(test::committedNumber(s, "CO_Input04mA_1"), 5);
  EXPECT_EQ(test::committedNumber(s, "old_CO_Input04mA_1_Local_online"), 5);
}

// With no matching variable, nothing is restored and all four bounds are put as zero before the
// usual tail.
TEST(RestoreOutputRange, APVAssignmentOutsideZeroToSevenRestoresNothingAndWritesZeroBounds) {
  Range s;
  s.online(1);
  s.pv(8);
  s.range(-5000, 5000);
  s.go("post_edit_CO_Input20mA_1_online");
  Calls expected =
      Calls{"write_index := 2075", "send 171", "send 174", "send 182"} + bounds("0", "0", "0", "0") + kRestoreTail;
  EXPECT_EQ(effects(s), expected);
  // The tests for 0 and 1 read the assignment 16-bit, those for 2 to 7 32-bit.
  Calls reads = Calls(2, "GetIntValue(\"DV_PVAssign_1\")") + Calls(6, "GetLongValue(\"DV_PVAssign_1\")");
  EXPECT_EQ(test::filter(s.calls(), "DV_PVAssign_1"), reads);
}

// Whichever send the abort follows, no save happens, no further send is made, and the 4 mA shadow
// is never committed.
TEST(RestoreOutputRange, AnAbortAfterAnySendEndsTheBodyWithoutItsCommits) {
  struct Case {
    std::string method;
    int abortAfter;  // sends before the abort
  };
  for (auto& c : std::vector<Case>{{"post_edit_CO_Input04mA_1_online", 1},
                                   {"post_edit_CO_Input04mA_1_online", 3},
                                   {"post_edit_CO_Input20mA_1_online", 4},
                                   {"post_read_isOnline", 1},
                                   {"post_read_isOnline", 3}}) {
    Range s;
    s.online(1);
    s.pv(0);
    s.range(120, 50);
    s.abortAfter(c.abortAfter);
    s.go(c.method);
    EXPECT_EQ(s.host.state->saves, 0) << c.method << " " << c.abortAfter;
    EXPECT_EQ(s.host.state->sent.size(), static_cast<size_t>(c.abortAfter));
    EXPECT_FALSE(s.committed("old_CO_Input04mA_1_Local_online"));
  }
}

// Outside mode 1, the online actions set reply handling and read the gate. post_read_CO_OutValue_1
// reads only the gate.
TEST(RangeActionsOnline, OfflineOrSynchronousTheySendAndCommitNothing) {
  for (int mode : {0, 2}) {
    for (auto m :
         {"post_edit_CO_Input04mA_1_online", "post_edit_CO_Input20mA_1_online", "post_edit_DV_PVAssign_1_online"}) {
      Range s;
      s.online(mode);
      s.range(-5000, 5000);
      s.go(m);
      EXPECT_EQ(s.calls(), replyHandling() + kGate) << m << " mode " << mode;
    }
    Range s;
    s.online(mode);
    s.go("post_read_CO_OutValue_1");
    EXPECT_EQ(s.calls(), kGate) << "mode " << mode;
  }
}

// Online, command 172 is sent, the abort flag is checked, and the result is saved.
TEST(PostReadOutValue, OnlineReadsTheDiagnosticHeaderAndCommits) {
  Range s;
  s.online(1);
  s.go("post_read_CO_OutValue_1");
  EXPECT_EQ(s.calls(), (kGate + Calls{"SendCommand(172)", "GetAborted()", "SaveValues()"}));
}

// In every mode the shadows are seeded from the current range first, so the restore copies 120 and
// 50 back unchanged. The bounds become 0, 50 - 10 = 40, 120 + 10 = 130, and 100.
TEST(PostReadIsOnline, InEveryModeSeedsTheShadowsThenRestoresTheRange) {
  for (int mode : {0, 1, 2}) {
    Range s;
    s.online(mode);
    s.pv(0);
    s.limits(0, 0, 100, 10);
    s.range(120, 50);  // seeded first, so the restore takes them back as they are
    s.host.set("old_CO_Input04mA_1_Local_online", hm::Variant::r4(20));
    s.go("post_read_isOnline");
    Calls expected = Calls{"send 174",
                           "old_MS_UnitLocal_online <- MS_Unit_1",
                           "old_ST_SensorType_1_Local_online <- ST_SensorType_1",
                           "old_ST_SensorType_2_Local_online <- ST_SensorType_2",
                           "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1",
                           "old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
                           "send 174",
                           "send 176",
                           "CO_Input04mA_1 <- old_CO_Input04mA_1_Local_online",
                           "CO_Input20mA_1 <- old_CO_Input20mA_1_Local_online",
                           "send 182"} +
                     bounds("0", "40", "130", "100") + kRestoreTail;
    EXPECT_EQ(effects(s), expected) << "mode " << mode;
    auto calls = s.calls();
    // Even offline, the method opens with replyHandling's three calls.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3), replyHandling());
    EXPECT_EQ(test::committedNumber(s, "CO_Input04mA_1"), 120);
  }
}

}  // namespace
