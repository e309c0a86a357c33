// The HART common tables that travel with the device description.
#include "catalogue/registry.h"
#include "tables/common_table.h"

namespace tables {

eng::VarDef tableVariable(const Table& t) {
  using namespace eng::step;
  eng::VarDef d{t.name, false, {}};
  d.steps.reserve(3 + t.readOnly);
  d.descriptorEachWrite = true;
  const Class local{{hm::VariableClass::Local}};
  if (t.classFirst) d.steps.push_back(local);
  if (t.readOnly) d.steps.push_back(Handling{eng::readOnly()});
  d.steps.push_back(Type{hm::VariableType::Enumerated, t.size});
  d.steps.push_back(Enum{t.upperBound, t.rows});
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
