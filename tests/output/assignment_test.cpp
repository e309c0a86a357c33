// Device-variable selectors, the four dynamic values and the damping.
#include "tests/support.h"

namespace {

using hm::Variant;

// Shared by the selector tests. Its order is also the order in which the unit tests expect the
// selectors to be written.
const std::vector<std::string> kSelectors = {"DV_PVAssign_1",  "DV_SVAssign_1",  "DV_TVAssign_1",  "DV_QVAssign_1",
                                             "DV_BurstVar0_1", "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"};

// Which device variables are offered depends only on the two sensor types.
TEST(DeviceVariableSelectors, OfferTheDeviceVariablesWhoseSensorsArePresent) {
  // An empty optional leaves that sensor type unset in the host.
  struct Case {
    const char* what;
    std::optional<int64_t> sensor1, sensor2;
    std::vector<int32_t> values;
  };
  // Code 2 is offered in every case. Sensor 1 alone adds 0, sensor 2 alone adds 1, and all eight
  // appear when both are present or neither has been read.
  const std::vector<Case> cases = {
      {"no sensor at all", 251, 251, {2}},
      {"sensor 2 only", 251, 3, {1, 2}},
      {"sensor 1 only", 133, 251, {0, 2}},
      {"both sensors", 12, 133, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"types not yet read", std::nullopt, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (auto& c : cases) {
    // A fresh host per case: offers stored by an earlier call stay in the descriptor.
    test::Loaded s;
    // Sets a type only when the case gives one, so the last case reads none.
    if (c.sensor1) s.host.set("ST_SensorType_1", Variant::integer(*c.sensor1));
    if (c.sensor2) s.host.set("ST_SensorType_2", Variant::integer(*c.sensor2));
    for (auto& name : kSelectors) {
      auto v = s.computeVar(name);
      EXPECT_EQ(test::offered(*v), c.values) << name << ": " << c.what;
      // The upper bound stays 26 however few entries are offered.
      EXPECT_EQ(test::td(*v).enumUpperBound, 26) << name << ": " << c.what;
      // Every selector is writable, whatever is offered.
      EXPECT_EQ(v->handlingWrite, true) << name;
    }
  }
}

// With sensor 1 at 251, the second sensor is still read for the entries that depend on both.
TEST(DeviceVariableSelectors, CombinedQuantitiesReadBothSensorTypesEvenWhenTheFirstIsMissing) {
  test::Loaded s;
  s.host.set("ST_SensorType_1", Variant::integer(251));
  auto trace = s.traceOf("DV_SVAssign_1");
  // Entry 0 reads sensor 1, entry 1 sensor 2, entries 3 to 7 both.
  EXPECT_EQ(test::filter(trace, "GetVariable(IDDItemRef(ST_SensorType_1,0))").size(), 6u);
  EXPECT_EQ(test::filter(trace, "GetVariable(IDDItemRef(ST_SensorType_2,0))").size(), 6u);
}

// The stored text holds both languages, joined by "|de|".
TEST(DeviceVariableSelectors, EntryTextsAsStored) {
  test::Loaded s;
  auto& td = test::td(*s.computeVar("DV_BurstVar3_1"));
  ASSERT_EQ(td.entries.size(), 8u);
  // A reference dynamic_cast throws if the entry is not an EnumEntry, which fails the test.
  auto& temp = dynamic_cast<th::EnumEntry&>(*td.entries[2].second);
  EXPECT_EQ(temp.description, "Device temperature|de|Gerätetemperatur");
  EXPECT_EQ(temp.help, "");
  EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*td.entries[5].second).description,
            "Sensor 1 (Backup Sensor 2)|de|Sensor 1 (Backup Sensor 2)");
}

// Code 33426 closes the gate. An absent code, 0, 33116 and 33462 all leave it open.
TEST(DeviceVariableSelectors, OnlyThePvAssignmentHasGatedActionLists) {
  using L = std::vector<std::string>;
  struct Case {
    std::optional<int64_t> udl;
    bool open;
  };
  // One fresh host per case, so a closed gate cannot carry over into an open case.
  for (auto& c : std::vector<Case>{{std::nullopt, true}, {0, true}, {33116, true}, {33426, false}, {33462, true}}) {
    test::Loaded s;
    if (c.udl) s.host.set("STD_UDLOperationCode_1", Variant::integer(*c.udl));
    auto pv = s.computeVar("DV_PVAssign_1");
    // A closed gate gives an empty list, not a missing one; methods returns nullopt only when no
    // list exists.
    EXPECT_EQ(test::methods(pv->postEdit), c.open ? L{"post_edit_DV_PVAssign_1_offline"} : L{}) << c.udl.value_or(-1);
    EXPECT_EQ(test::methods(pv->postWrite), c.open ? L{"post_edit_DV_PVAssign_1_online"} : L{}) << c.udl.value_or(-1);
    // PV has no pre-edit or post-read list whether the gate is open or not.
    EXPECT_EQ(test::methods(pv->preEdit), std::nullopt);
    EXPECT_EQ(test::methods(pv->postRead), std::nullopt);
    for (auto& name : kSelectors) {
      if (name == "DV_PVAssign_1") continue;
      auto v = s.computeVar(name);
      // The other seven selectors have no action list of any kind.
      EXPECT_TRUE(!v->preEdit && !v->postEdit && !v->postRead && !v->postWrite) << name;
    }
  }
}

// Pairs a dynamic value with the selector whose code picks its unit.
struct Value {
  std::string name, assignment;
};
const std::vector<Value> kValues = {{"DV_PVValue_1", "DV_PVAssign_1"},
                                    {"DV_SVValue_1", "DV_SVAssign_1"},
                                    {"DV_TVValue_1", "DV_TVAssign_1"},
                                    {"DV_QVValue_1", "DV_QVAssign_1"}};

// Code 2 takes its unit from TRJ_DeviceTempUnit_1 and codes 0, 1 and 3 to 7 from MS_Unit_1. Codes
// 8 and -1, or MS 0, give an empty unit.
TEST(DynamicValues, ShowTheUnitOfTheDeviceVariableTheirAssignmentNames) {
  struct Case {
    int64_t assignment, msUnit, deviceTempUnit;
    std::string unit;
  };
  const std::vector<Case> cases = {
      {2, 32, 33, "°F"},  {2, 37, 35, "K"},  {2, 32, 36, ""},   {2, 32, 37, ""},   {0, 37, 33, "Ohm"},
      {1, 32, 33, "°C"},  {3, 35, 32, "K"},  {4, 36, 32, "mV"}, {4, 34, 32, "°R"}, {5, 33, 32, "°F"},
      {6, 37, 32, "Ohm"}, {7, 36, 32, "mV"}, {7, 0, 32, ""},    {8, 32, 32, ""},   {-1, 32, 32, ""},
  };
  // One host for all cases: the unit is recomputed from the current values at each call.
  test::Loaded s;
  for (auto& c : cases) {
    s.host.set("MS_Unit_1", Variant::integer(c.msUnit));
    s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(c.deviceTempUnit));
    for (auto& v : kValues) {
      // All four values get the same code, so each must give the same unit.
      s.host.set(v.assignment, Variant::integer(c.assignment));
      EXPECT_EQ(s.computeVar(v.name)->unit, c.unit)
          << v.name << " assigned " << c.assignment << " MS " << c.msUnit << " TRJ " << c.deviceTempUnit;
    }
  }
}

// Each value holds a different code, which catches a value reading another's selector.
TEST(DynamicValues, EachValueReadsItsOwnAssignment) {
  test::Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(37));
  s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(33));
  // With MS 37 and TRJ 33, code 2 gives "°F", codes 0 and 4 give "Ohm" and code 9 gives nothing.
  const std::vector<std::pair<int64_t, std::string>> assigned = {{2, "°F"}, {0, "Ohm"}, {9, ""}, {4, "Ohm"}};
  for (size_t i = 0; i < kValues.size(); ++i) s.host.set(kValues[i].assignment, Variant::integer(assigned[i].first));
  for (size_t i = 0; i < kValues.size(); ++i) EXPECT_EQ(s.computeVar(kValues[i].name)->unit, assigned[i].second);
}

// The assignment is read once and only the unit source of the assigned device variable after it;
// the same text could come from extra or misplaced reads, so the reads themselves are checked.
TEST(DynamicValues, ReadTheAssignmentOnceThenOnlyTheUnitItNames) {
  using Reads = std::vector<std::string>;
  // after lists the unit source read after the assignment; it is empty when no unit applies.
  struct Case {
    int64_t assignment;
    Reads after;  // reads that follow the one of the assignment
  };
  // Code 2 reads the device temperature unit and codes 0, 4, 6 and 7 read MS_Unit_1. Codes 8 and
  // -1 read nothing more.
  const std::vector<Case> cases = {
      {2, {"TRJ_DeviceTempUnit_1"}},
      {0, {"MS_Unit_1"}},
      {4, {"MS_Unit_1"}},
      {6, {"MS_Unit_1"}},
      {7, {"MS_Unit_1"}},
      {8, {}},
      {-1, {}},
  };
  test::Loaded s;
  s.host.set("MS_Unit_1", Variant::integer(32));
  s.host.set("TRJ_DeviceTempUnit_1", Variant::integer(33));
  // Takes the name between "IDDItemRef(" (11 characters) and the next comma. For example,
  // "IDDKernel.GetVariable(IDDItemRef(MS_Unit_1,0))" gives "MS_Unit_1".
  auto readNames = [](const std::vector<std::string>& trace) {
    Reads out;
    for (auto& l : test::filter(trace, "IDDKernel.GetVariable(IDDItemRef(")) {
      auto from = l.find("IDDItemRef(") + 11;
      out.push_back(l.substr(from, l.find(',', from) - from));
    }
    return out;
  };
  for (auto& c : cases)
    for (auto& v : kValues) {
      s.host.set(v.assignment, Variant::integer(c.assignment));
      // The assignment is always the first read.
      Reads expected{v.assignment};
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      EXPECT_EQ(readNames(s.traceOf(v.name)), expected) << v.name << " assigned " << c.assignment;
    }
  // The range values choose their unit the same way, after the two limit chains: each chain
  // reads the assignment anew per case tested (3, 7, 5, 2, 4, 0, 1, 6) and stops at the first equal one.
  const std::vector<int64_t> chain = {3, 7, 5, 2, 4, 0, 1, 6};
  for (auto& c : cases) {
    s.host.set("DV_PVAssign_1", Variant::integer(c.assignment));
    for (std::string end : {"04", "20"}) {
      const std::string range = "CO_Input" + end + "mA_1";
      Reads expected;
      for (std::string bound : {"Min", "Max"}) {
        // Code 2 reads the assignment for 3, 7, 5 and 2, then the bound variable. Codes outside
        // the chain, such as 8, read it eight times and reach no bound.
        for (auto code : chain) {
          expected.push_back("DV_PVAssign_1");
          if (code == c.assignment) {
            expected.push_back("CO_EDDOnlyInput" + end + "mA" + bound + "Value_1");
            break;
          }
        }
      }
      // One more assignment read chooses the unit, followed by its source.
      expected.push_back("DV_PVAssign_1");
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      expected.push_back("STD_UDLOperationCode_1");  // pre-edit list
      expected.push_back("STD_UDLOperationCode_1");  // post-edit list
      EXPECT_EQ(readNames(s.traceOf(range)), expected) << range << " assigned " << c.assignment;
    }
  }
}

TEST(DynamicValues, AreReadOnlyDynamicFloatsWithoutLimits) {
  test::Loaded s;
  // Online mode 1 is set, and the values still come out read-only.
  s.host.set("__QVT__OnlineMode", Variant::integer(1));
  for (auto& v : kValues) {
    auto var = s.computeVar(v.name);
    auto& td = test::td(*var);
    EXPECT_EQ(var->handlingRead, true) << v.name;
    EXPECT_EQ(var->handlingWrite, false) << v.name;
    // at throws if the Dynamic flag is absent, so the flag must be present and true.
    EXPECT_EQ(var->flags->flags.at(hm::VariableClass::Dynamic), true) << v.name;
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Float)) << v.name;
    EXPECT_EQ(td.displayFormat, ".2f") << v.name;
    EXPECT_EQ(td.editFormat, "%G") << v.name;
    // Neither limit is set.
    EXPECT_FALSE(td.minValue || td.maxValue) << v.name;
  }
  EXPECT_EQ(s.computeVar("DV_PVValue_1")->help,
            "Indication of  the primary HART variable (PV).|de|Anzeige des ersten HART-Werts");
}

TEST(PvDamping, IsWritableInSecondsFrom0To120) {
  test::Loaded s;
  auto v = s.computeVar("DV_PVDamping_1");
  auto& td = test::td(*v);
  EXPECT_EQ(v->handlingWrite, true);
  EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Unsigned));
  EXPECT_EQ(td.size, 1);
  // The limits are unsigned in type, yet stored as i2 values.
  EXPECT_EQ(*td.minValue, Variant::i2(0));  // integer limits stand as declared
  EXPECT_EQ(*td.maxValue, Variant::i2(120));
  EXPECT_EQ(td.editFormat, "%G");
  EXPECT_EQ(v->unit, "s");
  // Label texts are compared verbatim, both languages included.
  EXPECT_EQ(v->label, "Damping|de|Dämpfung");
}

TEST(DeviceVariableSelectors, HelpTextsAsStored) {
  test::Loaded s;
  // Compared verbatim, so any change to spacing or punctuation in the stored text fails.
  EXPECT_EQ(s.computeVar("DV_PVAssign_1")->help,
            "Allocation of a measuring variable to the primary HART variable (PV).|de|Zuordnung einer Messgröße zum "
            "ersten HART- Wert (PV).");
  EXPECT_EQ(s.computeVar("DV_QVAssign_1")->help,
            "Allocation of a measuring variable to the fourth HART variable (QV).|de|Zuordnung einer Messgröße zum "
            "vierten HART-Wert (QV)");
  // The German label part need not translate the English one; both are stored as is.
  auto burst = s.computeVar("DV_BurstVar1_1");
  EXPECT_EQ(burst->label, "Burst variable slot 1|de|Burst variable 1");
  EXPECT_EQ(burst->help, "Allocation of a measuring variable to slot 1.|de|Zuordnung einer Messgröße zum Slot 1.");
}

}  // namespace
