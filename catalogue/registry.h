#pragma once
// Where each item's procedures come from: every subsystem hands its definitions to the
// registry, which the dispatchers search by name.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/engine.h"

namespace cat {

struct CommandDef {
  std::string name;
  std::function<void(const Ctx&, hm::IHartCommand&)> attrs;
};
struct MenuDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDMenu&)> attrs;
};
using MethodBody = std::function<void(const Ctx&, std::string& name, hm::ItemPtr& obj, bool& inAbort)>;
struct MethodDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDMethod&)> attrs;
  MethodBody body;
};
struct RelationDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDRefreshRelation&)> attrs;
};
struct ArrayDef {
  std::string name;
  std::function<void(const Ctx&, hm::IDDItemArray&)> attrs;
};

struct Registry {
  std::vector<eng::VarDef> variables;
  std::vector<CommandDef> commands;
  std::vector<MenuDef> menus;
  std::vector<MethodDef> methods;
  std::vector<RelationDef> relations;
  std::vector<ArrayDef> arrays;

  std::unordered_map<std::string, const eng::VarDef*> varByName;
  std::unordered_map<std::string, const CommandDef*> cmdByName;
  std::unordered_map<std::string, const MenuDef*> menuByName;
  std::unordered_map<std::string, const MethodDef*> methodByName;
  std::unordered_map<std::string, const RelationDef*> relationByName;
  std::unordered_map<std::string, const ArrayDef*> arrayByName;
};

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
std::vector<cat::MethodDef> methods();
// tables/
std::vector<eng::VarDef> commonTableVariables();
std::vector<eng::VarDef> deviceTypeTableVariables();
std::vector<cat::ArrayDef> deviceTypeArrays();
}  // namespace defs
