// The shadow variables that method bodies keep between runs.
#include "tests/support.h"

namespace {

using test::Loaded;

// Checks how the loaded program computes the eight shadow variables listed here and the download
// marker. It covers their variable class, access, validity, type descriptors and enumeration
// entries, and checks that computing one twice gives the same trace and JSON.
const std::vector<std::string> kShadows = {"old_MS_UnitLocal_offline",          "old_ST_SensorType_1_Local_offline",
                                           "old_ST_SensorType_2_Local_offline", "old_MS_UnitLocal_online",
                                           "old_ST_SensorType_1_Local_online",  "old_ST_SensorType_2_Local_online",
                                           "old_CO_Input04mA_1_Local_online",   "old_CO_Input20mA_1_Local_online"};

// Only the online shadows other than the unit one are writable; every other shadow is read-only.
// All are Local and have validity written as true, with no help, unit, actions, or min/max.
TEST(Shadows, LocalReadableAndWritableOnlyWhereOnlineEditsStoreThem) {
  Loaded s;
  for (auto& name : kShadows) {
    auto v = s.computeVar(name);
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{hm::VariableClass::Local}) << name;
    bool online = name.find("_online") != std::string::npos && name.find("MS_Unit") == std::string::npos;
    EXPECT_EQ(test::writable(*v), online) << name;
    EXPECT_EQ(test::readOnly(*v), !online) << name;
    EXPECT_TRUE(v->validityWritten && v->validity) << name;
    EXPECT_FALSE(v->help || v->unit || v->preEdit || v->postEdit || v->postRead || v->postWrite) << name;
    auto& td = test::td(*v);
    EXPECT_FALSE(td.minValue || td.maxValue) << name;
  }
}

// Both unit shadows share the label old_MS_UnitLocal and an enumeration bound of 37. They take
// MS_Unit_1's values and descriptions, with empty help.
TEST(Shadows, UnitShadowsOfferTheUnitsOfTheMeasurementUnit) {
  Loaded s;
  auto unit = test::entries(*s.computeVar("MS_Unit_1"));
  for (auto name : {"old_MS_UnitLocal_offline", "old_MS_UnitLocal_online"}) {
    auto v = s.computeVar(name);
    EXPECT_EQ(v->label, "old_MS_UnitLocal");
    EXPECT_EQ(test::td(*v).enumUpperBound, 37);
    auto shadow = test::entries(*v);
    ASSERT_EQ(shadow.size(), unit.size());
    for (size_t i = 0; i < shadow.size(); ++i) {
      EXPECT_EQ(shadow[i].value, unit[i].value);
      EXPECT_EQ(shadow[i].description, unit[i].description);
      EXPECT_EQ(shadow[i].help, "");
    }
  }
}

TEST(Shadows, AskedTwiceWriteTheSameAndStoreEntriesUnderTheirValuesAgain) {
  Loaded s;
  for (auto& name : kShadows) {
    auto first = s.traceOf(name);
    auto second = s.traceOf(name);
    EXPECT_EQ(first, second) << name;
    EXPECT_EQ(test::json(*s.computeVar(name)), test::json(*s.computeVar(name))) << name;
  }
  // Six entries after several requests show that each request stores the entries over the previous
  // ones instead of adding to them.
  EXPECT_EQ(test::entries(*s.computeVar("old_MS_UnitLocal_online")).size(), 6u);
}

// The range shadow's type descriptor is created with type code 0 two trace lines after
// Factory.New. It gets no size and displays as %G.
TEST(Shadows, RangeShadowIsAFreshFloatEachTime) {
  Loaded s;
  auto t = s.traceOf("old_CO_Input20mA_1_Local_online");
  auto type = std::find(t.begin(), t.end(), "Factory.New(IDDTypeDescriptor)");
  ASSERT_NE(type, t.end());
  EXPECT_EQ(*(type + 2), "IDDTypeDescriptor.put_TypeCode(0)");
  EXPECT_TRUE(test::filter(t, "put_Size").empty());
  EXPECT_EQ(test::td(*s.computeVar("old_CO_Input20mA_1_Local_online")).displayFormat, "%G");
}

// loc_valid_for_download writes no validity or handling, so its validity follows what the host
// holds. Each shadow stays valid even when the host holds false. The marker is an unsigned of size
// 1.
TEST(Shadows, DownloadMarkerWritesNeitherValidityNorHandling) {
  Loaded s;
  auto t = s.traceOf("loc_valid_for_download");
  EXPECT_TRUE(test::filter(t, "Validity").empty());
  EXPECT_TRUE(test::filter(t, "Handling").empty());
  EXPECT_EQ(t.front(), "IDDVariable.put_Label(\"loc_valid_for_download\")");
  for (bool held : {false, true}) {
    s.host.find<th::Variable>(hm::ItemKind::Variable, "loc_valid_for_download")->validity = held;
    EXPECT_EQ(s.varValidity("loc_valid_for_download"), held);
  }
  for (auto& name : kShadows) {
    s.host.find<th::Variable>(hm::ItemKind::Variable, name)->validity = false;
    EXPECT_TRUE(s.varValidity(name)) << name;
  }
  auto v = s.computeVar("loc_valid_for_download");
  EXPECT_EQ(test::td(*v).typeCode, static_cast<int32_t>(hm::VariableType::Unsigned));
  EXPECT_EQ(test::td(*v).size, 1);
}

}  // namespace
