/*
 * Builds the one process-wide Registry. It takes the built-in variable, command and method spans
 * as given, and gathers menus, refresh relations and both groups of item arrays into vectors
 * reserved to their catalogue counts. It then records each definition at its catalogue position.
 * registry() builds it on the first call through a function-local static, so later calls only read
 * it.
 */
#include "catalogue/registry.h"

#include <algorithm>
#include <iterator>

namespace cat {

namespace {

template <class Def>
void append(std::vector<Def>& to, std::vector<Def> from) {
  std::move(from.begin(), from.end(), std::back_inserter(to));
}

// Once per process: kept out of registry(), whose every other call is the check of the guard.
[[gnu::cold, gnu::noinline]] Registry build() {
  Registry r;
  r.variables = defs::builtInVariables();
  r.commands = defs::builtInCommands();
  r.menus.reserve(kMenuCount);
  r.methods = defs::methods();
  r.relations.reserve(kRelationCount);
  r.arrays.reserve(kArrayCount);
  append(r.menus, defs::menus());
  append(r.relations, defs::refreshRelations());
  append(r.arrays, defs::indexArrays());
  append(r.arrays, defs::deviceTypeArrays());
  // Placing comes after every append because the position tables keep element addresses, and
  // growing a vector would move them.
  placeDefinitions(r.variables, kVariableIndex, r.variableAt, "variable");
  placeDefinitions(r.commands, kCommandIndex, r.commandAt, "command");
  placeDefinitions(r.menus, kMenuIndex, r.menuAt, "menu");
  placeDefinitions(r.methods, kMethodIndex, r.methodAt, "method");
  placeDefinitions(r.relations, kRelationIndex, r.relationAt, "refresh relation");
  placeDefinitions(r.arrays, kArrayIndex, r.arrayAt, "item array");
  return r;
}

}  // namespace

const Registry& registry() {
  static const Registry r = build();
  return r;
}

}  // namespace cat
