/*
 * Links the component's member calls to the catalogue registry and registers its items with the
 * host. Each Dispatch function looks up an item by name within one kind and, when it finds one,
 * writes that item's attributes into the host object it was handed. The Build functions walk the
 * catalogue's name lists and, for each name, make a host object and an item reference and add the
 * object to the component model's items. Commands and refresh relations are also appended to a
 * reference list the caller passes in.
 */
#include "catalogue/dispatch.h"

#include "catalogue/names.h"
#include "catalogue/registry.h"

namespace cat {

using hm::need;

void DispatchVarAttrs(const Ctx& c, const std::string& name, hm::VariablePtr& obj) {
  if (auto d = registry().variable(name)) eng::computeAttrs(c, *d, need(obj, "Obj"));
}

bool DispatchVarValidity(const Ctx& c, const std::string& name, hm::VariablePtr& obj) {
  // The validity is read back from the host object even when no variable matches, so an unknown
  // name answers whatever the object already held.
  if (auto d = registry().variable(name)) eng::computeValidity(c, *d, need(obj, "Obj"));
  return need(obj, "Obj").get_Validity();
}

void DispatchCmdAttrs(const Ctx& c, const std::string& name, hm::CommandPtr& obj) {
  // A command definition carries its own writer and the data it works on; the registry entry
  // supplies both.
  if (auto d = registry().command(name)) d->attrs(c, need(obj, "Obj"), d->data);
}

void DispatchMenuAttrs(const Ctx& c, const std::string& name, hm::MenuPtr& obj) {
  if (auto d = registry().menu(name)) d->attrs(c, need(obj, "Obj"), d->data);
}

void DispatchMethodAttrs(const Ctx& c, const std::string& name, hm::MethodPtr& obj) {
  if (auto d = registry().method(name)) computeMethodAttrs(c, *d, need(obj, "Obj"));
}

bool DispatchMethodValidity(const Ctx&, const std::string&, hm::MethodPtr& obj) {
  // No method writes its validity: the answer is what the host's object holds.
  return need(obj, "Obj").get_Validity();
}

void DispatchMethodBody(const Ctx& c, std::string& name, hm::ItemPtr& obj, bool& inAbort) {
  // The lookup uses a copy, while the body gets name itself through a non-const reference and may
  // change it.
  const std::string copy = name;
  // A method found without a body does nothing here.
  if (auto d = registry().method(copy); d && d->body) d->body(c, name, obj, inAbort);
}

void DispatchRefreshSpecifier(const Ctx& c, const std::string& name, hm::RefreshRelationPtr& obj) {
  if (auto d = registry().relation(name)) d->attrs(c, need(obj, "Obj"));
}

void DispatchArrayAttrs(const Ctx& c, const std::string& name, hm::ItemArrayPtr& obj) {
  if (auto d = registry().array(name)) d->attrs(c, need(obj, "Obj"));
}

// ---- builders: per item a new object and reference, registered in the component model ----
namespace {
// Order per item: make the reference, append it to the extra list when one is given, attach it to
// the object, then add the object's item view to the model's Items.
template <class Obj>
void registerItem(const Ctx& c, const hm::Ref<Obj>& obj, std::string_view name, hm::ItemKind kind,
                  const hm::ReferenceListPtr* alsoTo, const char* listName = nullptr) {
  auto& o = need(obj, "new item object");
  auto ref = newRef(c, name, kind);
  if (alsoTo) need(*alsoTo, listName).Add(ref, hm::AddPosition::Append, 0);
  o.putref_ItemRef(ref);
  need(need(c.model, "ComponentModel").get_Items(), "Items").Add(o.get_AsItem());
}

void AddVariable(const Ctx& c, std::string_view name) {
  registerItem(c, c.factory.NewVariable(), name, hm::ItemKind::Variable, nullptr);
}
}  // namespace

// Variables are registered in the order of the catalogue's name list, and no extra list receives
// them.
void BuildVariables(const Ctx& c) {
  for (auto n : kVariableNames) AddVariable(c, n);
}
void BuildCommands(const Ctx& c, const hm::ReferenceListPtr& commandList) {
  for (auto n : kCommandNames)
    registerItem(c, c.factory.NewCommand(), n, hm::ItemKind::Command, &commandList, "CommandList");
}
void BuildMenus(const Ctx& c) {
  for (auto n : kMenuNames) registerItem(c, c.factory.NewMenu(), n, hm::ItemKind::Menu, nullptr);
}
void BuildMethods(const Ctx& c) {
  for (auto n : kMethodNames) registerItem(c, c.factory.NewMethod(), n, hm::ItemKind::Method, nullptr);
}
void BuildRelations(const Ctx& c, const hm::ReferenceListPtr& relationList) {
  for (auto n : kRelationNames)
    registerItem(c, c.factory.NewRefreshRelation(), n, hm::ItemKind::RefreshRelation, &relationList, "RelationList");
}
void BuildArrays(const Ctx& c) {
  for (auto n : kArrayNames) registerItem(c, c.factory.NewItemArray(), n, hm::ItemKind::ItemArray, nullptr);
}

}  // namespace cat
