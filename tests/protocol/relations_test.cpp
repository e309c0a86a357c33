// Refresh relations through the stand-in host.
#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using hm::ItemKind;
using Names = std::vector<std::string>;

// A ref that is not an ItemRef makes the reference dynamic_cast throw std::bad_cast.
Names names(const hm::RelationItemListPtr& list) {
  Names out;
  for (auto& r : dynamic_cast<th::RelationItemList&>(*list).refs) out.push_back(dynamic_cast<th::ItemRef&>(*r).name);
  return out;
}

TEST(RefreshRelations, EachNamesItsVariablesInOrder) {
  // A relation's name, its update list in exact order, and its single watched variable.
  struct Case {
    std::string name;
    Names update;
    std::string watched;
  };
  Names unit = {"TRJ_DeviceTempUnit_1",  "ST_FixedRjValue_1",     "ST_FixedRjValue_2",      "CO_Input04mA_1",
                "CO_Input20mA_1",        "CO_MinSpan_1",          "ST_SensorLowerLimit_1",  "ST_SensorLowerLimit_2",
                "ST_SensorOffset_1",     "ST_SensorOffset_2",     "ST_SensorTrimHi_1",      "ST_SensorTrimHi_2",
                "ST_SensorTrimLo_1",     "ST_SensorTrimLo_2",     "ST_SensorTrimMinSpan_1", "ST_SensorTrimMinSpan_2",
                "ST_SensorUpperLimit_1", "ST_SensorUpperLimit_2", "MS_ThresholdValue_1"};
  // DV_Var0 through DV_Var7 each add LowerLimit, MinSpan and UpperLimit: 8 × 3 = 24 names after
  // the 19 listed, for 43 in all.
  for (int dv = 0; dv < 8; ++dv)
    for (auto part : {"LowerLimit", "MinSpan", "UpperLimit"})
      unit.push_back("DV_Var" + std::to_string(dv) + "_" + part + "_1");
  // The 10 names that a sensor type change refreshes for sensor suffix n.
  auto sensorType = [](const std::string& n) {
    return Names{"ST_CalVandusenA_" + n,       "ST_CalVandusenB_" + n,      "ST_CalVandusenC_" + n,
                 "ST_CalVandusenR0_" + n,      "ST_PolyNickelCopperA_" + n, "ST_PolyNickelCopperB_" + n,
                 "ST_PolyNickelCopperR0_" + n, "ST_SensorLowerLimit_" + n,  "ST_SensorTrim_" + n,
                 "ST_SensorUpperLimit_" + n};
  };
  const std::vector<Case> cases = {
      {"Refresh_CalibCounter_1", {"DS_CalibCounter_1", "DS_CalibCounterCntrl_1"}, "DS_CalibCounterCntrl_1"},
      {"Refresh_ENPDeviceTag_1", {"HO_Tag_1"}, "STD_ENPDeviceTag_1"},
      {"Refresh_ResetDevTempMinMax_1", {"TRJ_ResetDevTempMinMax_1"}, "TRJ_ResetDevTempMinMax_1"},
      {"Refresh_ResetSensorMinMax_1",
       {"ST_ResetMinMaxValues_1", "ST_SensorMaxIndicator_1", "ST_SensorMaxIndicator_2", "ST_SensorMinIndicator_1",
        "ST_SensorMinIndicator_2"},
       "ST_ResetMinMaxValues_1"},
      {"Refresh_SensorTrim1_1",
       {"ST_SensorLowerLimit_1", "ST_SensorTrimMinSpan_1", "ST_SensorUpperLimit_1"},
       "ST_SensorTrim_1"},
      {"Refresh_SensorTrim2_1",
       {"ST_SensorLowerLimit_2", "ST_SensorTrimMinSpan_2", "ST_SensorUpperLimit_2"},
       "ST_SensorTrim_2"},
      {"Refresh_SensorType_1", sensorType("1"), "ST_SensorType_1"},
      {"Refresh_SensorType_2", sensorType("2"), "ST_SensorType_2"},
      {"Refresh_SVAssign_1", {"DV_SVValue_1"}, "DV_SVAssign_1"},
      {"Refresh_TVAssign_1", {"DV_TVValue_1"}, "DV_TVAssign_1"},
      {"Refresh_Unit_1", unit, "MS_Unit_1"},
      {"Refresh_UserLevel_1", {"STD_UserLevel_1"}, "STD_AccessCode_1"},
  };
  ASSERT_EQ(cases.size(), cat::kRelationNames.size());
  test::Loaded s;
  for (size_t i = 0; i < cases.size(); ++i) {
    auto& c = cases[i];
    EXPECT_EQ(c.name, cat::kRelationNames[i]);
    auto r = s.computeRelation(c.name);
    EXPECT_EQ(names(r->updateItems), c.update) << c.name;
    EXPECT_EQ(names(r->watchItems), Names{c.watched}) << c.name;
    // Every name is a registered variable, referred to as one.
    for (auto& l : {r->updateItems, r->watchItems})
      for (auto& ref : dynamic_cast<th::RelationItemList&>(*l).refs) {
        auto& itemRef = dynamic_cast<th::ItemRef&>(*ref);
        // The reference's kind must equal the kind of a variable, and a variable of that name must
        // be registered.
        EXPECT_EQ(itemRef.kind, static_cast<int>(ItemKind::Variable));
        EXPECT_TRUE(s.host.find<th::Variable>(ItemKind::Variable, itemRef.name)) << itemRef.name;
      }
  }
  EXPECT_EQ(unit.size(), 43u);
}

TEST(RefreshRelations, TwoNewListsOnEveryCall) {
  test::Loaded s;
  s.host.clearTrace();
  auto r = s.computeRelation("Refresh_SensorTrim2_1");
  auto trace = s.host.traceLines();
  // Each list is created and attached before any item goes in. Every item then takes 4 calls: New,
  // Init, get and Add.
  Names expected = {"Factory.New(IDDRelationItemList)", "IDDRefreshRelation.putref_UpdateItems(IDDRelationItemList)"};
  for (auto n : {"ST_SensorLowerLimit_2", "ST_SensorTrimMinSpan_2", "ST_SensorUpperLimit_2"})
    for (auto& l :
         Names{"Factory.New(IDDItemRef)", std::string("IDDItemRef.Init(\"") + n + "\", 0)",
               "IDDRefreshRelation.get_UpdateItems()", std::string("IDDRelationItemList.Add(IDDItemRef(") + n + ",0))"})
      expected.push_back(l);
  for (auto& l : Names{"Factory.New(IDDRelationItemList)", "IDDRefreshRelation.putref_WatchItems(IDDRelationItemList)",
                       "Factory.New(IDDItemRef)", "IDDItemRef.Init(\"ST_SensorTrim_2\", 0)",
                       "IDDRefreshRelation.get_WatchItems()", "IDDRelationItemList.Add(IDDItemRef(ST_SensorTrim_2,0))"})
    expected.push_back(l);
  EXPECT_EQ(trace, expected);

  auto update = r->updateItems, watch = r->watchItems;
  s.host.clearTrace();
  s.computeRelation("Refresh_SensorTrim2_1");
  // The same calls recur on recomputation, and the lists are new objects holding the same names.
  EXPECT_EQ(s.host.traceLines(), expected);
  EXPECT_NE(r->updateItems, update);
  EXPECT_NE(r->watchItems, watch);
  EXPECT_EQ(names(r->updateItems), names(update));
}

TEST(RefreshRelations, CommandLinePrintsTheLists) {
  // Exact output, including the trailing newline.
  EXPECT_EQ(test::ddhost("refresh Refresh_ENPDeviceTag_1"),
            "{\"name\": \"Refresh_ENPDeviceTag_1\", \"update_items\": [\"HO_Tag_1\"], \"watch_items\": "
            "[\"STD_ENPDeviceTag_1\"]}\n");
}

}  // namespace
