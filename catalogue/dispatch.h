#pragma once
// Name dispatch: every Compute and Execute call finds its item by exact, case-sensitive name
// among the items of its kind. A name that matches nothing leaves the object as it came.
#include <string>

#include "catalogue/context.h"

namespace cat {

void DispatchVarAttrs(const Ctx& c, const std::string& name, hm::VariablePtr& obj);
bool DispatchVarValidity(const Ctx& c, const std::string& name, hm::VariablePtr& obj);
void DispatchCmdAttrs(const Ctx& c, const std::string& name, hm::CommandPtr& obj);
void DispatchMenuAttrs(const Ctx& c, const std::string& name, hm::MenuPtr& obj);
void DispatchMethodAttrs(const Ctx& c, const std::string& name, hm::MethodPtr& obj);
bool DispatchMethodValidity(const Ctx& c, const std::string& name, hm::MethodPtr& obj);
void DispatchMethodBody(const Ctx& c, std::string& name, hm::ItemPtr& obj, bool& inAbort);
void DispatchRefreshSpecifier(const Ctx& c, const std::string& name, hm::RefreshRelationPtr& obj);
void DispatchArrayAttrs(const Ctx& c, const std::string& name, hm::ItemArrayPtr& obj);

// The builders behind the Init members.
void BuildVariables(const Ctx& c);
void BuildCommands(const Ctx& c, const hm::ReferenceListPtr& commandList);
void BuildMenus(const Ctx& c);
void BuildMethods(const Ctx& c);
void BuildRelations(const Ctx& c, const hm::ReferenceListPtr& relationList);
void BuildArrays(const Ctx& c);

}  // namespace cat
