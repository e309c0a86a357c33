// The in-process server: the four exported entries, the class factories and self-registration.
#include <olectl.h>

#include <atomic>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "QLMDRV_KX40AB2727.h"
#include "frame/com/com_support.h"
#include "frame/com/server.h"

namespace {

// Set once by DllMain on process attach. Both serverModule and modulePath read it.
HMODULE g_module = nullptr;

// ---- class factories: static objects, counted only through LockServer ----
class ClassFactory final : public IClassFactory {
 public:
  using Create = HRESULT (*)(REFIID, void**);
  explicit ClassFactory(Create create) : create_(create) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    auto* self = static_cast<IClassFactory*>(this);
    return com::queryInterface(riid, ppv, {{IID_IUnknown, self}, {IID_IClassFactory, self}});
  }
  // The factories are static objects that are never deleted. Reference counts therefore mean
  // nothing, and the server is kept loaded only through LockServer.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Aggregation is refused, so *ppv stays null.
    if (outer) return CLASS_E_NOAGGREGATION;
    return create_(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    com::lockServer(lock != FALSE);
    return S_OK;
  }

 private:
  Create create_;
};

ClassFactory g_kernelInformationFactory(com::createKernelInformation);
ClassFactory g_dataModelFactory(com::createDDDataModel);

// ---- registration ----
struct ClassEntry {
  const CLSID* clsid;
  const wchar_t* progId;
};
// The text after the first dot of each programmatic identifier becomes that identifier's default
// value. For example, L"QLMDRV_KX40AB2727.KernelInformation" yields L"KernelInformation".
const ClassEntry kClasses[] = {{&CLSID_KernelInformation, L"QLMDRV_KX40AB2727.KernelInformation"},
                               {&CLSID_DDDataModel, L"QLMDRV_KX40AB2727.DDDataModel"}};
constexpr WORD kLibMajor = 1, kLibMinor = 0;
constexpr LCID kLibLcid = 0x0409;
#ifdef _WIN64
constexpr SYSKIND kSysKind = SYS_WIN64;
#else
constexpr SYSKIND kSysKind = SYS_WIN32;
#endif

std::wstring guidText(const GUID& g) {
  wchar_t buf[40];
  // A GUID in braces takes 38 characters plus its terminator, which fits in 40.
  StringFromGUID2(g, buf, 40);
  return buf;
}

std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A result equal to the buffer size means the path was cut short. The buffer doubles and the
    // call repeats, so a path of 300 characters fails at 260 and succeeds at 520.
    DWORD n = GetModuleFileNameW(g_module, path.data(), static_cast<DWORD>(path.size()));
    // An empty path is how failure reaches DllRegisterServer, which then registers nothing.
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The keys and values one registration writes, so that a registration that fails part way can
// put back what it found: values as they were, and only the keys it created removed.
class RegistryUndo {
 public:
  LSTATUS setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY k = nullptr;
    DWORD disposition = 0;
    LSTATUS st =
        RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &k, &disposition);
    if (st != ERROR_SUCCESS) return st;
    // Only keys this registration created are recorded, so a rollback never deletes a key that was
    // already there.
    if (disposition == REG_CREATED_NEW_KEY) created_.push_back({root, key});
    // A null name means the key's default value. It is stored as an empty string and mapped back
    // to null during rollback.
    Old old{root, key, name ? name : L"", false, REG_NONE, {}};
    DWORD size = 0;
    // The first query only asks for the size. The second fills the buffer, and only a successful
    // second read counts as an existing value to restore.
    if (RegQueryValueExW(k, name, nullptr, &old.type, nullptr, &size) == ERROR_SUCCESS) {
      old.data.resize(size);
      old.existed = RegQueryValueExW(k, name, nullptr, &old.type, old.data.data(), &size) == ERROR_SUCCESS;
      old.data.resize(size);
    }
    values_.push_back(std::move(old));
    // The byte count includes the terminating null.
    st = RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    return st;
  }

  // Values are put back in reverse order of writing before any key is removed. Created keys go in
  // reverse order of creation, so InprocServer32 goes before its CLSID key, because RegDeleteKeyW
  // does not remove a key that still has subkeys.
  void rollBack() {
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
      HKEY k = nullptr;
      if (RegOpenKeyExW(it->root, it->key.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) continue;
      const wchar_t* name = it->name.empty() ? nullptr : it->name.c_str();
      if (it->existed)
        RegSetValueExW(k, name, 0, it->type, it->data.data(), static_cast<DWORD>(it->data.size()));
      else
        RegDeleteValueW(k, name);
      RegCloseKey(k);
    }
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) RegDeleteKeyW(it->first, it->second.c_str());
  }

 private:
  struct Old {
    HKEY root;
    std::wstring key, name;
    bool existed;
    DWORD type;
    std::vector<BYTE> data;
  };
  std::vector<Old> values_;
  std::vector<std::pair<HKEY, std::wstring>> created_;
};

std::wstring getValue(HKEY root, const std::wstring& key) {
  wchar_t buf[64] = {};
  // One character is held back from the zeroed buffer for a terminator. A value that does not fit
  // fails the read and comes back as an empty string.
  DWORD size = sizeof buf - sizeof(wchar_t);
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS) return {};
  return buf;
}

HRESULT registerClasses(const std::wstring& path, RegistryUndo& undo) {
  for (const ClassEntry& c : kClasses) {
    std::wstring clsid = guidText(*c.clsid);
    std::wstring key = L"CLSID\\" + clsid;
    LSTATUS st = ERROR_SUCCESS;
    // Every programmatic identifier in kClasses contains a dot.
    const wchar_t* name = wcschr(c.progId, L'.') + 1;
    // Six values are written per class: the CLSID key and its server path, threading model and
    // ProgID, then the programmatic identifier with its name and CLSID.
    for (auto [k, n, v] : {std::tuple{key, (const wchar_t*)nullptr, std::wstring(c.progId)},
                           std::tuple{key + L"\\InprocServer32", (const wchar_t*)nullptr, path},
                           std::tuple{key + L"\\InprocServer32", L"ThreadingModel", std::wstring(L"Apartment")},
                           std::tuple{key + L"\\ProgID", (const wchar_t*)nullptr, std::wstring(c.progId)},
                           std::tuple{std::wstring(c.progId), (const wchar_t*)nullptr, std::wstring(name)},
                           std::tuple{std::wstring(c.progId) + L"\\CLSID", (const wchar_t*)nullptr, clsid}}) {
      st = undo.setValue(HKEY_CLASSES_ROOT, k, n, v);
      // The first failed write stops registration. The caller then rolls back everything written
      // so far, including the entries of earlier classes.
      if (st != ERROR_SUCCESS) return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

void unregisterClasses() {
  for (const ClassEntry& c : kClasses) {
    std::wstring clsid = guidText(*c.clsid);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + clsid).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, (L"CLSID\\" + clsid).c_str());
    // The programmatic identifier goes only while it still names our class.
    if (getValue(HKEY_CLASSES_ROOT, std::wstring(c.progId) + L"\\CLSID") == clsid) {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, c.progId);
      RegDeleteKeyW(HKEY_CLASSES_ROOT, c.progId);
    }
  }
}

// The library's help directory is the folder the server was loaded from.
HRESULT registerTypeLib(ITypeLib* lib, const std::wstring& path) {
  std::wstring folder = com::serverFolder();
  return RegisterTypeLib(lib, const_cast<LPOLESTR>(path.c_str()), const_cast<LPOLESTR>(folder.c_str()));
}

}  // namespace

namespace com {

HMODULE serverModule() { return g_module; }

std::wstring serverFolder() {
  std::wstring path = modulePath();
  // A path like C:\x\lib.dll gives C:\x, while C:\lib.dll keeps its separator and gives C:\.
  size_t slash = path.find_last_of(L"\\/");
  // A path without any separator is returned whole.
  if (slash == std::wstring::npos) return path;
  // A drive root keeps its separator.
  return slash > 0 && path[slash - 1] == L':' ? path.substr(0, slash + 1) : path.substr(0, slash);
}

}  // namespace com

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    // No per-thread notifications are needed, since DllMain acts only on process attach.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // The static factories hand out themselves. Their fixed reference counts make this query free of
  // ownership.
  if (clsid == CLSID_KernelInformation) return g_kernelInformationFactory.QueryInterface(riid, ppv);
  if (clsid == CLSID_DDDataModel) return g_dataModelFactory.QueryInterface(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return com::canUnload() ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  std::wstring path = modulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  // What can fail without writing comes first: a library that does not load leaves the registry
  // as it was, an existing registration included.
  com::Ref<ITypeLib> lib;
  // REGKIND_NONE loads the type library without registering it, so that it can be checked and
  // later passed to RegisterTypeLib.
  if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.put()))) return SELFREG_E_TYPELIB;
  RegistryUndo undo;
  HRESULT hr = registerClasses(path, undo);
  // The type library is registered only after every class entry succeeded. A failure at either
  // step undoes the class entries.
  if (SUCCEEDED(hr) && FAILED(registerTypeLib(lib.get(), path))) hr = SELFREG_E_TYPELIB;
  if (FAILED(hr)) undo.rollBack();
  return hr;
}

STDAPI DllUnregisterServer() {
  unregisterClasses();
  // A library that is not registered is no failure: unregistering twice leaves the same registry.
  BSTR registered = nullptr;
  // A library that is not registered makes QueryPathOfRegTypeLib fail, and that case ends here
  // with success. Otherwise the returned path is only freed.
  if (FAILED(QueryPathOfRegTypeLib(LIBID_QLMDRV_KX40AB2727, kLibMajor, kLibMinor, kLibLcid, &registered))) return S_OK;
  SysFreeString(registered);
  // The version, locale and system kind must match those the library was registered under.
  HRESULT hr = UnRegisterTypeLib(LIBID_QLMDRV_KX40AB2727, kLibMajor, kLibMinor, kLibLcid, kSysKind);
  return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
}

}  // extern "C"
