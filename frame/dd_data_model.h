/*
 * Declares Collection, a small 1-based list of host values, and DDDataModel, the concrete
 * DataModel. DDDataModel overrides all 22 interface members and adds GetCompilerAttrs, which
 * DataModel lacks, so that member is reachable only through the concrete type. The class keeps no
 * item state: its only fields are the factory reference and the settings pointer, and each call
 * combines them with its arguments into a catalogue context. Because the factory is held by
 * reference, it must outlive the model, and the class cannot be copy-assigned.
 */
#pragma once
// The portable data model: the 23 members of the host's data-model interface, free of any
// platform type. The COM server puts this behind the dual interface.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/context.h"
#include "frame/data_model.h"
#include "host_model/host.h"

namespace frame {

// A small automation collection; GetCompilerAttrs answers a new, empty one.
class Collection {
 public:
  // Narrows the vector size to int32_t to match the 1-based int32_t indexes that Item and Remove
  // accept.
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const hm::Variant& Item(int32_t index) const;  // 1-based
  // Appends at the end, so a value added to an n-item collection is found at index n+1.
  void Add(hm::Variant v) { items_.push_back(std::move(v)); }
  void Remove(int32_t index);  // 1-based
  // Read access to the underlying vector, which is 0-based, unlike Item.
  const std::vector<hm::Variant>& items() const { return items_; }

 private:
  // Kept in insertion order. Item(i) reads items_[i-1].
  std::vector<hm::Variant> items_;
};

class DDDataModel final : public DataModel {
 public:
  // The settings, when given, outlive the model.
  explicit DDDataModel(hm::IHostFactory& factory, const cat::Settings* settings = nullptr)
      : factory_(factory), settings_(settings) {}

  // Not an override, because DataModel has no such member. It answers a fresh empty Collection on
  // every call.
  std::shared_ptr<Collection> GetCompilerAttrs();
  // Only InitCommands reads commandList and only InitRelations reads relationList. InitCollections
  // and InitEditDisplays do nothing at all.
  void InitVariables(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                     hm::ReferenceListPtr relationList) override;
  void InitCommands(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                    hm::ReferenceListPtr relationList) override;
  void InitCollections(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                       hm::ReferenceListPtr relationList) override;
  void InitMenus(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                 hm::ReferenceListPtr relationList) override;
  void InitEditDisplays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                        hm::ReferenceListPtr relationList) override;
  void InitMethods(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                   hm::ReferenceListPtr relationList) override;
  void InitRelations(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                     hm::ReferenceListPtr relationList) override;
  void InitArrays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                  hm::ReferenceListPtr relationList) override;

  // The members for collections, edit displays, unit relations and write-as-one relations return
  // obj unchanged. The rest go through a catalogue dispatch first.
  hm::ItemArrayPtr ComputeArrayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                     hm::ItemArrayPtr& obj) override;
  hm::CommandPtr ComputeCmdAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                 hm::CommandPtr& obj) override;
  hm::CollectionPtr ComputeCollectionAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                           hm::CollectionPtr& obj) override;
  hm::EditDisplayPtr ComputeEditDisplayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                             hm::EditDisplayPtr& obj) override;
  hm::MenuPtr ComputeMenuAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                               hm::MenuPtr& obj) override;
  hm::MethodPtr ComputeMethodAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                   hm::MethodPtr& obj) override;
  hm::RefreshRelationPtr ComputeRefreshSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                                 hm::RefreshRelationPtr& obj) override;
  hm::UnitRelationPtr ComputeUnitSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                           hm::UnitRelationPtr& obj) override;
  hm::VariablePtr ComputeVarAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                  hm::VariablePtr& obj) override;
  hm::WriteAsOnePtr ComputeWriteAsOneSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                               hm::WriteAsOnePtr& obj) override;
  void ExecuteMethodBody(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::ItemPtr& obj,
                         bool& inAbort) override;
  bool ComputeMethodValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                             hm::MethodPtr& obj) override;
  hm::VariablePtr ComputeVarType(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                 hm::VariablePtr& obj) override;
  bool ComputeVarValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                          hm::VariablePtr& obj) override;

 private:
  // Not owned: the factory must outlive this model. Being a reference member, it makes copy
  // assignment unavailable.
  hm::IHostFactory& factory_;
  // Null when none was given. Only ExecuteMethodBody passes it into a context.
  const cat::Settings* settings_;
};

}  // namespace frame
