// The HART common tables that travel with the device description.
#include "catalogue/registry.h"
#include "tables/common_table.h"

namespace tables {

eng::VarDef tableVariable(const Table& t) {
  using namespace eng::step;
  eng::VarDef d{t.name, false, {}};
  d.steps.reserve(4);
  d.descriptorEachWrite = true;
  eng::Enumeration e{t.upperBound, {}};
  e.entries.reserve(t.rows.size());
  for (auto& r : t.rows) e.entries.push_back({r.code, r.description, std::nullopt, r.help});
  const Class local{{hm::VariableClass::Local}};
  if (t.classFirst) d.steps.push_back(local);
  if (t.readOnly) d.steps.push_back(Handling{eng::readOnly()});
  d.steps.push_back(Type{hm::VariableType::Enumerated, t.size});
  d.steps.push_back(Enum{std::move(e)});
  if (!t.classFirst) d.steps.push_back(local);
  return d;
}

}  // namespace tables

namespace defs {
std::vector<eng::VarDef> commonTableVariables() {
  std::vector<eng::VarDef> out;
  for (auto group : {tables::unitsVariables, tables::companyVariables, tables::furtherTableVariables})
    for (auto& d : group()) out.push_back(std::move(d));
  return out;
}
}  // namespace defs
