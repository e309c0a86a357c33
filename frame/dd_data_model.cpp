/*
 * Implements DDDataModel by forwarding to the catalogue. Each Init member builds a cat::Ctx from
 * the stored factory and the model, with a null kernel, and calls the matching cat::Build
 * function. Each Compute member also puts the kernel into the context, calls the matching
 * cat::Dispatch function, and then returns obj. The kinds the catalogue does not cover return obj
 * without reading any other argument. Only ExecuteMethodBody adds the settings pointer to the
 * context. The 1-based index checks of Collection live here too.
 */
#include "frame/dd_data_model.h"

#include "catalogue/dispatch.h"

namespace frame {

using cat::Ctx;

// Indexes are 1-based. With 3 items, 1..3 are valid and map to items_[0..2], while 0, a negative
// index or 4 throws HostError.
const hm::Variant& Collection::Item(int32_t index) const {
  if (index < 1 || index > Count()) throw hm::HostError("Collection.Item: index out of range");
  return items_[static_cast<size_t>(index - 1)];
}
// Same 1-based check as Item. Erasing shifts the later items down, so after Remove(1) the former
// item 2 is found at index 1.
void Collection::Remove(int32_t index) {
  if (index < 1 || index > Count()) throw hm::HostError("Collection.Remove: index out of range");
  items_.erase(items_.begin() + (index - 1));
}

// Each call answers a new empty collection, so Count() is 0 and no two callers share one.
std::shared_ptr<Collection> DDDataModel::GetCompilerAttrs() { return std::make_shared<Collection>(); }

// Only the command and relation builders use their lists.
using Model = hm::ComponentModelPtr;
using List = hm::ReferenceListPtr;
// Init contexts carry no kernel, only the factory and the model. The list parameters a builder
// does not use are left unnamed.
void DDDataModel::InitVariables(Model model, List, List) { cat::BuildVariables(Ctx{factory_, nullptr, model}); }
void DDDataModel::InitCommands(Model model, List commands, List) {
  cat::BuildCommands(Ctx{factory_, nullptr, model}, commands);
}
void DDDataModel::InitCollections(Model, List, List) {}  // the description has no collections
void DDDataModel::InitMenus(Model model, List, List) { cat::BuildMenus(Ctx{factory_, nullptr, model}); }
void DDDataModel::InitEditDisplays(Model, List, List) {}  // nor edit displays
void DDDataModel::InitMethods(Model model, List, List) { cat::BuildMethods(Ctx{factory_, nullptr, model}); }
void DDDataModel::InitRelations(Model model, List, List relations) {
  cat::BuildRelations(Ctx{factory_, nullptr, model}, relations);
}
void DDDataModel::InitArrays(Model model, List, List) { cat::BuildArrays(Ctx{factory_, nullptr, model}); }

// Expands to the four Compute parameters under the names kernel, model, name and obj, which the
// bodies below rely on. It is undefined again after the last use.
#define COMPUTE_ARGS(Ptr) hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string &name, Ptr &obj
hm::ItemArrayPtr DDDataModel::ComputeArrayAttrs(COMPUTE_ARGS(hm::ItemArrayPtr)) {
  // kernel and model are moved into the context because the body does not read them again. obj is
  // returned after the dispatch, so the caller gets whatever obj refers to at that point.
  cat::DispatchArrayAttrs(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
hm::CommandPtr DDDataModel::ComputeCmdAttrs(COMPUTE_ARGS(hm::CommandPtr)) {
  cat::DispatchCmdAttrs(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
// The kinds without items answer the object as it came.
hm::CollectionPtr DDDataModel::ComputeCollectionAttrs(hm::KernelPtr, Model, std::string&, hm::CollectionPtr& obj) {
  return obj;
}
hm::EditDisplayPtr DDDataModel::ComputeEditDisplayAttrs(hm::KernelPtr, Model, std::string&, hm::EditDisplayPtr& obj) {
  return obj;
}
hm::MenuPtr DDDataModel::ComputeMenuAttrs(COMPUTE_ARGS(hm::MenuPtr)) {
  cat::DispatchMenuAttrs(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
hm::MethodPtr DDDataModel::ComputeMethodAttrs(COMPUTE_ARGS(hm::MethodPtr)) {
  cat::DispatchMethodAttrs(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
hm::RefreshRelationPtr DDDataModel::ComputeRefreshSpecifier(COMPUTE_ARGS(hm::RefreshRelationPtr)) {
  cat::DispatchRefreshSpecifier(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
hm::UnitRelationPtr DDDataModel::ComputeUnitSpecifier(hm::KernelPtr, Model, std::string&, hm::UnitRelationPtr& obj) {
  return obj;
}
hm::VariablePtr DDDataModel::ComputeVarAttrs(COMPUTE_ARGS(hm::VariablePtr)) {
  cat::DispatchVarAttrs(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
  return obj;
}
hm::WriteAsOnePtr DDDataModel::ComputeWriteAsOneSpecifier(hm::KernelPtr, Model, std::string&, hm::WriteAsOnePtr& obj) {
  return obj;
}
// Unlike the attribute members, the result here is the dispatch's own bool.
bool DDDataModel::ComputeMethodValidity(COMPUTE_ARGS(hm::MethodPtr)) {
  return cat::DispatchMethodValidity(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
}
// kernel and model are not moved because they are passed on. ComputeVarAttrs takes them by value,
// so the call holds a second counted reference to each.
hm::VariablePtr DDDataModel::ComputeVarType(COMPUTE_ARGS(hm::VariablePtr)) {
  return ComputeVarAttrs(kernel, model, name, obj);
}
bool DDDataModel::ComputeVarValidity(COMPUTE_ARGS(hm::VariablePtr)) {
  return cat::DispatchVarValidity(Ctx{factory_, std::move(kernel), std::move(model)}, name, obj);
}
#undef COMPUTE_ARGS

void DDDataModel::ExecuteMethodBody(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                    hm::ItemPtr& obj, bool& inAbort) {
  // The only member that passes settings_ on. It is null when the model was built without
  // settings.
  cat::DispatchMethodBody(Ctx{factory_, std::move(kernel), std::move(model), settings_}, name, obj, inAbort);
}

}  // namespace frame
