// ddhost over COM: the same command line, driving the registered QLMDRV_KX40AB2727.dll. The
// component is created with CoCreateInstance; the stand-in host's objects reach it through
// IDispatch, and the host classes it creates are answered by class objects of this process.
#include <fcntl.h>
#include <io.h>
#include <olectl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <vector>

#include "QLMDRV_KX40AB2727.h"
#include "QVTHartComps.h"
#include "frame/com/data_model_members.h"
#include "frame/com/server.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/com/host_objects.h"

namespace {

using com::Ref;
using hostcom::expose;
using hostcom::unwrap;

// A failed call on the component: its error information becomes the HostError ddhost reports.
void check(HRESULT hr, const char* what) {
  if (FAILED(hr)) com::throwFailed(hr, what);
}

template <class T>
Ref<IDispatch> out(const hm::Ref<T>& p) {
  return Ref<IDispatch>(expose(p));
}

// The data model members, called through the component's IDDDataModel.
class ComDataModel final : public frame::DataModel {
 public:
  explicit ComDataModel(Ref<IDDDataModel> model) : m_(std::move(model)) {}

#define INIT_MEMBER(Name)                                                                                          \
  void Name(hm::ComponentModelPtr model, hm::ReferenceListPtr commands, hm::ReferenceListPtr relations) override { \
    auto m = out(model), c = out(commands), r = out(relations);                                                    \
    check(m_->Name(static_cast<IComponentModel*>(m.get()), static_cast<IDDReferenceList*>(c.get()),                \
                   static_cast<IDDReferenceList*>(r.get())),                                                       \
          #Name);                                                                                                  \
  }
  DD_INIT_MEMBERS(INIT_MEMBER)
#undef INIT_MEMBER

#define COMPUTE_MEMBER(Name, ComType, HostType)                                                                        \
  hm::Ref<HostType> Name(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::Ref<HostType>& obj) \
      override {                                                                                                       \
    return compute<ComType>(&IDDDataModel::Name, #Name, kernel, model, name, obj);                                     \
  }
  DD_COMPUTE_MEMBERS(COMPUTE_MEMBER)
#undef COMPUTE_MEMBER

  void ExecuteMethodBody(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name, hm::ItemPtr& obj,
                         bool& inAbort) override {
    auto k = out(kernel), m = out(model);
    ByRef<IDDItem> ref(name, obj);
    VARIANT_BOOL abort = inAbort ? VARIANT_TRUE : VARIANT_FALSE;
    HRESULT hr = m_->ExecuteMethodBody(static_cast<IDDKernel*>(k.get()), static_cast<IComponentModel*>(m.get()),
                                       &ref.name, &ref.obj, &abort);
    check(hr, "ExecuteMethodBody");
    ref.takeBack(name, obj);
    inAbort = abort != VARIANT_FALSE;
  }
  bool ComputeMethodValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                             hm::MethodPtr& obj) override {
    return validity<IDDMethod>(&IDDDataModel::ComputeMethodValidity, "ComputeMethodValidity", kernel, model, name, obj);
  }
  bool ComputeVarValidity(hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                          hm::VariablePtr& obj) override {
    return validity<IDDVariable>(&IDDDataModel::ComputeVarValidity, "ComputeVarValidity", kernel, model, name, obj);
  }

 private:
  // Name and Obj go by reference: what the component leaves in them comes back.
  template <class ComType>
  struct ByRef {
    template <class T>
    ByRef(const std::string& n, const hm::Ref<T>& o) : name(com::toBstr(n)), obj(static_cast<ComType*>(expose(o))) {}
    ~ByRef() {
      SysFreeString(name);
      if (obj) obj->Release();
    }
    template <class T>
    void takeBack(std::string& n, hm::Ref<T>& o) {
      n = com::fromBstr(name);
      o = unwrap<T>(obj);
    }
    BSTR name;
    ComType* obj;
  };

  template <class ComType, class T>
  hm::Ref<T> compute(HRESULT (STDMETHODCALLTYPE IDDDataModel::*fn)(IDDKernel*, IComponentModel*, BSTR*, ComType**,
                                                                   ComType**),
                     const char* what, hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                     hm::Ref<T>& obj) {
    auto k = out(kernel), m = out(model);
    ByRef<ComType> ref(name, obj);
    ComType* answer = nullptr;
    HRESULT hr = (m_.get()->*fn)(static_cast<IDDKernel*>(k.get()), static_cast<IComponentModel*>(m.get()), &ref.name,
                                 &ref.obj, &answer);
    Ref<ComType> held(answer);
    check(hr, what);
    ref.takeBack(name, obj);
    return unwrap<T>(held.get());
  }

  template <class ComType, class T>
  bool validity(HRESULT (STDMETHODCALLTYPE IDDDataModel::*fn)(IDDKernel*, IComponentModel*, BSTR*, ComType**,
                                                              VARIANT_BOOL*),
                const char* what, hm::KernelPtr kernel, hm::ComponentModelPtr model, std::string& name,
                hm::Ref<T>& obj) {
    auto k = out(kernel), m = out(model);
    ByRef<ComType> ref(name, obj);
    VARIANT_BOOL valid = VARIANT_FALSE;
    check((m_.get()->*fn)(static_cast<IDDKernel*>(k.get()), static_cast<IComponentModel*>(m.get()), &ref.name, &ref.obj,
                          &valid),
          what);
    ref.takeBack(name, obj);
    return valid != VARIANT_FALSE;
  }

  Ref<IDDDataModel> m_;
};

// Pixels and mask of an icon, for telling which resource group a picture holds.
std::vector<BYTE> iconBits(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  std::vector<BYTE> bits;
  HDC dc = GetDC(nullptr);
  for (HBITMAP bm : {info.hbmColor, info.hbmMask}) {
    BITMAP b{};
    if (!bm || !GetObjectW(bm, sizeof b, &b)) continue;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = b.bmWidth;
    bi.bmiHeader.biHeight = -b.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> px(static_cast<size_t>(b.bmWidth) * b.bmHeight * 4);
    GetDIBits(dc, bm, 0, b.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
    bits.push_back(static_cast<BYTE>(b.bmWidth));
    bits.push_back(static_cast<BYTE>(b.bmHeight));
    bits.insert(bits.end(), px.begin(), px.end());
  }
  ReleaseDC(nullptr, dc);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bits;
}

// The identity members, called through the component's IKernelInformation. A picture answer is
// printed as the icon group of the component's resources whose image it holds (-1 for none).
class ComIdentity final : public ddhost::Identity {
 public:
  explicit ComIdentity(Ref<IKernelInformation> k) : k_(std::move(k)) {}

  int32_t ManufacturerIcon() override { return icon(&IKernelInformation::ManufacturerIcon, "ManufacturerIcon"); }
  std::string ManufacturerName() override { return text(&IKernelInformation::ManufacturerName, "ManufacturerName"); }
  int32_t DeviceIcon() override { return icon(&IKernelInformation::DeviceIcon, "DeviceIcon"); }
  std::string DeviceName() override { return text(&IKernelInformation::DeviceName, "DeviceName"); }
  std::string DeviceDescription() override { return text(&IKernelInformation::DeviceDescription, "DeviceDescription"); }
  std::string ExternalHelpFile() override { return text(&IKernelInformation::ExternalHelpFile, "ExternalHelpFile"); }
  std::optional<std::string> StdMenuEntry(int32_t menuId) override {
    BSTR b = nullptr;
    check(k_->StdMenuEntry(menuId, &b), "StdMenuEntry");
    if (!b) return std::nullopt;
    std::string s = com::fromBstr(b);
    SysFreeString(b);
    return s;
  }
  std::string ExtMenuEntry(int32_t index) override {
    BSTR b = nullptr;
    check(k_->ExtMenuEntry(index, &b), "ExtMenuEntry");
    std::string s = com::fromBstr(b);
    SysFreeString(b);
    return s;
  }
  std::string ServerPath() override { return text(&IKernelInformation::ServerPath, "ServerPath"); }
  std::string ServerName() override { return text(&IKernelInformation::ServerName, "ServerName"); }
  std::string GetLocalVersion() override { return text(&IKernelInformation::GetLocalVersion, "GetLocalVersion"); }

 private:
  std::string text(HRESULT (STDMETHODCALLTYPE IKernelInformation::*fn)(BSTR*), const char* what) {
    BSTR b = nullptr;
    check((k_.get()->*fn)(&b), what);
    std::string s = com::fromBstr(b);
    SysFreeString(b);
    return s;
  }
  int32_t icon(HRESULT (STDMETHODCALLTYPE IKernelInformation::*fn)(IPictureDisp**), const char* what) {
    IPictureDisp* raw = nullptr;
    check((k_.get()->*fn)(&raw), what);
    Ref<IPictureDisp> picture(raw);
    Ref<IPicture> p;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(p.put()))) ||
        FAILED(p->get_Type(&type)) || type != PICTYPE_ICON || FAILED(p->get_Handle(&handle)))
      return -1;
    auto bits = iconBits(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)));
    std::wstring dll = com::widen(ServerPath()) + L"\\" + com::widen(ServerName());
    HMODULE m = LoadLibraryExW(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    int32_t group = -1;
    for (int32_t g : {100, 101}) {
      HANDLE h = m ? LoadImageW(m, MAKEINTRESOURCEW(g), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR) : nullptr;
      if (h && !bits.empty() && iconBits(static_cast<HICON>(h)) == bits) group = g;
      if (h) DestroyIcon(static_cast<HICON>(h));
    }
    if (m) FreeLibrary(m);
    return group;
  }

  Ref<IKernelInformation> k_;
};

template <class I>
Ref<I> create(const CLSID& clsid, const IID& iid, const char* what) {
  Ref<I> object;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object.put()));
  if (FAILED(hr)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "cannot create %s (0x%08lX): is QLMDRV_KX40AB2727.dll registered?", what,
                  static_cast<unsigned long>(hr));
    throw std::runtime_error(buf);
  }
  return object;
}

// --service-code over COM. The component reads its setting from HKEY_LOCAL_MACHINE as it does in
// production; for this process alone that handle stands for a private key under HKEY_CURRENT_USER
// that holds the code (RegOverridePredefKey), so the machine's setting is neither read nor
// written, and no administrator rights are needed. Only the component's key lives there: the
// override spans the run alone, after the component was created and the host classes registered
// (COM finds classes through HKEY_CLASSES_ROOT, which the override leaves alone).
//
// The private key is volatile and named for the process and its start time. The run deletes it at
// its end; one that a killed run left behind goes with the next run's sweep or at logoff, and is
// harmless meanwhile: no other run reads it, and it never is the machine's setting.
class ServiceCodeForRun {
 public:
  explicit ServiceCodeForRun(std::optional<uint32_t> code) {
    if (code && !store(*code)) {
      removeKey();
      throw std::runtime_error("cannot store the service access code for this run");
    }
  }
  ~ServiceCodeForRun() {
    if (!root_) return;
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    removeKey();
  }
  ServiceCodeForRun(const ServiceCodeForRun&) = delete;
  ServiceCodeForRun& operator=(const ServiceCodeForRun&) = delete;

 private:
  // Under HKEY_CURRENT_USER: one volatile key per run that gives a code.
  static constexpr const wchar_t* kRunsKey = L"Software\\ddhost service code runs";
  static constexpr const wchar_t* kValue = L"ServiceAccessCode";

  bool store(uint32_t code) {
    if (!createVolatile(HKEY_CURRENT_USER, kRunsKey, runs_)) return false;
    sweep();
    name_ = runName(GetCurrentProcessId(), startOf(GetCurrentProcess()));
    if (!createVolatile(runs_, name_.c_str(), root_)) return false;
    // The component's key inside it, a level at a time: every key under a volatile one is volatile.
    HKEY key = nullptr;
    const std::wstring path = com::kSettingsKey;
    for (size_t at = 0; at <= path.size();) {
      const size_t end = std::min(path.find(L'\\', at), path.size());
      HKEY parent = key ? key : root_;
      bool made = createVolatile(parent, path.substr(at, end - at).c_str(), key);
      if (parent != root_) RegCloseKey(parent);
      if (!made) return false;
      at = end + 1;
    }
    DWORD value = code;
    bool stored =
        RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored && RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_) == ERROR_SUCCESS;
  }
  static bool createVolatile(HKEY parent, const wchar_t* name, HKEY& out) {
    out = nullptr;
    return RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &out, nullptr) ==
           ERROR_SUCCESS;
  }
  static uint64_t startOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return static_cast<uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
  }
  static std::wstring runName(DWORD pid, uint64_t start) {
    wchar_t buf[48];
    swprintf(buf, sizeof buf / sizeof buf[0], L"%lu-%016llx", static_cast<unsigned long>(pid),
             static_cast<unsigned long long>(start));
    return buf;
  }
  // Removes the keys of runs that are gone: no process of that number started then still runs.
  void sweep() {
    std::vector<std::wstring> stale;
    wchar_t name[64];
    for (DWORD i = 0;; ++i) {
      DWORD length = sizeof name / sizeof name[0];
      LSTATUS rc = RegEnumKeyExW(runs_, i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_MORE_DATA) continue;
      if (rc != ERROR_SUCCESS) break;
      unsigned long pid = 0;
      unsigned long long start = 0;
      bool alive = false;
      if (swscanf(name, L"%lu-%llx", &pid, &start) == 2) {
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        DWORD exit = 0;
        // A process that cannot be opened for want of rights is taken to be alive.
        alive = p ? startOf(p) == start && GetExitCodeProcess(p, &exit) && exit == STILL_ACTIVE
                  : GetLastError() == ERROR_ACCESS_DENIED;
        if (p) CloseHandle(p);
      }
      if (!alive) stale.push_back(name);
    }
    for (auto& n : stale) RegDeleteTreeW(runs_, n.c_str());
  }
  void removeKey() {
    if (root_) RegCloseKey(root_);
    root_ = nullptr;
    if (runs_ && !name_.empty()) RegDeleteTreeW(runs_, name_.c_str());
    if (runs_) RegCloseKey(runs_);
    runs_ = nullptr;
  }

  HKEY runs_ = nullptr, root_ = nullptr;
  std::wstring name_;
};

class ComFrontend final : public ddhost::Frontend {
 public:
  std::unique_ptr<ddhost::Identity> identity() override {
    return std::make_unique<ComIdentity>(
        create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation, "KernelInformation"));
  }
  std::shared_ptr<void> connect(th::Session& s) override {
    // Members go in reverse order: the run's service code goes first, then the component is
    // released, then the host classes are revoked. The component is created before any of them.
    struct Connection {
      Connection(std::optional<uint32_t> code, hm::IHostFactory& factory, Ref<IDDDataModel> component)
          : classes(factory), model(std::move(component)), serviceCode(code) {}
      hostcom::HostClasses classes;
      ComDataModel model;
      ServiceCodeForRun serviceCode;
    };
    auto c = std::make_shared<Connection>(s.settings.serviceCode, s.host.factory,
                                          create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel, "DDDataModel"));
    s.driven = &c->model;
    return c;
  }
};

}  // namespace

int main() {
  // Output goes byte for byte, as on the native host; arguments come in as UTF-8.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int argc = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(com::narrow(wargv[i], wcslen(wargv[i])));
  LocalFree(wargv);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::cerr << "ddhost: COM is not available\n";
    return 2;
  }
  int rc = 0;
  {
    ComFrontend frontend;
    rc = ddhost::run(argc, argv.data(), frontend);
  }
  CoUninitialize();
  return rc;
}
