#pragma once
// What the server's parts share: the loaded module, the classes' constructors, the member tables
// of the objects that implement IDispatch themselves.
#include <oaidl.h>
#include <windows.h>

#include <string>

namespace com {

HMODULE serverModule();
// The folder the library was loaded from, without a trailing separator.
std::wstring serverFolder();

// New instances, asked for one interface.
HRESULT createKernelInformation(REFIID riid, void** ppv);
HRESULT createDDDataModel(REFIID riid, void** ppv);
// A new, empty automation collection (Count, Item, Add, Remove, enumeration).
IDispatch* newCollection();

// Members by name for GetIDsOfNames; names compare without regard to case, as automation does.
struct Member {
  const wchar_t* name;
  DISPID id;
};
template <size_t N>
HRESULT idsOfNames(const Member (&members)[N], LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  if (count == 0) return S_OK;
  HRESULT hr = S_OK;
  ids[0] = DISPID_UNKNOWN;
  for (const Member& m : members)
    if (names[0] && lstrcmpiW(names[0], m.name) == 0) ids[0] = m.id;
  if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // No member takes named arguments.
  for (UINT i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

}  // namespace com
