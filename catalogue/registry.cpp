#include "catalogue/registry.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/names.h"

namespace cat {

namespace {

template <class Def, size_t N>
void index(const std::vector<Def>& defs, const std::array<std::string_view, N>& names,
           std::unordered_map<std::string, const Def*>& out, const char* kind) {
  for (auto& d : defs) {
    if (std::find(names.begin(), names.end(), d.name) == names.end())
      throw std::logic_error(std::string("definition of an unknown ") + kind + ": " + d.name);
    if (!out.emplace(d.name, &d).second) throw std::logic_error(std::string(kind) + " defined twice: " + d.name);
  }
}

template <class Def>
void append(std::vector<Def>& to, std::vector<Def> from) {
  std::move(from.begin(), from.end(), std::back_inserter(to));
}

Registry build() {
  Registry r;
  for (auto provider : {defs::hostVariables,
                        defs::sensorTypeVariables,
                        defs::sensorConnectionVariables,
                        defs::sensorLimitVariables,
                        defs::sensorCoefficientVariables,
                        defs::measuredValueVariables,
                        defs::measurementSettingVariables,
                        defs::diagnosticSettingVariables,
                        defs::diagnosticListVariables,
                        defs::currentOutputVariables,
                        defs::assignmentVariables,
                        defs::deviceVariableLimitVariables,
                        defs::identificationVariables,
                        defs::displayVariables,
                        defs::hartOutputVariables,
                        defs::indexVariables,
                        defs::universalVariables,
                        defs::smallTableVariables,
                        defs::shadowVariables,
                        defs::commonTableVariables,
                        defs::deviceTypeTableVariables})
    append(r.variables, provider());
  append(r.commands, defs::commands());
  append(r.menus, defs::menus());
  append(r.methods, defs::methods());
  append(r.relations, defs::refreshRelations());
  append(r.arrays, defs::indexArrays());
  append(r.arrays, defs::deviceTypeArrays());
  index(r.variables, kVariableNames, r.varByName, "variable");
  index(r.commands, kCommandNames, r.cmdByName, "command");
  index(r.menus, kMenuNames, r.menuByName, "menu");
  index(r.methods, kMethodNames, r.methodByName, "method");
  index(r.relations, kRelationNames, r.relationByName, "refresh relation");
  index(r.arrays, kArrayNames, r.arrayByName, "item array");
  return r;
}

}  // namespace

const Registry& registry() {
  static const Registry r = build();
  return r;
}

}  // namespace cat
