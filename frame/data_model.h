/*
 * Declares DataModel, the abstract set of 22 pure virtual members that a host calls on the
 * component. There is one Init member per kind of item, and each takes the component model and two
 * reference lists. The Compute members take a kernel, the model, the item's name and the host
 * object for it, and they answer an object of the same type or a validity bool. ExecuteMethodBody
 * runs a method and takes its abort flag by reference. Names and objects are passed by non-const
 * reference, so an implementation can change what the caller's variables hold. The fuzz target
 * registers everything through the Init members before it calls any other member.
 */
#pragma once
// The data-model members a host drives, as an interface: the portable DDDataModel implements it,
// and so does a host's view of the component over COM (ddhost's COM connector).
#include <string>

#include "host_model/host.h"

namespace frame {

class DataModel {
 public:
  // Virtual, so DDDataModel or any other implementation can be destroyed through a DataModel
  // pointer.
  virtual ~DataModel() = default;

  // Every Init member takes the same three arguments, whether it uses the lists or not.
  // DDDataModel reads the command list only in InitCommands and the relation list only in
  // InitRelations.
  virtual void InitVariables(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                             hm::ReferenceListPtr relationList) = 0;
  virtual void InitCommands(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                            hm::ReferenceListPtr relationList) = 0;
  virtual void InitCollections(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                               hm::ReferenceListPtr relationList) = 0;
  virtual void InitMenus(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                         hm::ReferenceListPtr relationList) = 0;
  virtual void InitEditDisplays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                                hm::ReferenceListPtr relationList) = 0;
  virtual void InitMethods(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                           hm::ReferenceListPtr relationList) = 0;
  virtual void InitRelations(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                             hm::ReferenceListPtr relationList) = 0;
  virtual void InitArrays(hm::ComponentModelPtr model, hm::ReferenceListPtr commandList,
                          hm::ReferenceListPtr relationList) = 0;

  // Each attribute or specifier member takes the item's name and its host object by reference and
  // returns an object of the same pointer type. DDDataModel returns obj itself from every one of
  // them.
  virtual hm::ItemArrayPtr ComputeArrayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                             hm::ItemArrayPtr& obj) = 0;
  virtual hm::CommandPtr ComputeCmdAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                         hm::CommandPtr& obj) = 0;
  virtual hm::CollectionPtr ComputeCollectionAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                                   hm::CollectionPtr& obj) = 0;
  virtual hm::EditDisplayPtr ComputeEditDisplayAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model,
                                                     std::string& name, hm::EditDisplayPtr& obj) = 0;
  virtual hm::MenuPtr ComputeMenuAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                       hm::MenuPtr& obj) = 0;
  virtual hm::MethodPtr ComputeMethodAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                           hm::MethodPtr& obj) = 0;
  virtual hm::RefreshRelationPtr ComputeRefreshSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model,
                                                         std::string& name, hm::RefreshRelationPtr& obj) = 0;
  virtual hm::UnitRelationPtr ComputeUnitSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                                   hm::UnitRelationPtr& obj) = 0;
  virtual hm::VariablePtr ComputeVarAttrs(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                          hm::VariablePtr& obj) = 0;
  virtual hm::WriteAsOnePtr ComputeWriteAsOneSpecifier(hm::KernelPtr kernel, hm::ComponentModelPtr model,
                                                       std::string& name, hm::WriteAsOnePtr& obj) = 0;
  // inAbort is a reference, so an implementation can both read the caller's flag and change it.
  virtual void ExecuteMethodBody(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::ItemPtr& obj,
                                 bool& inAbort) = 0;
  // The two validity members answer a bool instead of the object.
  virtual bool ComputeMethodValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                     hm::MethodPtr& obj) = 0;
  // Same signature as ComputeVarAttrs. DDDataModel answers it by calling ComputeVarAttrs, and the
  // fuzz target checks that both leave a variable in the same state.
  virtual hm::VariablePtr ComputeVarType(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                         hm::VariablePtr& obj) = 0;
  virtual bool ComputeVarValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                                  hm::VariablePtr& obj) = 0;
};

}  // namespace frame
