// Method items: label, help and class flags by family; validity left to the host.
#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using test::Loaded;

// Exact prefix test; an empty prefix matches every name.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool isEditAction(std::string_view n) { return startsWith(n, "pre_edit_") || startsWith(n, "post_edit_"); }
bool isHook(std::string_view n) { return startsWith(n, "__QVT__"); }

// Collects the numbers of the flags that are on, in the order the flag container iterates them.
std::vector<int32_t> setFlags(const th::Method& m) {
  std::vector<int32_t> out;
  for (auto& [flag, on] : m.flags->flags)
    if (on) out.push_back(flag);
  return out;
}

// Flags 0 and 8 are set first, so the result shows which families rewrite the class and which
// leave the host's flags alone.
TEST(MethodItems, FamiliesSetTheirOneFlagOverWhatTheHostHeld) {
  Loaded s;
  int editActions = 0, hooks = 0;
  for (auto n : cat::kMethodNames) {
    std::string name(n);
    auto m = s.host.find<th::Method>(hm::ItemKind::Method, name);
    ASSERT_TRUE(m) << name;
    // Overwrites the host's flag set directly before the method is computed.
    m->flags->flags = {{0, true}, {8, true}};
    s.computeMethod(name);
    if (isEditAction(name)) {
      ++editActions;
      // Edit actions end with flag 1 alone and an empty label.
      EXPECT_EQ(setFlags(*m), std::vector<int32_t>{1}) << name;
      EXPECT_EQ(m->label, "") << name;
    } else if (isHook(name)) {
      ++hooks;
      EXPECT_EQ(setFlags(*m), std::vector<int32_t>{8}) << name;
      // Hooks keep flag 8 only. Their label is their own name, except post-download, whose label
      // is empty.
      EXPECT_EQ(m->label, name == "__QVT__post_download" ? "" : name) << name;
    } else {
      // Post-read actions and service methods keep the host's flags untouched.
      EXPECT_EQ(setFlags(*m), (std::vector<int32_t>{0, 8})) << name;
      // The written marker stays false, so these methods never touched the class.
      EXPECT_FALSE(m->flags->written) << name;
      ASSERT_TRUE(m->label) << name;
      if (startsWith(name, "post_read_")) {
        EXPECT_EQ(*m->label, name);
      }
    }
    // Only these two methods carry a help text.
    bool helped = name == "TRJ_Method_ResetDevTempMinMax_1" || name == "ST_Method_ResetSensorMinMaxValues_1";
    EXPECT_EQ(m->help.has_value(), helped) << name;
  }
  // The counts guard the catalogue: 38 edit actions and 4 hooks.
  EXPECT_EQ(editActions, 38);
  EXPECT_EQ(hooks, 4);
}

// The trace shows the order: the label cleared, the class read, flags 0 through 10 cleared one by
// one, the class read again, then flag 1 set.
TEST(MethodItems, EditActionClearsAllElevenFlagsOnTheClassReadAnew) {
  Loaded s;
  s.computeMethod("post_edit_MS_Unit_1_2_offline");
  std::vector<std::string> expected = {"IDDMethod.put_Label(\"\")", "IDDMethod.get_Class()"};
  for (int i = 0; i <= 10; ++i) expected.push_back("IDDMethodFlagSet.put_Flag(" + std::to_string(i) + ", false)");
  expected.push_back("IDDMethod.get_Class()");
  expected.push_back("IDDMethodFlagSet.put_Flag(1, true)");
  EXPECT_EQ(s.host.traceLines(), expected);
}

TEST(MethodItems, ServiceMethodsCarryTheirOwnTexts) {
  Loaded s;
  s.computeMethod("HO_Method_ResetConfigChanged_1");
  EXPECT_EQ(s.host.traceLines(), std::vector<std::string>{"IDDMethod.put_Label(\"Reset configuration changed flag|en "
                                                          "zz|Res conf changed|de|Configuration Changed Flag "
                                                          "zurücksetzen|de zz|Res conf changed\")"});
  auto trj = s.computeMethod("TRJ_Method_ResetDevTempMinMax_1");
  EXPECT_EQ(trj->label->substr(0, 4), "|en|");
  EXPECT_EQ(trj->help->substr(0, 4), "|en|");
  auto st = s.computeMethod("ST_Method_ResetSensorMinMaxValues_1");
  EXPECT_NE(st->label->find("|en zz|Res sens min/max|de|"), std::string::npos);
  EXPECT_NE(st->help->find("|de|Rücksetzen der Min/Max- Werte beider Sensoren"), std::string::npos);
}

// Validity is read once per method with get_Validity and returned unchanged for both held values.
TEST(MethodItems, ValidityIsWhatTheHostHeld) {
  for (bool held : {false, true}) {
    Loaded s;
    for (auto n : cat::kMethodNames) {
      std::string name(n);
      s.host.find<th::Method>(hm::ItemKind::Method, name)->validity = held;
      s.host.clearTrace();
      EXPECT_EQ(s.methodValidity(name), held) << name;
      EXPECT_EQ(s.host.traceLines(), std::vector<std::string>{"IDDMethod.get_Validity()"}) << name;
    }
  }
}

// The method printed as one JSON line: the hook's own name as label, class flag 8, validity false.
TEST(MethodItems, DdhostShowsAMethod) {
  EXPECT_EQ(test::ddhost("method __QVT__init_upload"),
            "{\"name\": \"__QVT__init_upload\", \"label\": \"__QVT__init_upload\", \"class\": [8], \"validity\": "
            "false}\n");
}

}  // namespace
