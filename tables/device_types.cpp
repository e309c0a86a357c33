// The device-type tables as variables, and the item array that names them by manufacturer code.
#include "tables/device_types.h"

#include <algorithm>

#include "catalogue/registry.h"

namespace {

using namespace eng;

// Every table is built the same way: class Local alone, a one-byte enumeration bounded by its
// largest value, every entry with its help (empty where it has none).
VarDef tableVariable(const tables::DeviceTypeTable& t) {
  Enumeration e;
  e.entries.reserve(t.rows.size());
  for (auto& r : t.rows) {
    e.upperBound = std::max(e.upperBound, r.value);
    e.entries.push_back({r.value, r.description, std::nullopt, r.help, {}});
  }
  VarDef d{t.name, false, {}, true};
  d.steps = {step::Class{{hm::VariableClass::Local}}, step::Type{hm::VariableType::Enumerated, 1},
             step::Enum{std::move(e)}};
  return d;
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
  forEachTable([&](const tables::DeviceTypeTable& t) { out.push_back(tableVariable(t)); });
  return out;
}

std::vector<cat::ArrayDef> deviceTypeArrays() { return {{"device_types", deviceTypesAttrs}}; }

}  // namespace defs
