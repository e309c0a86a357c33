#pragma once
// The stand-in host's objects as a COM host hands them out: each host_model object behind
// IDispatch, with the members of its interface by name, and the host classes the component
// creates answered by class objects registered in this process.
#include <oaidl.h>

#include <memory>
#include <vector>

#include "QVTHartComps.h"
#include "frame/com/com_support.h"
#include "host_model/host.h"

namespace hostcom {

// The object's view through its dispatch interface; Nothing for null. The caller owns the result.
template <class T>
IDispatch* expose(hm::Ref<T> object);

// Back from IDispatch to the host object; null for Nothing. Fails (HostError) for an object
// that is not one of ours or not of that interface.
template <class T>
hm::Ref<T> unwrap(IDispatch* d);

// The references AbortMethods answers, as a collection (Count, Item, enumeration).
IDispatch* exposeRefs(const std::vector<hm::ItemRefPtr>& refs);

// Registers one class object per host class for this process; revoked on destruction.
class HostClasses {
 public:
  explicit HostClasses(hm::IHostFactory& factory);
  ~HostClasses();
  HostClasses(const HostClasses&) = delete;
  HostClasses& operator=(const HostClasses&) = delete;

 private:
  std::vector<DWORD> cookies_;
  std::vector<com::Ref<IClassFactory>> factories_;
};

// A member as the stand-in answers it, for comparing against the interface description.
using MemberId = com::Member;
// The members of each exposed interface: interface name, then its members.
std::vector<std::pair<const wchar_t*, std::vector<MemberId>>> exposedMembers();

}  // namespace hostcom
