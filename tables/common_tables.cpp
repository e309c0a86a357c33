// The HART common tables that travel with the device description.
#include "catalogue/registry.h"
#include "tables/common_table.h"

namespace tables {

// Steps come out as Handling (only when readOnly), then Type with the table's size, then Enum
// bounded by upperBound over the rows; classFirst puts the Local class step at the very front
// instead of after Enum.
eng::VarDef tableVariable(const Table& t) {
  using namespace eng::step;
  std::vector<eng::Step> s;
  s.reserve(4);
  const Class local{hm::VariableClass::Local};
  if (t.classFirst) s.push_back(local);
  if (t.readOnly) s.push_back(Handling{eng::readOnly()});
  s.push_back(Type{hm::VariableType::Enumerated, t.size});
  s.push_back(Enum{t.upperBound, t.rows});
  if (!t.classFirst) s.push_back(local);
  return {t.name, false, std::move(s), true};
}

}  // namespace tables

namespace defs {
std::vector<eng::VarDef> commonTableVariables() {
  std::vector<eng::VarDef> out;
  // Units, then company, then further tables; entries are moved out of what each group() returns.
  for (auto group : {tables::unitsVariables, tables::companyVariables, tables::furtherTableVariables})
    for (auto& d : group()) out.push_back(std::move(d));
  return out;
}
}  // namespace defs
