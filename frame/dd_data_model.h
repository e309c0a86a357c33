#pragma once
// The portable data model: the 23 members of the host's data-model interface, free of any
// platform type. The COM server puts this behind the dual interface.
#include <memory>
#include <string>
#include <vector>

#include "host_model/host.h"

namespace frame {

// A small automation collection; GetCompilerAttrs answers a new, empty one.
class Collection {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const hm::Variant& Item(int32_t index) const;  // 1-based
  void Add(hm::Variant v) { items_.push_back(std::move(v)); }
  void Remove(int32_t index);  // 1-based
  const std::vector<hm::Variant>& items() const { return items_; }

 private:
  std::vector<hm::Variant> items_;
};

class DDDataModel {
 public:
  explicit DDDataModel(hm::IHostFactory& factory) : factory_(factory) {}

  std::shared_ptr<Collection> GetCompilerAttrs();
  void InitVariables(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);
  void InitCommands(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);
  void InitCollections(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                       hm::ReferenceListPtr relationList);
  void InitMenus(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);
  void InitEditDisplays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                        hm::ReferenceListPtr relationList);
  void InitMethods(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);
  void InitRelations(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);
  void InitArrays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList, hm::ReferenceListPtr relationList);

  hm::ItemArrayPtr ComputeArrayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                     hm::ItemArrayPtr& obj);
  hm::CommandPtr ComputeCmdAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                 hm::CommandPtr& obj);
  hm::CollectionPtr ComputeCollectionAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                           hm::CollectionPtr& obj);
  hm::EditDisplayPtr ComputeEditDisplayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                             hm::EditDisplayPtr& obj);
  hm::MenuPtr ComputeMenuAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                               hm::MenuPtr& obj);
  hm::MethodPtr ComputeMethodAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                   hm::MethodPtr& obj);
  hm::RefreshRelationPtr ComputeRefreshSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model,
                                                 std::string& name, hm::RefreshRelationPtr& obj);
  hm::UnitRelationPtr ComputeUnitSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                           hm::UnitRelationPtr& obj);
  hm::VariablePtr ComputeVarAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                  hm::VariablePtr& obj);
  hm::WriteAsOnePtr ComputeWriteAsOneSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                               hm::WriteAsOnePtr& obj);
  void ExecuteMethodBody(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::ItemPtr& obj,
                         bool& inAbort);
  bool ComputeMethodValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                             hm::MethodPtr& obj);
  hm::VariablePtr ComputeVarType(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                 hm::VariablePtr& obj);
  bool ComputeVarValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::VariablePtr& obj);

 private:
  hm::IHostFactory& factory_;
};

}  // namespace frame
