// KernelInformation over COM: the portable answers, with the icons turned into picture objects
// loaded from the library's own resources on every call.
#include <olectl.h>

#include "QLMDRV_KX40AB2727.h"
#include "QVTHartComps.h"
#include "frame/com/com_support.h"
#include "frame/com/server.h"
#include "frame/kernel_information.h"

namespace com {

namespace {

// The members' dispatch identifiers run consecutively from kFirst in the order listed, so
// kDeviceName is kFirst + 3; Invoke's range check against the first and last entries relies on
// this order.
constexpr DISPID kFirst = 0x60030000;
enum : DISPID {
  kManufacturerIcon = kFirst,
  kManufacturerName,
  kDeviceIcon,
  kDeviceName,
  kDeviceDescription,
  kExternalHelpFile,
  kStdMenuEntry,
  kExtMenuEntry,
  kGetExtMenuDescription,
  kServerPath,
  kServerName,
  kGetLocalVersion,
};

// Each member's name is paired with its dispatch identifier, and members() hands this table to the
// dispatch base.
const Member kMembers[] = {{L"ManufacturerIcon", kManufacturerIcon},
                           {L"ManufacturerName", kManufacturerName},
                           {L"DeviceIcon", kDeviceIcon},
                           {L"DeviceName", kDeviceName},
                           {L"DeviceDescription", kDeviceDescription},
                           {L"ExternalHelpFile", kExternalHelpFile},
                           {L"StdMenuEntry", kStdMenuEntry},
                           {L"ExtMenuEntry", kExtMenuEntry},
                           {L"GetExtMenuDescription", kGetExtMenuDescription},
                           {L"ServerPath", kServerPath},
                           {L"ServerName", kServerName},
                           {L"GetLocalVersion", kGetLocalVersion}};

// The source text names both the class and the member, for example
// L"KernelInformation.DeviceName".
std::wstring source(const wchar_t* member) { return std::wstring(L"KernelInformation.") + member; }

// An icon group of this library as a picture object that owns the icon.
IPictureDisp* loadIcon(int group) {
  // Zero width and height without LR_DEFAULTSIZE load the icon at the resource's own size. A new
  // handle is made on every call.
  HANDLE icon = LoadImageW(serverModule(), MAKEINTRESOURCEW(group), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
  if (!icon) {
    DWORD err = GetLastError();
    // GetLastError can be zero after a failed load, and HRESULT_FROM_WIN32(0) is S_OK. The
    // fallback code keeps the thrown error a failure.
    throw ComError(HRESULT_FROM_WIN32(err ? err : ERROR_RESOURCE_NAME_NOT_FOUND), {},
                   "icon resource " + std::to_string(group) + " cannot be loaded");
  }
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_ICON;
  desc.icon.hicon = static_cast<HICON>(icon);
  IPictureDisp* picture = nullptr;
  // TRUE hands the icon to the picture, which destroys it when the picture is released. Because of
  // that, the icon is destroyed by hand only when no picture was made.
  HRESULT hr = OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture));
  if (FAILED(hr)) {
    DestroyIcon(static_cast<HICON>(icon));
    throw ComError(hr, {}, "no picture object for icon resource " + std::to_string(group));
  }
  return picture;
}

class KernelInformation final : public Creatable<KernelInformation, _KernelInformation, IKernelInformation> {
 public:
  // The portable answers are built once per object, from the folder this library was loaded from.
  KernelInformation() : k_(narrow(serverFolder())) {}

  static const auto& members() { return kMembers; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) override;

  // ---- IKernelInformation ----
  HRESULT STDMETHODCALLTYPE ManufacturerIcon(IPictureDisp** icon) override {
    return picture(L"ManufacturerIcon", k_.ManufacturerIcon(), icon);
  }
  HRESULT STDMETHODCALLTYPE ManufacturerName(BSTR* name) override {
    return text(L"ManufacturerName", k_.ManufacturerName(), name);
  }
  HRESULT STDMETHODCALLTYPE DeviceIcon(IPictureDisp** icon) override {
    return picture(L"DeviceIcon", k_.DeviceIcon(), icon);
  }
  HRESULT STDMETHODCALLTYPE DeviceName(BSTR* name) override { return text(L"DeviceName", k_.DeviceName(), name); }
  HRESULT STDMETHODCALLTYPE DeviceDescription(BSTR* description) override {
    return text(L"DeviceDescription", k_.DeviceDescription(), description);
  }
  HRESULT STDMETHODCALLTYPE ExternalHelpFile(BSTR* path) override {
    return text(L"ExternalHelpFile", k_.ExternalHelpFile(), path);
  }
  // Outside the standard menu numbers the answer stays unset: a null string, not an empty one.
  HRESULT STDMETHODCALLTYPE StdMenuEntry(LONG menuId, BSTR* name) override {
    // The out pointer is cleared before any work, so every failure, and every menu number with no
    // entry, leaves the caller a null.
    if (name) *name = nullptr;
    return boundary(source(L"StdMenuEntry").c_str(), IID_IKernelInformation, [&] {
      if (!name) throw ComError(E_POINTER, {}, "no place for the answer");
      // When the portable lookup yields nothing, *name keeps the null set above.
      if (auto entry = k_.StdMenuEntry(menuId)) *name = toBstr(*entry);
    });
  }
  HRESULT STDMETHODCALLTYPE ExtMenuEntry(LONG index, BSTR* name) override {
    return text(L"ExtMenuEntry", k_.ExtMenuEntry(index), name);
  }
  HRESULT STDMETHODCALLTYPE GetExtMenuDescription(LONG, LONG, BSTR*, BSTR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ServerPath(BSTR* path) override { return text(L"ServerPath", k_.ServerPath(), path); }
  HRESULT STDMETHODCALLTYPE ServerName(BSTR* name) override { return text(L"ServerName", k_.ServerName(), name); }
  HRESULT STDMETHODCALLTYPE GetLocalVersion(BSTR* version) override {
    return text(L"GetLocalVersion", k_.GetLocalVersion(), version);
  }

 private:
  // Every string member goes through here. The out pointer is cleared first, and a null out
  // pointer becomes E_POINTER inside the boundary.
  HRESULT text(const wchar_t* member, const std::string& value, BSTR* out) {
    if (out) *out = nullptr;
    return boundary(source(member).c_str(), IID_IKernelInformation, [&] {
      if (!out) throw ComError(E_POINTER, {}, "no place for the answer");
      *out = toBstr(value);
    });
  }
  // Each call loads the icon anew, and the caller owns the single reference of the returned
  // picture.
  HRESULT picture(const wchar_t* member, int group, IPictureDisp** out) {
    if (out) *out = nullptr;
    return boundary(source(member).c_str(), IID_IKernelInformation, [&] {
      if (!out) throw ComError(E_POINTER, {}, "no place for the answer");
      *out = loadIcon(group);
    });
  }

  frame::KernelInformation k_;
};

HRESULT STDMETHODCALLTYPE KernelInformation::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                    VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
  // Identifiers outside the consecutive range are refused before any argument is read.
  if (id < kManufacturerIcon || id > kGetLocalVersion) return DISP_E_MEMBERNOTFOUND;
  // Every member answers as either a method call or a property get. A put or putref alone is
  // refused.
  if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  if (params && params->cNamedArgs) return DISP_E_NONAMEDARGS;
  InvokeArgs args(params, argErr);
  // StdMenuEntry and ExtMenuEntry take one argument, GetExtMenuDescription takes four, and every
  // other member takes none.
  UINT expected = id == kStdMenuEntry || id == kExtMenuEntry ? 1 : id == kGetExtMenuDescription ? 4 : 0;
  if (args.count() != expected) return DISP_E_BADPARAMCOUNT;
  // result is emptied before the call, so it stays empty when the member fails.
  if (result) VariantInit(result);
  return invokeBoundary([&]() -> HRESULT {
    HRESULT hr = S_OK;
    Var answer;
    switch (id) {
      case kManufacturerIcon:
      case kDeviceIcon: {
        IPictureDisp* p = nullptr;
        // Both icon members share this branch and differ only in which resource group the portable
        // side names.
        hr = id == kManufacturerIcon ? ManufacturerIcon(&p) : DeviceIcon(&p);
        answer.vt = VT_DISPATCH;
        answer.pdispVal = p;
        break;
      }
      case kGetExtMenuDescription:
        // Does nothing: the references are left as they came, after checking their types.
        args.i4(0), args.i4(1), args.str(2), args.str(3);
        return S_OK;
      default: {
        // All eight string members share this tail. Each one fills b, and b then becomes the
        // answer as a BSTR.
        BSTR b = nullptr;
        switch (id) {
          case kManufacturerName:
            hr = ManufacturerName(&b);
            break;
          case kDeviceName:
            hr = DeviceName(&b);
            break;
          case kDeviceDescription:
            hr = DeviceDescription(&b);
            break;
          case kExternalHelpFile:
            hr = ExternalHelpFile(&b);
            break;
          case kStdMenuEntry:
            hr = StdMenuEntry(args.i4(0), &b);
            break;
          case kExtMenuEntry:
            hr = ExtMenuEntry(args.i4(0), &b);
            break;
          case kServerPath:
            hr = ServerPath(&b);
            break;
          case kServerName:
            hr = ServerName(&b);
            break;
          case kGetLocalVersion:
            hr = GetLocalVersion(&b);
            break;
        }
        answer.vt = VT_BSTR;
        answer.bstrVal = b;
      }
    }
    // A failed member's HRESULT goes through toException together with excep, and result stays
    // empty.
    if (FAILED(hr)) return toException(hr, excep);
    if (result) {
      *result = answer;
      // The string or picture now belongs to result. Marking answer empty keeps it from still
      // referring to what the caller owns.
      answer.vt = VT_EMPTY;
    }
    return S_OK;
  });
}

}  // namespace

// Creatable::create makes the object, queries riid and drops its own reference, so the caller's
// reference is the only one.
HRESULT createKernelInformation(REFIID riid, void** ppv) { return KernelInformation::create(riid, ppv); }

}  // namespace com
