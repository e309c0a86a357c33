// The current output: range limits and units by PV assignment, write access by online mode and
// failure mode, and the gated action lists.
#include "tests/support.h"

namespace {

using hm::Variant;

// gtest builds a new fixture for each TEST_F, so every test starts from a freshly loaded host.
struct CurrentOutput : ::testing::Test {
  test::Loaded s;

  // An int literal converts to int64_t and to double with equal rank, which is ambiguous. Calls
  // therefore pass int64_t{...} or a double literal.
  void set(const std::string& name, int64_t v) { s.host.set(name, Variant::integer(v)); }
  void set(const std::string& name, double v) { s.host.set(name, Variant::r8(v)); }
};

// Each range end with the two bound variables that limit it.
struct RangeValue {
  std::string name, minVar, maxVar;
};
const std::vector<RangeValue> kRangeValues = {
    {"CO_Input04mA_1", "CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1"},
    {"CO_Input20mA_1", "CO_EDDOnlyInput20mAMinValue_1", "CO_EDDOnlyInput20mAMaxValue_1"}};

TEST_F(CurrentOutput, RangeLimitsAreTheBoundsWidenedForEveryAssignment) {
  set("CO_EDDOnlyInput04mAMinValue_1", 4.5);
  set("CO_EDDOnlyInput04mAMaxValue_1", 9.0);
  set("CO_EDDOnlyInput20mAMinValue_1", -12.25);
  set("CO_EDDOnlyInput20mAMaxValue_1", 850.0);
  struct Expect {
    double min, max;
  };
  const std::map<std::string, Expect> expected = {{"CO_Input04mA_1", {4.5 - 0.001, 9.0 + 0.001}},
                                                  {"CO_Input20mA_1", {-12.25 - 0.001, 850.0 + 0.001}}};
  for (int64_t assignment = 0; assignment <= 7; ++assignment) {
    set("DV_PVAssign_1", assignment);
    for (auto& r : kRangeValues) {
      auto& td = test::td(*s.computeVar(r.name));
      SCOPED_TRACE(r.name + " with PV assignment " + std::to_string(assignment));
      // Stops this case before dereferencing an absent limit.
      ASSERT_TRUE(td.minValue && td.maxValue);
      // Exact double equality, so the limit must come from the same subtraction as the
      // expectation.
      EXPECT_EQ(*td.minValue, Variant::r8(expected.at(r.name).min));
      EXPECT_EQ(*td.maxValue, Variant::r8(expected.at(r.name).max));
    }
  }
}

// The limits are read anew at each computeVar, not cached.
TEST_F(CurrentOutput, RangeLimitsFollowTheBoundsAtEveryCall) {
  set("DV_PVAssign_1", int64_t{6});
  set("CO_EDDOnlyInput04mAMinValue_1", 0.0);
  set("CO_EDDOnlyInput04mAMaxValue_1", 30.0);
  auto v = s.computeVar("CO_Input04mA_1");
  // A lower bound of 0 widens to -0.001.
  EXPECT_EQ(*test::td(*v).minValue, Variant::r8(-0.001));
  EXPECT_EQ(*test::td(*v).maxValue, Variant::r8(30.001));

  set("CO_EDDOnlyInput04mAMaxValue_1", 12.5);
  v = s.computeVar("CO_Input04mA_1");
  EXPECT_EQ(*test::td(*v).maxValue, Variant::r8(12.5 + 0.001));
}

// Codes outside 0 to 7 give an integer 1 at both ends and no unit, even with units set.
TEST_F(CurrentOutput, AssignmentOutsideTheDeviceVariablesGivesIntegerOneAndNoUnit) {
  set("CO_EDDOnlyInput04mAMinValue_1", 4.5);
  set("CO_EDDOnlyInput04mAMaxValue_1", 9.0);
  set("MS_Unit_1", int64_t{32});
  set("TRJ_DeviceTempUnit_1", int64_t{32});
  for (int64_t assignment : {8, 26, 255, -1}) {
    set("DV_PVAssign_1", assignment);
    for (auto& r : kRangeValues) {
      auto v = s.computeVar(r.name);
      SCOPED_TRACE(r.name + " with PV assignment " + std::to_string(assignment));
      // An i2 value, not a real 1.0, so the type is checked too.
      EXPECT_EQ(*test::td(*v).minValue, Variant::i2(1));
      EXPECT_EQ(*test::td(*v).maxValue, Variant::i2(1));
      EXPECT_EQ(v->unit, "");
    }
  }
}

// The range ends pick their unit the way the dynamic values do. With code 2 and TRJ 34 the unit is
// "°R"; MS 0 or 38 gives no unit.
TEST_F(CurrentOutput, RangeUnitIsTheUnitOfTheAssignedDeviceVariable) {
  struct Case {
    int64_t assignment, msUnit, deviceTempUnit;
    std::string unit;
  };
  const std::vector<Case> cases = {
      {2, 32, 33, "°F"}, {2, 37, 34, "°R"}, {2, 32, 37, ""},   {2, 32, 36, ""},   {0, 37, 33, "Ohm"},
      {1, 36, 33, "mV"}, {3, 35, 33, "K"},  {4, 36, 32, "mV"}, {4, 34, 32, "°R"}, {5, 32, 33, "°C"},
      {6, 33, 32, "°F"}, {7, 34, 32, "°R"}, {0, 0, 32, ""},    {7, 38, 32, ""},
  };
  for (auto& c : cases) {
    set("DV_PVAssign_1", c.assignment);
    set("MS_Unit_1", c.msUnit);
    set("TRJ_DeviceTempUnit_1", c.deviceTempUnit);
    for (auto& r : kRangeValues)
      EXPECT_EQ(s.computeVar(r.name)->unit, c.unit)
          << r.name << " PV " << c.assignment << " MS " << c.msUnit << " TRJ " << c.deviceTempUnit;
  }
}

// Under PV code 2 the range ends would take TRJ 33; the minimum span still shows MS 36's "mV". MS
// 0 gives an empty unit.
TEST_F(CurrentOutput, MinimumSpanFollowsTheMeasurementUnitWhateverIsOnPv) {
  set("MS_Unit_1", int64_t{36});
  set("TRJ_DeviceTempUnit_1", int64_t{33});
  for (int64_t assignment : {2, 0, 9}) {
    set("DV_PVAssign_1", assignment);
    EXPECT_EQ(s.computeVar("CO_MinSpan_1")->unit, "mV") << assignment;
  }
  set("MS_Unit_1", int64_t{0});
  EXPECT_EQ(s.computeVar("CO_MinSpan_1")->unit, "");
}

TEST_F(CurrentOutput, EachRangeLimitReadsTheAssignmentAnew) {
  // PV 6 is the last case tested: eight reads for each limit, then one for the unit.
  set("DV_PVAssign_1", int64_t{6});
  // Counts only reads of DV_PVAssign_1, made by both limit chains and the unit.
  auto reads = test::filter(s.traceOf("CO_Input20mA_1"), "GetVariable(IDDItemRef(DV_PVAssign_1,0))");
  EXPECT_EQ(reads.size(), 8u + 8u + 1u);
}

TEST_F(CurrentOutput, WriteAccessByOnlineMode) {
  const std::vector<std::string> onlineOnly = {"CO_SimulationMode_1",
                                               "CO_SimulationValue_1",
                                               "CO_TrimValueLo_1",
                                               "CO_TrimValueHi_1",
                                               "CO_EDDOnlyInput04mAMaxValue_1",
                                               "CO_EDDOnlyInput04mAMinValue_1",
                                               "CO_EDDOnlyInput20mAMaxValue_1",
                                               "CO_EDDOnlyInput20mAMinValue_1"};
  const std::vector<std::string> always = {"CO_MeasuringMode_1", "CO_Input04mA_1", "CO_Input20mA_1",
                                           "CO_OutOfRangeAlarm_1", "CO_FailureMode_1"};
  const std::vector<std::string> never = {"CO_OutValue_1", "CO_MinSpan_1"};
  // Each mode is checked on the same host; access is recomputed at each call.
  for (int64_t mode : {0, 1, 2}) {
    set("__QVT__OnlineMode", mode);
    // Captures mode by reference, so each pass checks against the current mode.
    auto check = [&](const std::vector<std::string>& names, bool write) {
      for (auto& n : names) {
        auto v = s.computeVar(n);
        EXPECT_EQ(v->handlingRead, true) << n << " mode " << mode;
        EXPECT_EQ(v->handlingWrite, write) << n << " mode " << mode;
      }
    };
    // Writable only in mode 1; readable in every mode.
    check(onlineOnly, mode == 1);
    check(always, true);
    check(never, false);
  }
}

// All nine pairs are tested: only failure mode 1 unlocks writing, whatever the online mode.
TEST_F(CurrentOutput, FailureCurrentIsWritableOnlyInFailureModeMax) {
  for (int64_t mode : {0, 1, 2})
    for (int64_t failureMode : {0, 1, 2}) {
      set("__QVT__OnlineMode", mode);
      set("CO_FailureMode_1", failureMode);
      auto v = s.computeVar("CO_HiAlarmOutCurrent_1");
      EXPECT_EQ(v->handlingRead, true);
      EXPECT_EQ(v->handlingWrite, failureMode == 1) << "failure mode " << failureMode << " online " << mode;
    }
}

// Codes 0, 33116 and 32868 keep the gate open; offline methods always run before online ones.
TEST_F(CurrentOutput, ActionListsInRunOrderWhileTheGateIsOpen) {
  using L = std::vector<std::string>;
  for (int64_t udl : {0, 33116, 32868}) {
    set("STD_UDLOperationCode_1", udl);
    auto lo = s.computeVar("CO_Input04mA_1");
    EXPECT_EQ(test::methods(lo->preEdit), (L{"pre_edit_CO_Input04mA_1_offline", "pre_edit_CO_Input04mA_1_online"}));
    EXPECT_EQ(test::methods(lo->postEdit), (L{"post_edit_CO_Input04mA_1_offline", "post_edit_CO_Input04mA_1_online"}));
    // Neither range end has a post-write or post-read list.
    EXPECT_EQ(test::methods(lo->postWrite), std::nullopt);
    EXPECT_EQ(test::methods(lo->postRead), std::nullopt);

    auto hi = s.computeVar("CO_Input20mA_1");
    EXPECT_EQ(test::methods(hi->preEdit), (L{"pre_edit_CO_Input20mA_1_offline", "pre_edit_CO_Input20mA_1_online"}));
    EXPECT_EQ(test::methods(hi->postEdit), (L{"post_edit_CO_Input20mA_1_offline", "post_edit_CO_Input20mA_1_online"}));
    EXPECT_EQ(test::methods(hi->postWrite), std::nullopt);

    auto out = s.computeVar("CO_OutValue_1");
    EXPECT_EQ(test::methods(out->postRead), (L{"post_read_CO_OutValue_1"}));
    EXPECT_EQ(test::methods(out->preEdit), std::nullopt);
  }
}

// 33426 gives empty lists. Setting 33462 on the same host opens them again, so the gate is
// evaluated at each call.
TEST_F(CurrentOutput, ClosedGateSetsEmptyListsAndOpensAgain) {
  set("STD_UDLOperationCode_1", int64_t{33426});
  auto lo = s.computeVar("CO_Input04mA_1");
  auto hi = s.computeVar("CO_Input20mA_1");
  auto out = s.computeVar("CO_OutValue_1");
  // Pointers to the optional lists, so each one is checked for being present and empty.
  for (auto* list : {&lo->preEdit, &lo->postEdit, &hi->preEdit, &hi->postEdit, &out->postRead})
    EXPECT_EQ(test::methods(*list), std::vector<std::string>{});

  set("STD_UDLOperationCode_1", int64_t{33462});
  EXPECT_EQ(test::methods(s.computeVar("CO_Input04mA_1")->postEdit)->size(), 2u);
  EXPECT_EQ(test::methods(s.computeVar("CO_OutValue_1")->postRead)->size(), 1u);
}

// None of these has any list, including the bound variable.
TEST_F(CurrentOutput, OnlyTheRangeValuesAndTheOutputCurrentHaveActionLists) {
  for (auto n : {"CO_MeasuringMode_1", "CO_SimulationMode_1", "CO_SimulationValue_1", "CO_TrimValueHi_1",
                 "CO_TrimValueLo_1", "CO_HiAlarmOutCurrent_1", "CO_OutOfRangeAlarm_1", "CO_FailureMode_1",
                 "CO_MinSpan_1", "CO_EDDOnlyInput04mAMaxValue_1"}) {
    auto v = s.computeVar(n);
    EXPECT_TRUE(!v->preEdit && !v->postEdit && !v->postRead && !v->postWrite) << n;
  }
}

// The fixed limits are widened by 0.001 like the range ends. The bound variables keep ±1E20
// unwidened.
TEST_F(CurrentOutput, FixedLimitsAreWidenedAndTheBoundsKeepTheirHugeLimits) {
  struct Case {
    std::string name;
    double min, max;
  };
  for (auto& c : std::vector<Case>{{"CO_SimulationValue_1", 3.58 - 0.001, 23.0 + 0.001},
                                   {"CO_TrimValueHi_1", 19.85 - 0.001, 20.15 + 0.001},
                                   {"CO_TrimValueLo_1", 3.85 - 0.001, 4.15 + 0.001},
                                   {"CO_HiAlarmOutCurrent_1", 21.5 - 0.001, 23.0 + 0.001},
                                   {"CO_EDDOnlyInput04mAMaxValue_1", -1E20, 1E20},
                                   {"CO_EDDOnlyInput20mAMinValue_1", -1E20, 1E20}}) {
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(*td.minValue, Variant::r8(c.min)) << c.name;
    EXPECT_EQ(*td.maxValue, Variant::r8(c.max)) << c.name;
  }
  // Each of these lacks at least that one limit.
  EXPECT_FALSE(test::td(*s.computeVar("CO_OutValue_1")).minValue);
  EXPECT_FALSE(test::td(*s.computeVar("CO_MinSpan_1")).maxValue);
}

// Units from the current output are stored fixed as "mA".
TEST_F(CurrentOutput, FixedUnitsAndTheBoundsWithoutUnit) {
  for (auto n :
       {"CO_OutValue_1", "CO_SimulationValue_1", "CO_TrimValueHi_1", "CO_TrimValueLo_1", "CO_HiAlarmOutCurrent_1"})
    EXPECT_EQ(s.computeVar(n)->unit, "mA") << n;
  // These have no unit at all (nullopt), not an empty string.
  for (auto n : {"CO_EDDOnlyInput04mAMaxValue_1", "CO_EDDOnlyInput20mAMinValue_1", "CO_FailureMode_1"})
    EXPECT_EQ(s.computeVar(n)->unit, std::nullopt) << n;
}

// 33106 is above the int16 maximum of 32767, so the codes are held as int32 even though the size
// is 2 bytes.
TEST_F(CurrentOutput, TwoByteEnumerationsCarryCodesAbove32767) {
  struct Case {
    std::string name;
    int16_t size;
    int32_t upper;
    std::vector<int32_t> values;
  };
  // Entries keep their stored order, not sorted: 8, 4, 1. Each upper bound is the largest code.
  for (auto& c : std::vector<Case>{{"CO_MeasuringMode_1", 2, 33106, {33106, 32942}},
                                   {"CO_SimulationMode_1", 2, 33006, {33004, 33006}},
                                   {"CO_OutOfRangeAlarm_1", 1, 8, {8, 4, 1}},
                                   {"CO_FailureMode_1", 1, 1, {0, 1}}}) {
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(td.size, c.size) << c.name;
    EXPECT_EQ(td.enumUpperBound, c.upper) << c.name;
    std::vector<int32_t> values;
    for (auto& [value, entry] : td.entries) {
      values.push_back(value);
      // No entry carries help text.
      EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*entry).help, "") << c.name << " " << value;
    }
    EXPECT_EQ(values, c.values) << c.name;
  }
  auto& mm = test::td(*s.computeVar("CO_MeasuringMode_1"));
  EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*mm.entries[1].second).description, "Inverse|de|Invertiert");
  auto& alarm = test::td(*s.computeVar("CO_OutOfRangeAlarm_1"));
  EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*alarm.entries[1].second).description,
            "Maintenance required (M)|de|Wartungsbedarf (M)");
}

TEST_F(CurrentOutput, FormatsOfReadOnlyAndWritableValues) {
  auto& out = test::td(*s.computeVar("CO_OutValue_1"));
  EXPECT_EQ(out.displayFormat, ".2f");
  EXPECT_EQ(out.editFormat, "%G");
  auto& trim = test::td(*s.computeVar("CO_TrimValueLo_1"));
  EXPECT_EQ(trim.displayFormat, ".3f");
  EXPECT_EQ(trim.editFormat, ".3f");
  // No size is stored for this real value.
  EXPECT_EQ(trim.size, std::nullopt);
}

TEST_F(CurrentOutput, TextsAsStored) {
  auto out = s.computeVar("CO_OutValue_1");
  // The trailing spaces in both languages are kept.
  EXPECT_EQ(out->label, "Output current |de|Ausgangsstrom ");
  EXPECT_EQ(out->flags->flags.at(hm::VariableClass::Dynamic), true);
  EXPECT_EQ(s.computeVar("CO_TrimValueLo_1")->help,
            "Setting of the correction value for the current output at the lower range value 4  mA.|de|Einstellen "
            "des Korrekturwerts für den Stromausgang am Messbereichsanfang bei 4 mA.");
  auto span = s.computeVar("CO_MinSpan_1");
  // Without a stored label, the name without its "_1" suffix is used, and there is no help.
  EXPECT_EQ(span->label, "CO_MinSpan");
  EXPECT_EQ(span->help, std::nullopt);
  auto bound = s.computeVar("CO_EDDOnlyInput20mAMaxValue_1");
  EXPECT_EQ(bound->label, "EDDOnlyInput20mAMaxValue");
  EXPECT_EQ(bound->help, std::nullopt);
  // The bound variables carry the Local class.
  EXPECT_EQ(bound->flags->flags.at(hm::VariableClass::Local), true);
}

}  // namespace
