#pragma once
// host_model on top of IDispatch: every call on a host object goes out by member name, so the
// component depends neither on the host's interface identifiers nor on its vtable layouts.
// Dispatch identifiers are cached per interface type (they never change for a type); values never.
#include <oaidl.h>

#include <memory>

#include "frame/com/com_support.h"
#include "host_model/host.h"

namespace com {

// A host object the component holds for the length of a call.
class Remote {
 public:
  // addRef false: takes over a reference the caller holds.
  Remote(IDispatch* d, bool addRef) : d_(d, addRef) {}
  virtual ~Remote() = default;
  IDispatch* dispatch() const { return d_.get(); }

 private:
  Ref<IDispatch> d_;
};

// The host object behind a host_model pointer; Nothing for null. Fails for an object that did
// not come from the host.
template <class T>
IDispatch* dispatchOf(const hm::Ref<T>& p) {
  if (!p) return nullptr;
  auto* r = dynamic_cast<Remote*>(p.get());
  if (!r) throw hm::HostError("not a host object");
  return r->dispatch();
}

// A host object handed in, seen through its host_model interface; null for Nothing.
template <class T>
hm::Ref<T> fromHost(IDispatch* d);

// Creates the host classes by their class identifiers.
//
// Each class's factory is looked up once, on its first use, and kept for the life of this object,
// that is of the data model object that owns it: looking a class up goes to the registry, and
// the component creates thousands of host objects per pass. Only factories are kept, never an
// object or a value. The owner is apartment-threaded, so only its apartment's thread calls in
// here: the cache needs no lock, and the factories are released on that thread when the owner
// goes.
class HostFactory final : public hm::IHostFactory {
 public:
  HostFactory() = default;
  HostFactory(const HostFactory&) = delete;
  HostFactory& operator=(const HostFactory&) = delete;

  hm::ItemRefPtr NewItemRef() override;
  hm::ReferenceListPtr NewReferenceList() override;
  hm::VariablePtr NewVariable() override;
  hm::TypeDescriptorPtr NewTypeDescriptor() override;
  hm::EnumEntryPtr NewEnumEntry() override;
  hm::BitEnumEntryPtr NewBitEnumEntry() override;
  hm::StatusClassPtr NewStatusClass() override;
  hm::OutputClassListPtr NewOutputClassList() override;
  hm::OutputClassPtr NewOutputClass() override;
  hm::CommandPtr NewCommand() override;
  hm::TransactionPtr NewTransaction() override;
  hm::DataItemListPtr NewDataItemList() override;
  hm::DataItemPtr NewDataItem() override;
  hm::ResponseCodeListPtr NewResponseCodeList() override;
  hm::ResponseCodePtr NewResponseCode() override;
  hm::MenuPtr NewMenu() override;
  hm::MenuItemListPtr NewMenuItemList() override;
  hm::MenuItemPtr NewMenuItem() override;
  hm::MethodPtr NewMethod() override;
  hm::RefreshRelationPtr NewRefreshRelation() override;
  hm::RelationItemListPtr NewRelationItemList() override;
  hm::ItemArrayPtr NewItemArray() override;
  hm::ArrayElementListPtr NewArrayElementList() override;
  hm::ArrayElementPtr NewArrayElement() override;

  static constexpr size_t kClasses = 24;

 private:
  // A new object of host class `index` (in the order of the members above).
  Ref<IDispatch> instance(size_t index);

  Ref<IClassFactory> classes_[kClasses];
};

}  // namespace com
