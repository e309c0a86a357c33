// The device-type tables as variables, and the item array that names them by manufacturer code.
#include "tables/device_types.h"

#include "catalogue/registry.h"

namespace {

using namespace eng;

// A common table like the others: class Local first, one byte, bounded by its largest value, the
// last (the rows ascend).
VarDef tableVariable(const tables::DeviceTypeTable& t) {
  return tables::tableVariable({t.name, 1, t.rows.back().value, false, true, t.rows});
}

template <class F>
void forEachTable(F f) {
  for (auto group : {tables::deviceTypeTablesTo77(), tables::deviceTypeTablesFrom78()})
    for (auto& t : group) f(t);
}

void deviceTypesAttrs(const cat::Ctx& c, hm::IDDItemArray& obj) {
  obj.put_Label("Device Types");
  obj.put_Help("An array containing all the model code variables for all devices");
  obj.putref_Elements(c.factory.NewArrayElementList());
  forEachTable([&](const tables::DeviceTypeTable& t) { eng::AppendArrayElement(c, obj, t.manufacturer, t.name); });
}

}  // namespace

namespace defs {

std::vector<eng::VarDef> deviceTypeTableVariables() {
  std::vector<eng::VarDef> out;
  out.reserve(tables::deviceTypeTablesTo77().size() + tables::deviceTypeTablesFrom78().size());
  forEachTable([&](const tables::DeviceTypeTable& t) { out.push_back(tableVariable(t)); });
  return out;
}

std::vector<cat::ArrayDef> deviceTypeArrays() { return {{"device_types", deviceTypesAttrs}}; }

}  // namespace defs
