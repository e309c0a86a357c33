// Output-range rules: the offline and online limits, the restore, and the actions that run them.
#include "tests/methods/effects.h"

namespace {

using test::effects;
using test::replyHandling;
using test::Runs;
using test::operator+;
using Calls = std::vector<std::string>;

const Calls kGate = {"GetIntValue(\"__QVT__OnlineMode\")"};

std::string var(int n, const char* what) { return "DV_Var" + std::to_string(n) + "_" + what + "_1"; }

struct Range : Runs {
  // Every device variable has limits of its own, so a rule that picks the wrong one shows.
  Range() {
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
  for (int pv : {8, 9, -1, 255}) {
    Range s;
    s.online(0);
    s.pv(pv);
    s.range(-5000, 5000);
    s.go("post_edit_DV_PVAssign_1_offline");
    EXPECT_EQ(s.calls(), (kGate + Calls{"GetIntValue(\"DV_PVAssign_1\")", "SaveValues()"})) << pv;
  }
}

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

}  // namespace
