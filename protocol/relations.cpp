// Refresh relations: when the watched variable changes, the host reads the others again.
#include "catalogue/registry.h"

namespace defs {

namespace {

// One refresh relation: when the watched variable changes, the host reads every name in update
// again.
struct Relation {
  const char* name;
  const char* watched;
  std::vector<const char*> update;  // in the order the host reads them again
};

// Some relations list their watched variable among the updates as well (Refresh_CalibCounter_1,
// Refresh_ResetDevTempMinMax_1, Refresh_ResetSensorMinMax_1), so its own value is read back too.
// Refresh_UserLevel_1 watches STD_AccessCode_1 but rereads STD_UserLevel_1. Refresh_Unit_1 rereads
// 43 variables, among them the eight DV_Var limit triples.
const std::vector<Relation> kRelations = {
    {"Refresh_CalibCounter_1", "DS_CalibCounterCntrl_1", {"DS_CalibCounter_1", "DS_CalibCounterCntrl_1"}},
    {"Refresh_ENPDeviceTag_1", "STD_ENPDeviceTag_1", {"HO_Tag_1"}},
    {"Refresh_ResetDevTempMinMax_1", "TRJ_ResetDevTempMinMax_1", {"TRJ_ResetDevTempMinMax_1"}},
    {"Refresh_ResetSensorMinMax_1",
     "ST_ResetMinMaxValues_1",
     {"ST_ResetMinMaxValues_1", "ST_SensorMaxIndicator_1", "ST_SensorMaxIndicator_2", "ST_SensorMinIndicator_1",
      "ST_SensorMinIndicator_2"}},
    {"Refresh_SensorTrim1_1",
     "ST_SensorTrim_1",
     {"ST_SensorLowerLimit_1", "ST_SensorTrimMinSpan_1", "ST_SensorUpperLimit_1"}},
    {"Refresh_SensorTrim2_1",
     "ST_SensorTrim_2",
     {"ST_SensorLowerLimit_2", "ST_SensorTrimMinSpan_2", "ST_SensorUpperLimit_2"}},
    {"Refresh_SensorType_1",
     "ST_SensorType_1",
     {"ST_CalVandusenA_1", "ST_CalVandusenB_1", "ST_CalVandusenC_1", "ST_CalVandusenR0_1", "ST_PolyNickelCopperA_1",
      "ST_PolyNickelCopperB_1", "ST_PolyNickelCopperR0_1", "ST_SensorLowerLimit_1", "ST_SensorTrim_1",
      "ST_SensorUpperLimit_1"}},
    {"Refresh_SensorType_2",
     "ST_SensorType_2",
     {"ST_CalVandusenA_2", "ST_CalVandusenB_2", "ST_CalVandusenC_2", "ST_CalVandusenR0_2", "ST_PolyNickelCopperA_2",
      "ST_PolyNickelCopperB_2", "ST_PolyNickelCopperR0_2", "ST_SensorLowerLimit_2", "ST_SensorTrim_2",
      "ST_SensorUpperLimit_2"}},
    {"Refresh_SVAssign_1", "DV_SVAssign_1", {"DV_SVValue_1"}},
    {"Refresh_TVAssign_1", "DV_TVAssign_1", {"DV_TVValue_1"}},
    {"Refresh_Unit_1",
     "MS_Unit_1",
     {"TRJ_DeviceTempUnit_1",  "ST_FixedRjValue_1",     "ST_FixedRjValue_2",      "CO_Input04mA_1",
      "CO_Input20mA_1",        "CO_MinSpan_1",          "ST_SensorLowerLimit_1",  "ST_SensorLowerLimit_2",
      "ST_SensorOffset_1",     "ST_SensorOffset_2",     "ST_SensorTrimHi_1",      "ST_SensorTrimHi_2",
      "ST_SensorTrimLo_1",     "ST_SensorTrimLo_2",     "ST_SensorTrimMinSpan_1", "ST_SensorTrimMinSpan_2",
      "ST_SensorUpperLimit_1", "ST_SensorUpperLimit_2", "MS_ThresholdValue_1",    "DV_Var0_LowerLimit_1",
      "DV_Var0_MinSpan_1",     "DV_Var0_UpperLimit_1",  "DV_Var1_LowerLimit_1",   "DV_Var1_MinSpan_1",
      "DV_Var1_UpperLimit_1",  "DV_Var2_LowerLimit_1",  "DV_Var2_MinSpan_1",      "DV_Var2_UpperLimit_1",
      "DV_Var3_LowerLimit_1",  "DV_Var3_MinSpan_1",     "DV_Var3_UpperLimit_1",   "DV_Var4_LowerLimit_1",
      "DV_Var4_MinSpan_1",     "DV_Var4_UpperLimit_1",  "DV_Var5_LowerLimit_1",   "DV_Var5_MinSpan_1",
      "DV_Var5_UpperLimit_1",  "DV_Var6_LowerLimit_1",  "DV_Var6_MinSpan_1",      "DV_Var6_UpperLimit_1",
      "DV_Var7_LowerLimit_1",  "DV_Var7_MinSpan_1",     "DV_Var7_UpperLimit_1"}},
    {"Refresh_UserLevel_1", "STD_AccessCode_1", {"STD_UserLevel_1"}},
};

// Two new lists on every call; each list is read back from the relation for every entry added.
hm::RelationItemListPtr newList(const cat::Ctx& c) {
  // The new list goes through hm::need before the caller hands it to the relation.
  auto l = c.factory.NewRelationItemList();
  hm::need(l, "new relation item list");
  return l;
}

// The update list comes first, then the watch list, and each is replaced by a fresh list before
// any Add, so a repeated fill does not append to an earlier list. Names go in as variable
// references in the order of r.update, with exactly one watched item.
void fill(const cat::Ctx& c, const Relation& r, hm::IDDRefreshRelation& obj) {
  obj.putref_UpdateItems(newList(c));
  for (auto name : r.update) {
    auto ref = cat::newRef(c, name, hm::ItemKind::Variable);
    hm::need(obj.get_UpdateItems(), "UpdateItems").Add(ref);
  }
  obj.putref_WatchItems(newList(c));
  auto ref = cat::newRef(c, r.watched, hm::ItemKind::Variable);
  hm::need(obj.get_WatchItems(), "WatchItems").Add(ref);
}

}  // namespace

// One definition per relation, in kRelations order. Each routine captures a reference into
// kRelations, a namespace-scope object, so the reference stays valid when the registry calls the
// routine after this function has returned.
std::vector<cat::RelationDef> refreshRelations() {
  std::vector<cat::RelationDef> out;
  out.reserve(kRelations.size());
  for (auto& r : kRelations)
    out.push_back({r.name, [&r](const cat::Ctx& c, hm::IDDRefreshRelation& obj) { fill(c, r, obj); }});
  return out;
}

}  // namespace defs
