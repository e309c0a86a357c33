#pragma once
// Where each item's procedures come from: every subsystem hands its definitions to the
// registry, which the dispatchers look up by name.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/engine.h"
#include "catalogue/names.h"

namespace cat {

struct CommandDef {
  eng::Text name;
  // One routine serves every command, handed the command's own table.
  void (*attrs)(const Ctx&, hm::IHartCommand&, const void* data) = nullptr;
  const void* data = nullptr;
};
struct MenuDef {
  std::string_view name;  // in static storage
  // One routine serves every menu, handed the menu's own definition.
  void (*attrs)(const Ctx&, hm::IDDMenu&, const void* data) = nullptr;
  const void* data = nullptr;
};
using MethodBody = void (*)(const Ctx&, std::string& name, hm::ItemPtr& obj, bool& inAbort);
// A method's attributes are data: its label, then either every class flag cleared and its
// family's one set, or its help where it has one.
struct MethodDef {
  eng::Text name;
  eng::Text label;
  std::optional<eng::Text> help;  // only without a class flag
  int32_t classFlag = -1;         // -1: the class flags stay as the host holds them
  MethodBody body = nullptr;
};
void computeMethodAttrs(const Ctx& c, const MethodDef& def, hm::IDDMethod& obj);
struct RelationDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDRefreshRelation&)> attrs;
};
struct ArrayDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDItemArray&)> attrs;
};

struct Registry {
  std::span<const eng::VarDef> variables;  // constant data, laid out ahead of time
  std::span<const CommandDef> commands;    // constant data, laid out ahead of time
  std::vector<MenuDef> menus;
  std::span<const MethodDef> methods;  // constant data
  std::vector<RelationDef> relations;
  std::vector<ArrayDef> arrays;

  // Per kind, the definition of the item at each catalogue position; null where there is none.
  std::array<const eng::VarDef*, kVariableCount> variableAt{};
  std::array<const CommandDef*, kCommandCount> commandAt{};
  std::array<const MenuDef*, kMenuCount> menuAt{};
  std::array<const MethodDef*, kMethodCount> methodAt{};
  std::array<const RelationDef*, kRelationCount> relationAt{};
  std::array<const ArrayDef*, kArrayCount> arrayAt{};

  // The definition an exact name picks among the items of one kind; null when there is none.
  const eng::VarDef* variable(std::string_view name) const { return at(variableAt, kVariableIndex, name); }
  const CommandDef* command(std::string_view name) const { return at(commandAt, kCommandIndex, name); }
  const MenuDef* menu(std::string_view name) const { return at(menuAt, kMenuIndex, name); }
  const MethodDef* method(std::string_view name) const { return at(methodAt, kMethodIndex, name); }
  const RelationDef* relation(std::string_view name) const { return at(relationAt, kRelationIndex, name); }
  const ArrayDef* array(std::string_view name) const { return at(arrayAt, kArrayIndex, name); }

 private:
  template <class Def, size_t N>
  static const Def* at(const std::array<const Def*, N>& defs, const NameIndex& index, std::string_view name) {
    const size_t pos = index.find(name);
    return pos == kNoName ? nullptr : defs[pos];
  }
};

// Puts each definition at its item's catalogue position. Throws std::logic_error when a definition
// names no catalogue item of its kind or names one twice.
template <class Defs, class Def, size_t N>
void placeDefinitions(const Defs& defs, const NameIndex& index, std::array<const Def*, N>& at, const char* kind) {
  for (auto& d : defs) {
    const std::string_view name(d.name);
    const size_t pos = index.find(name);
    if (pos == kNoName)
      throw std::logic_error(std::string("definition of an unknown ") + kind + ": " + std::string(name));
    if (at[pos]) throw std::logic_error(std::string(kind) + " defined twice: " + std::string(name));
    at[pos] = &d;
  }
}

// Built once, then read-only. Throws std::logic_error when a definition names no catalogue
// item of its kind or names one twice.
const Registry& registry();

}  // namespace cat

// The definition providers, one per group of items.
namespace defs {
std::vector<eng::VarDef> hostVariables();
// variables/sensor
std::vector<eng::VarDef> sensorTypeVariables();
std::vector<eng::VarDef> sensorConnectionVariables();
std::vector<eng::VarDef> sensorLimitVariables();
std::vector<eng::VarDef> sensorCoefficientVariables();
std::vector<eng::VarDef> measuredValueVariables();
std::vector<eng::VarDef> measurementSettingVariables();
std::vector<eng::VarDef> diagnosticSettingVariables();
std::vector<eng::VarDef> diagnosticListVariables();
// variables/output
std::vector<eng::VarDef> currentOutputVariables();
std::vector<eng::VarDef> assignmentVariables();
std::vector<eng::VarDef> deviceVariableLimitVariables();
std::vector<eng::VarDef> identificationVariables();
std::vector<eng::VarDef> displayVariables();
std::vector<eng::VarDef> hartOutputVariables();
// protocol/
std::vector<eng::VarDef> indexVariables();
std::vector<eng::VarDef> universalVariables();
std::vector<eng::VarDef> smallTableVariables();
std::vector<cat::CommandDef> commands();
std::vector<cat::ArrayDef> indexArrays();
std::vector<cat::RelationDef> refreshRelations();
// menus/
std::vector<cat::MenuDef> menus();
// methods/
std::vector<eng::VarDef> shadowVariables();
std::span<const cat::MethodDef> methods();
// tables/
std::vector<eng::VarDef> commonTableVariables();
std::vector<eng::VarDef> deviceTypeTableVariables();
std::vector<cat::ArrayDef> deviceTypeArrays();

// The variables that ddgen lays out as constant data, in this order, from these providers.
using VariableProvider = std::vector<eng::VarDef> (*)();
inline constexpr VariableProvider kBuiltInVariableProviders[] = {
    hostVariables,
    sensorTypeVariables,
    sensorConnectionVariables,
    sensorLimitVariables,
    sensorCoefficientVariables,
    measuredValueVariables,
    measurementSettingVariables,
    diagnosticSettingVariables,
    diagnosticListVariables,
    currentOutputVariables,
    assignmentVariables,
    deviceVariableLimitVariables,
    identificationVariables,
    displayVariables,
    hartOutputVariables,
    indexVariables,
    universalVariables,
    smallTableVariables,
    shadowVariables,
    commonTableVariables,
    deviceTypeTableVariables,
};
// Their constant form, and that of the commands (generated/definitions.cpp, written
// by ddgen).
std::span<const eng::VarDef> builtInVariables();
std::span<const cat::CommandDef> builtInCommands();
}  // namespace defs
