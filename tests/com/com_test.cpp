// The registered COM server as a host reaches it: through CoCreateInstance, the vtables and
// IDispatch. Runs under Wine after regsvr32 (tests/com/wine_session.py).
#include <gtest/gtest.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QLMDRV_KX40AB2727.h"
#include "QVTHartComps.h"
#include "catalogue/names.h"
#include "frame/com/block_pool.h"
#include "testhost/session.h"
#include "tools/ddhost/com/host_objects.h"

namespace {

using com::Ref;
using com::Var;

// Creates an in-process object through COM and asks it for iid; a failed creation is marked as a
// test failure and leaves the Ref empty, so callers check it before use.
template <class I>
Ref<I> create(const CLSID& clsid, const IID& iid) {
  Ref<I> p;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(p.put())), S_OK);
  return p;
}

// Owns one BSTR and frees it on destruction; freeing null does nothing, so an unfilled Bstr is
// fine. str() shows "<null>" for null and uses the stored length, so embedded NULs count.
struct Bstr {
  BSTR b = nullptr;
  Bstr() = default;
  explicit Bstr(const wchar_t* s) : b(SysAllocString(s)) {}
  ~Bstr() { SysFreeString(b); }
  std::wstring str() const { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }
};

// Maps one member name to its DISPID; id starts as DISPID_UNKNOWN, and a refused name is marked as
// a failure.
DISPID idOf(IDispatch* d, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id), S_OK) << com::narrow(name);
  return id;
}

// Invoke by name; args in the order the member declares them.
HRESULT invoke(IDispatch* d, const wchar_t* name, std::vector<VARIANT> args, VARIANT* result,
               EXCEPINFO* excep = nullptr, UINT* argErr = nullptr) {
  // IDispatch expects rgvarg with the last argument first, so the list is reversed here and
  // callers write arguments in declared order.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  // Positional arguments only: no named ones.
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // Used when the caller passes no EXCEPINFO, so a DISP_E_EXCEPTION answer still has somewhere to
  // write.
  EXCEPINFO local{};
  // METHOD and PROPERTYGET together let one helper reach both methods and properties such as
  // Count.
  return d->Invoke(idOf(d, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                   result, excep ? excep : &local, argErr);
}

// Each byRef overload builds a variant pointing at the caller's variable; the callee may write
// through it, so the variable must outlive the call.
VARIANT byRef(BSTR* b) {
  VARIANT v;
  v.vt = VT_BYREF | VT_BSTR;
  v.pbstrVal = b;
  return v;
}
VARIANT byRef(IDispatch** d) {
  VARIANT v;
  v.vt = VT_BYREF | VT_DISPATCH;
  v.ppdispVal = d;
  return v;
}
VARIANT byRef(VARIANT_BOOL* b) {
  VARIANT v;
  v.vt = VT_BYREF | VT_BOOL;
  v.pboolVal = b;
  return v;
}
// A reference of that type whose pointer is null.
VARIANT nullRef(VARTYPE type) {
  // Setting byref to null covers every VT_BYREF type, since all by-reference pointers share one
  // union slot.
  VARIANT v;
  v.vt = VT_BYREF | type;
  v.byref = nullptr;
  return v;
}
// Passes an object by value without AddRef; the caller keeps its own reference.
VARIANT object(IDispatch* d) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}
VARIANT i4(LONG x) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = x;
  return v;
}

// Source and description of the thread's last error object.
struct ErrorInfo {
  std::string source, description;
};
// GetErrorInfo hands over the thread's error object and clears it; with none set it answers
// S_FALSE and empty strings come back.
ErrorInfo lastError() {
  Ref<IErrorInfo> info;
  ErrorInfo out;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return out;
  BSTR s = nullptr, d = nullptr;
  info->GetSource(&s);
  info->GetDescription(&d);
  // Both texts are copied out before the BSTRs are freed.
  out = {com::fromBstr(s), com::fromBstr(d)};
  SysFreeString(s);
  SysFreeString(d);
  return out;
}

// Finds the already loaded server by module name, so an object must have been created first or the
// handle is null.
HMODULE server() { return GetModuleHandleW(L"QLMDRV_KX40AB2727.dll"); }

// ---- KernelInformation ----
TEST(KernelInformation, TextsAgreeThroughVtableAndDispatch) {
  auto k = create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation);
  ASSERT_TRUE(k);
  // Each case pairs a dispatch name with the matching vtable member and the text both must give.
  struct Case {
    const wchar_t* name;
    HRESULT (STDMETHODCALLTYPE IKernelInformation::*member)(BSTR*);
    std::wstring expected;
  };
  for (const Case& c : std::vector<Case>{
           {L"ManufacturerName", &IKernelInformation::ManufacturerName, L"Quandrel"},
           {L"DeviceName", &IKernelInformation::DeviceName, L"Korvex / RX401 / PKL / FW 1.00.zz / Dev.Rev. 1"},
           {L"DeviceDescription", &IKernelInformation::DeviceDescription, L"Temperature Head Transmitter"},
           {L"ExternalHelpFile", &IKernelInformation::ExternalHelpFile, L""},
           {L"ServerName", &IKernelInformation::ServerName, L"QLMDRV_KX40AB2727.dll"},
           {L"GetLocalVersion", &IKernelInformation::GetLocalVersion, L" 1.4.188.38"}}) {
    Bstr b;
    // First through the vtable, by member pointer.
    EXPECT_EQ((k.get()->*c.member)(&b.b), S_OK);
    EXPECT_EQ(b.str(), c.expected);
    Var r;
    // Then through IDispatch by name; the answer must be a BSTR with the same text, read by its
    // stored length.
    EXPECT_EQ(invoke(k.get(), c.name, {}, &r), S_OK);
    ASSERT_EQ(r.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(r.bstrVal, SysStringLen(r.bstrVal)), c.expected);
  }
}

TEST(KernelInformation, DispatchIdentifiersFollowTheMemberOrder) {
  auto k = create<IDispatch>(CLSID_KernelInformation, IID_IDispatch);
  const wchar_t* members[] = {L"ManufacturerIcon",      L"ManufacturerName", L"DeviceIcon",   L"DeviceName",
                              L"DeviceDescription",     L"ExternalHelpFile", L"StdMenuEntry", L"ExtMenuEntry",
                              L"GetExtMenuDescription", L"ServerPath",       L"ServerName",   L"GetLocalVersion"};
  // DISPIDs start at 0x60030000 and rise by one in declaration order; DeviceName, the fourth
  // member, is 0x60030003.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(idOf(k.get(), members[i]), 0x60030000 + i) << com::narrow(members[i]);
}

TEST(KernelInformation, StdMenuEntryIsNullOutsideTheStandardNumbers) {
  auto k = create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation);
  // Indexed by menu number: 0 and 13 give a null BSTR, the others a name or an empty text, which
  // is not the same as null.
  const wchar_t* expected[] = {nullptr,
                               L"upload_variables",
                               L"Menu_root_menu",
                               L"Menu_root_menu",
                               L"observe_menu",
                               L"trend_menu",
                               L"",
                               L"",
                               L"",
                               L"diagnosis_menu",
                               L"",
                               L"simulation_menu",
                               L"",
                               nullptr};
  for (LONG id = 0; id <= 13; ++id) {
    Bstr b;
    ASSERT_EQ(k->StdMenuEntry(id, &b.b), S_OK);
    // A null expectation means the BSTR itself is null, not an empty text.
    if (!expected[id])
      EXPECT_EQ(b.b, nullptr) << id;
    else
      EXPECT_EQ(b.str(), expected[id]) << id;
  }
  // Negative, one past the table and the largest LONG still answer S_OK, with a null BSTR.
  for (LONG id : {-1L, 14L, 0x7fffffffL}) {
    Bstr b;
    EXPECT_EQ(k->StdMenuEntry(id, &b.b), S_OK);
    EXPECT_EQ(b.b, nullptr) << id;
  }
}

TEST(KernelInformation, IconsArePicturesOfTheirGroupsSize) {
  auto k = create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation);
  struct Case {
    HRESULT (STDMETHODCALLTYPE IKernelInformation::*member)(IPictureDisp**);
    int pixels;
  };
  // The screen's horizontal DPI turns the picture's HIMETRIC size back into pixels.
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  for (const Case& c : {Case{&IKernelInformation::ManufacturerIcon, 32}, Case{&IKernelInformation::DeviceIcon, 48}}) {
    IPictureDisp *first = nullptr, *second = nullptr;
    ASSERT_EQ((k.get()->*c.member)(&first), S_OK);
    ASSERT_EQ((k.get()->*c.member)(&second), S_OK);
    // The Refs take over the two references handed out and release them at scope end.
    Ref<IPictureDisp> a(first), b(second);
    // Two calls must hand out two distinct objects.
    EXPECT_NE(first, second) << "loaded anew on each call";
    Ref<IPicture> p;
    ASSERT_EQ(a->QueryInterface(IID_IPicture, reinterpret_cast<void**>(p.put())), S_OK);
    SHORT type = 0;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    EXPECT_EQ(p->get_Type(&type), S_OK);
    EXPECT_EQ(type, PICTYPE_ICON);
    p->get_Width(&w);
    p->get_Height(&h);
    // HIMETRIC is hundredths of a millimetre, 2540 per inch: at 96 DPI a 32-pixel icon is about
    // 847, and MulDiv(847, 96, 2540) rounds back to 32.
    EXPECT_EQ(MulDiv(w, dpi, 2540), c.pixels);
    EXPECT_EQ(MulDiv(h, dpi, 2540), c.pixels);
  }
}

TEST(KernelInformation, ServerPathIsTheFolderOfTheLoadedLibrary) {
  auto k = create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation);
  wchar_t path[MAX_PATH];
  ASSERT_NE(server(), nullptr);
  // Full path of the loaded library; the folder is everything before the last backslash, with no
  // trailing separator.
  GetModuleFileNameW(server(), path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L'\\'));
  Bstr b;
  ASSERT_EQ(k->ServerPath(&b.b), S_OK);
  EXPECT_EQ(b.str(), folder);
}

TEST(KernelInformation, GetExtMenuDescriptionLeavesItsReferencesAlone) {
  auto k = create<IKernelInformation>(CLSID_KernelInformation, IID_IKernelInformation);
  Bstr name(L"n"), description(L"d");
  BSTR before = name.b;
  // The call succeeds yet keeps the same name BSTR pointer and leaves the description text as it
  // was.
  EXPECT_EQ(k->GetExtMenuDescription(1, 2, &name.b, &description.b), S_OK);
  EXPECT_EQ(name.b, before);
  EXPECT_EQ(description.str(), L"d");
  Var r;
  // The same through dispatch, with both texts passed by reference.
  EXPECT_EQ(invoke(k.get(), L"GetExtMenuDescription", {i4(1), i4(2), byRef(&name.b), byRef(&description.b)}, &r), S_OK);
  EXPECT_EQ(name.str(), L"n");
  EXPECT_EQ(description.str(), L"d");
}

// ---- DDDataModel ----
// A stand-in host in this process, its host classes answered to the component.
struct Host {
  // Members initialise in declaration order, so the session exists before classes uses its factory
  // and before kernel and componentModel wrap its objects.
  th::Session session;
  // Registers the host classes the component creates for as long as Host lives; without them
  // InitVariables fails, as a test below shows.
  hostcom::HostClasses classes{session.host.factory};
  Ref<IDDDataModel> model = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  Ref<IDispatch> kernel{hostcom::expose(hm::KernelPtr(session.host.kernel))};
  Ref<IDispatch> componentModel{hostcom::expose(hm::ComponentModelPtr(session.host.model))};
  // k() and m() only cast the dispatch pointers to the typed interfaces the vtable calls take; no
  // QueryInterface is made.
  IDDKernel* k() { return static_cast<IDDKernel*>(kernel.get()); }
  IComponentModel* m() { return static_cast<IComponentModel*>(componentModel.get()); }
  // Later calls need the variables initialised first; the command list serves as both list
  // arguments.
  void initVariables() {
    Ref<IDispatch> list(hostcom::expose(hm::ReferenceListPtr(session.host.commandList)));
    auto* l = static_cast<IDDReferenceList*>(list.get());
    ASSERT_EQ(model->InitVariables(m(), l, l), S_OK);
  }
};

TEST(DDDataModel, DispatchIdentifiersFollowTheMemberOrder) {
  auto d = create<IDispatch>(CLSID_DDDataModel, IID_IDispatch);
  const wchar_t* members[] = {L"GetCompilerAttrs",
                              L"InitVariables",
                              L"InitCommands",
                              L"InitCollections",
                              L"InitMenus",
                              L"InitEditDisplays",
                              L"InitMethods",
                              L"InitRelations",
                              L"InitArrays",
                              L"ComputeArrayAttrs",
                              L"ComputeCmdAttrs",
                              L"ComputeCollectionAttrs",
                              L"ComputeEditDisplayAttrs",
                              L"ComputeMenuAttrs",
                              L"ComputeMethodAttrs",
                              L"ComputeRefreshSpecifier",
                              L"ComputeUnitSpecifier",
                              L"ComputeVarAttrs",
                              L"ComputeWriteAsOneSpecifier",
                              L"ExecuteMethodBody",
                              L"ComputeMethodValidity",
                              L"ComputeVarType",
                              L"ComputeVarValidity"};
  // Each of the 23 members is 0x60030000 plus its position.
  for (int i = 0; i < 23; ++i) EXPECT_EQ(idOf(d.get(), members[i]), 0x60030000 + i) << com::narrow(members[i]);
  // ComputeVarAttrs is at position 17, 0x11, and its lower-case name finds the same id.
  EXPECT_EQ(idOf(d.get(), L"computevarattrs"), 0x60030011) << "names compare without case";
  DISPID id = 0;
  LPOLESTR unknown = const_cast<LPOLESTR>(L"NoSuchMember");
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
}

TEST(DDDataModel, GetCompilerAttrsAnswersANewEmptyCollectionEachTime) {
  auto m = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  IDispatch *a = nullptr, *b = nullptr;
  ASSERT_EQ(m->GetCompilerAttrs(&a), S_OK);
  ASSERT_EQ(m->GetCompilerAttrs(&b), S_OK);
  Ref<IDispatch> first(a), second(b);
  EXPECT_NE(a, b);
  Var count;
  // A new collection counts zero.
  ASSERT_EQ(invoke(a, L"Count", {}, &count), S_OK);
  EXPECT_EQ(count.lVal, 0);

  // A working collection: Add, Item, Remove, enumeration; indexes from 1.
  Var none;
  // Adds 7 then 8; Item(2) answers 8, so indexes start at 1.
  for (LONG x : {7L, 8L}) EXPECT_EQ(invoke(a, L"Add", {i4(x)}, &none), S_OK);
  Var item, enumerator, afterRemove;
  EXPECT_EQ(invoke(a, L"Item", {i4(2)}, &item), S_OK);
  EXPECT_EQ(item.lVal, 8);
  // The enumerator comes back as an IUnknown in punkVal and is asked for IEnumVARIANT.
  EXPECT_EQ(invoke(a, L"_NewEnum", {}, &enumerator), S_OK);
  Ref<IEnumVARIANT> e;
  ASSERT_EQ(enumerator.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(e.put())), S_OK);
  std::vector<LONG> seen;
  // Fetches one value per pass until Next stops answering S_OK, clearing each value before the
  // next.
  for (Var v; e->Next(1, &v, nullptr) == S_OK; VariantClear(&v)) seen.push_back(v.lVal);
  EXPECT_EQ(seen, (std::vector<LONG>{7, 8}));
  // Removing index 1, the 7, moves the 8 to index 1.
  EXPECT_EQ(invoke(a, L"Remove", {i4(1)}, &none), S_OK);
  EXPECT_EQ(invoke(a, L"Item", {i4(1)}, &afterRemove), S_OK);
  EXPECT_EQ(afterRemove.lVal, 8);
  EXPECT_EQ(invoke(b, L"Count", {}, &count), S_OK);
  EXPECT_EQ(count.lVal, 0) << "collections are independent";
  Var out;
  EXCEPINFO excep{};
  // Index 5 lies past the one remaining item: the call answers DISP_E_EXCEPTION with
  // DISP_E_BADINDEX as scode, and the EXCEPINFO texts are freed by hand.
  EXPECT_EQ(invoke(a, L"Item", {i4(5)}, &out, &excep), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, DISP_E_BADINDEX);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
}

TEST(DDDataModel, ByReferenceArgumentsThroughDispatch) {
  Host h;
  h.initVariables();
  auto variable = h.session.host.find<th::Variable>(hm::ItemKind::Variable, "ST_SensorType_1");
  ASSERT_TRUE(variable);
  // expose hands back a reference this test releases itself at the end.
  IDispatch* obj = hostcom::expose(hm::VariablePtr(variable));
  Bstr name(L"ST_SensorType_1");
  Var answer;
  // Arguments in declared order: kernel, component model, name by reference, object by reference.
  ASSERT_EQ(invoke(h.model.get(), L"ComputeVarAttrs",
                   {object(h.kernel.get()), object(h.componentModel.get()), byRef(&name.b), byRef(&obj)}, &answer),
            S_OK);
  ASSERT_EQ(answer.vt, VT_DISPATCH);
  // The answer is the very pointer passed in the object argument.
  EXPECT_EQ(answer.pdispVal, obj) << "the object comes back as the same reference";
  EXPECT_EQ(name.str(), L"ST_SensorType_1");
  // validityWritten shows the component's procedure ran on the host's object.
  EXPECT_TRUE(variable->validityWritten) << "the item procedure ran on the host's object";
  obj->Release();

  // InAbort by reference reaches the body unchanged; an unknown method is no error.
  IDispatch* item = nullptr;
  Bstr method(L"no_such_method");
  VARIANT_BOOL inAbort = VARIANT_TRUE;
  Var none;
  EXPECT_EQ(
      invoke(h.model.get(), L"ExecuteMethodBody",
             {object(h.kernel.get()), object(h.componentModel.get()), byRef(&method.b), byRef(&item), byRef(&inAbort)},
             &none),
      S_OK);
  // The abort flag reads true afterwards, as it was passed.
  EXPECT_EQ(inAbort, VARIANT_TRUE);

  // The validity members answer a Boolean.
  IDispatch* fresh = hostcom::expose(hm::VariablePtr(variable));
  Var valid;
  EXPECT_EQ(invoke(h.model.get(), L"ComputeVarValidity",
                   {object(h.kernel.get()), object(h.componentModel.get()), byRef(&name.b), byRef(&fresh)}, &valid),
            S_OK);
  EXPECT_EQ(valid.vt, VT_BOOL);
  EXPECT_EQ(valid.boolVal, VARIANT_TRUE);
  fresh->Release();
}

TEST(DDDataModel, AReferenceIsFollowedOneLevelOnly) {
  Host h;
  h.initVariables();
  auto variable = h.session.host.find<th::Variable>(hm::ItemKind::Variable, "ST_SensorType_1");
  ASSERT_TRUE(variable);
  IDispatch* obj = hostcom::expose(hm::VariablePtr(variable));
  // Only the name argument, the third, varies between calls; the object goes by reference each
  // time.
  auto call = [&](VARIANT name, UINT* argErr = nullptr) {
    Var answer;
    return invoke(h.model.get(), L"ComputeVarAttrs",
                  {object(h.kernel.get()), object(h.componentModel.get()), name, byRef(&obj)}, &answer, nullptr,
                  argErr);
  };
  // A variant by reference that holds the text: one level, followed.
  Var text;
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(L"ST_SensorType_1");
  // One level: a by-reference variant pointing at a variant that holds the BSTR.
  VARIANT one;
  one.vt = VT_BYREF | VT_VARIANT;
  one.pvarVal = &text;
  EXPECT_EQ(call(one), S_OK);
  // A variant by reference that holds another reference: a type mismatch, named by position.
  Bstr name(L"ST_SensorType_1");
  VARIANT inner = byRef(&name.b);
  // Two levels: a by-reference variant pointing at a by-reference BSTR, which is refused.
  VARIANT two;
  two.vt = VT_BYREF | VT_VARIANT;
  two.pvarVal = &inner;
  UINT argErr = 99;
  EXPECT_EQ(call(two, &argErr), DISP_E_TYPEMISMATCH);
  // argErr counts back from the last argument: the name is position 2 of 4, so 4 - 1 - 2 = 1.
  EXPECT_EQ(argErr, 1u);
  // A reference to itself ends in the same mismatch, not in an endless walk.
  VARIANT self;
  self.vt = VT_BYREF | VT_VARIANT;
  // self points at itself; since only one level is followed, the check ends.
  self.pvarVal = &self;
  EXPECT_EQ(call(self), DISP_E_TYPEMISMATCH);
  obj->Release();
}

// A by-reference argument whose pointer is null is never read or written through: every member
// that takes references refuses it before it runs, as a type mismatch named by its position, and
// the process lives on. Any referenced type, the object, the name or the abort flag.
TEST(DDDataModel, ANullReferenceIsRefusedBeforeTheCallRuns) {
  Host h;
  h.initVariables();
  auto variable = h.session.host.find<th::Variable>(hm::ItemKind::Variable, "ST_SensorType_1");
  ASSERT_TRUE(variable);
  // The loop runs over positions 9 to 22, from ComputeArrayAttrs through ComputeVarValidity, each
  // Compute member, ExecuteMethodBody and the validity members included.
  constexpr DISPID kComputeArrayAttrs = 0x60030009, kExecuteMethodBody = 0x60030013, kComputeVarValidity = 0x60030016;
  for (DISPID id = kComputeArrayAttrs; id <= kComputeVarValidity; ++id) {
    const bool execute = id == kExecuteMethodBody;
    // ExecuteMethodBody is the member in this range that takes a fifth argument, the abort flag.
    const UINT count = execute ? 5 : 4;
    // Position counted from the first argument; argErr counts from the last.
    struct Case {
      UINT position;
      VARTYPE type;
    };
    // Null references of several types at the object position 3 and the name position 2; positions
    // count from the first argument.
    std::vector<Case> cases{{3, VT_DISPATCH}, {3, VT_VARIANT}, {3, VT_UNKNOWN},
                            {2, VT_BSTR},     {2, VT_VARIANT}, {2, VT_I4}};
    // For ExecuteMethodBody the abort flag at position 4 is tried too.
    if (execute) cases.insert(cases.end(), {{4, VT_BOOL}, {4, VT_VARIANT}});
    for (const Case& c : cases) {
      Bstr name(L"ST_SensorType_1");
      BSTR nameBefore = name.b;
      IDispatch* obj = hostcom::expose(hm::VariablePtr(variable));
      IDispatch* objBefore = obj;
      VARIANT_BOOL inAbort = VARIANT_TRUE;
      std::vector<VARIANT> args{object(h.kernel.get()), object(h.componentModel.get()), byRef(&name.b), byRef(&obj)};
      if (execute) args.push_back(byRef(&inAbort));
      // Exactly one argument per case is replaced by a null reference.
      args[c.position] = nullRef(c.type);
      // calls counts host member calls; the same count afterwards shows the member never reached
      // the host.
      const long callsBefore = h.session.host.state->calls;
      UINT argErr = 99;
      Var answer;
      std::vector<VARIANT> reversed(args.rbegin(), args.rend());
      // Invoke is called directly by DISPID, so the argument count is given here.
      DISPPARAMS params{reversed.data(), nullptr, count, 0};
      EXCEPINFO excep{};
      HRESULT hr =
          h.model->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer, &excep, &argErr);
      const std::string what = "member " + std::to_string(id - 0x60030000) + ", argument " +
                               std::to_string(c.position) + ", type " + std::to_string(c.type);
      EXPECT_EQ(hr, DISP_E_TYPEMISMATCH) << what;
      // For the name at position 2 of ExecuteMethodBody's 5 arguments: 5 - 1 - 2 = 2.
      EXPECT_EQ(argErr, count - 1 - c.position) << what;
      EXPECT_EQ(answer.vt, VT_EMPTY) << what;
      EXPECT_EQ(h.session.host.state->calls, callsBefore) << what << ": the member did not run";
      EXPECT_EQ(name.b, nameBefore) << what << ": nothing written";
      EXPECT_EQ(obj, objBefore) << what << ": nothing written";
      EXPECT_EQ(inAbort, VARIANT_TRUE) << what << ": nothing written";
      // Each case's exposed object is released within its pass.
      obj->Release();
    }
  }

  // The same references, none null: the call runs.
  Bstr name(L"ST_SensorType_1");
  IDispatch* obj = hostcom::expose(hm::VariablePtr(variable));
  Var answer;
  EXPECT_EQ(invoke(h.model.get(), L"ComputeVarAttrs",
                   {object(h.kernel.get()), object(h.componentModel.get()), byRef(&name.b), byRef(&obj)}, &answer),
            S_OK);
  obj->Release();
}

// The other members that take references follow the same rule.
TEST(KernelInformation, ANullReferenceIsRefusedBeforeTheCallRuns) {
  auto k = create<IDispatch>(CLSID_KernelInformation, IID_IDispatch);
  Bstr name(L"n");
  // Positions 2 and 3 are GetExtMenuDescription's two BSTR references.
  for (UINT position : {2u, 3u}) {
    // Both references point at the same BSTR; one is replaced per pass.
    std::vector<VARIANT> args{i4(1), i4(2), byRef(&name.b), byRef(&name.b)};
    args[position] = nullRef(VT_BSTR);
    UINT argErr = 99;
    Var r;
    EXPECT_EQ(invoke(k.get(), L"GetExtMenuDescription", args, &r, nullptr, &argErr), DISP_E_TYPEMISMATCH);
    // Position 3 gives argErr 0, position 2 gives 1.
    EXPECT_EQ(argErr, 3 - position);
  }
  auto attrs = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  IDispatch* collection = nullptr;
  ASSERT_EQ(attrs->GetCompilerAttrs(&collection), S_OK);
  Ref<IDispatch> held(collection);
  UINT argErr = 99;
  Var r;
  // Add's only argument is null: argErr 0, and Count stays zero.
  EXPECT_EQ(invoke(collection, L"Add", {nullRef(VT_I4)}, &r, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);
  EXPECT_EQ(invoke(collection, L"Count", {}, &r), S_OK);
  EXPECT_EQ(r.lVal, 0) << "nothing added";
}

TEST(DDDataModel, BadDispatchCallsAreRefused) {
  Host h;
  Bstr name(L"x");
  Var r;
  UINT argErr = 99;
  // A text where an object belongs, too few arguments, a member that does not exist.
  VARIANT text;
  text.vt = VT_BSTR;
  text.bstrVal = name.b;
  // Three texts where InitVariables takes objects: the first is refused, reported as 2 because
  // three arguments count back from the last.
  EXPECT_EQ(invoke(h.model.get(), L"InitVariables", {text, text, text}, &r, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 2u) << "the first argument, counted from the last";
  // One argument where three belong.
  EXPECT_EQ(invoke(h.model.get(), L"InitVariables", {object(nullptr)}, &r), DISP_E_BADPARAMCOUNT);
  DISPPARAMS none{};
  // 0x60030017 is position 23, one past the last member.
  EXPECT_EQ(h.model->Invoke(0x60030017, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

// A host object whose every call fails with its own error.
class FailingHost final : public IDispatch {
 public:
  // Answers IUnknown and IDispatch with itself; AddRef and Release return fixed counts and never
  // delete, since the object lives on the stack.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IDispatch) return *ppv = nullptr, E_NOINTERFACE;
    *ppv = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
    // Every name maps to id 1.
    return ids[0] = 1, S_OK;
  }
  // Each call fails with DISP_E_EXCEPTION, filling EXCEPINFO with its own scode and texts.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO* e, UINT*) override {
    *e = EXCEPINFO{};
    e->scode = static_cast<SCODE>(0x80041234);
    e->bstrSource = SysAllocString(L"FailingHost");
    e->bstrDescription = SysAllocString(L"the host refuses");
    return DISP_E_EXCEPTION;
  }
};

TEST(DDDataModel, FailuresComeBackAsHResultsWithErrorInformation) {
  Host h;
  h.initVariables();
  FailingHost failing;
  struct Case {
    const char* what;
    HRESULT hr;
    ErrorInfo error;
    std::function<HRESULT(Host&)> call;
  };
  // Calls ComputeVarAttrs through the vtable and checks that a failed call leaves the answer null.
  auto computeVar = [](Host& host, IDDKernel* kernel, const wchar_t* name, IDispatch* obj) {
    Bstr n(name);
    IDDVariable* o = static_cast<IDDVariable*>(obj);
    IDDVariable* answer = nullptr;
    HRESULT hr = host.model->ComputeVarAttrs(kernel, host.m(), &n.b, &o, &answer);
    EXPECT_EQ(answer, nullptr) << "no answer from a failed call";
    return hr;
  };
  // Each case gives the expected HRESULT, error source and description prefix.
  std::vector<Case> cases{
      {"the host's own failure passes through",
       static_cast<HRESULT>(0x80041234),
       {"FailingHost", "the host refuses"},
       [&](Host& host) {
         // Passed as the component model, so the component's first call into it fails; the host's
         // scode comes back as the HRESULT and its texts as the error object.
         auto* f = reinterpret_cast<IComponentModel*>(&failing);
         return host.model->InitVariables(f, nullptr, nullptr);
       }},
      {"a null Obj for a known name",
       E_FAIL,
       {"DDDataModel.ComputeVarAttrs", "object required: "},
       [&](Host& host) { return computeVar(host, host.k(), L"ST_SensorType_1", nullptr); }},
      {"a value of the wrong type",
       E_FAIL,
       {"DDDataModel.ComputeVarAttrs", "type mismatch: a text is not a number"},
       [&](Host& host) {
         // A text in MS_Unit_1 makes the computation for ST_SensorType_1 fail with the type
         // mismatch named below.
         host.session.host.set("MS_Unit_1", hm::Variant::str("abc"));
         auto v = host.session.host.find<th::Variable>(hm::ItemKind::Variable, "ST_SensorType_1");
         Ref<IDispatch> obj(hostcom::expose(hm::VariablePtr(v)));
         return computeVar(host, host.k(), L"ST_SensorType_1", obj.get());
       }},
      {"a missing by-reference argument",
       E_POINTER,
       {"DDDataModel.ExecuteMethodBody", ""},
       [&](Host& host) {
         Bstr n(L"x");
         IDDItem* item = nullptr;
         // The abort flag pointer is null in this vtable call: E_POINTER, with the member's name
         // as source; the empty prefix accepts any description.
         return host.model->ExecuteMethodBody(host.k(), host.m(), &n.b, &item, nullptr);
       }},
  };
  for (auto& c : cases) {
    // Clears the thread's error object so each case reads only its own.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(c.call(h), c.hr) << c.what;
    ErrorInfo e = lastError();
    EXPECT_EQ(e.source, c.error.source) << c.what;
    // rfind at 0 tests a prefix, e.g. "object required: " followed by whatever the component
    // appends.
    EXPECT_EQ(e.description.rfind(c.error.description, 0), 0u) << c.what << ": " << e.description;
  }
}

// One host object of the interface `iface`, by the dispatch identifiers the stand-in answers (the
// component keeps them per interface): it answers every call as a host would, but for `member`,
// which answers a reference to nothing, or leaves one in its by-reference argument. The method
// context hands out `builtins` as its second interface.
class NullReferenceHost final : public IDispatch {
 public:
  // Takes the member table of iface from exposedMembers, so its DISPIDs are those the component
  // uses for that interface.
  NullReferenceHost(const wchar_t* iface, const wchar_t* member, bool inArgument, IDispatch* next = nullptr,
                    IDispatch* builtins = nullptr)
      : member_(member), inArgument_(inArgument), next_(next), builtins_(builtins) {
    for (auto& [name, members] : hostcom::exposedMembers())
      if (std::wstring(name) == iface) members_ = members;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    // Asked for IDDBuiltins with a builtins object given, it hands that object back without
    // AddRef; without one it answers with itself.
    if (riid == DIID_IDDBuiltins && builtins_) return *ppv = builtins_, S_OK;
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != DIID_IDDBuiltins) return *ppv = nullptr, E_NOINTERFACE;
    *ppv = this;
    return S_OK;
  }
  // Fixed counts, since these objects live on the stack.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are compared without case; the first match wins.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    for (auto& m : members_)
      if (lstrcmpiW(names[0], m.name) == 0) return ids[0] = m.id, S_OK;
    return ids[0] = DISPID_UNKNOWN, DISP_E_UNKNOWNNAME;
  }
  // Finds the name of the id; an unknown id answers DISP_E_MEMBERNOTFOUND before anything is
  // recorded.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    std::wstring name;
    for (auto& m : members_)
      if (m.id == id) name = m.name;
    if (name.empty()) return DISP_E_MEMBERNOTFOUND;
    // Records each call in the shared list, which must be set before any call.
    calls->push_back(name);
    if (result) VariantInit(result);
    // The chosen member either answers a by-reference I4 with a null pointer, or writes one into
    // every by-reference variant argument after clearing it.
    if (name == member_) {
      VARIANT nothing = nullRef(VT_I4);
      if (!inArgument_) {
        if (result) *result = nothing;
        return S_OK;
      }
      for (UINT i = 0; i < params->cArgs; ++i)
        if (params->rgvarg[i].vt == (VT_BYREF | VT_VARIANT)) {
          VariantClear(params->rgvarg[i].pvarVal);
          *params->rgvarg[i].pvarVal = nothing;
        }
      return S_OK;
    }
    if (!result) return S_OK;
    // With a next object, every answer is that object, so the model leads to the context;
    // otherwise GetAborted answers false, Put members and AssignValue true, and the rest stay
    // empty.
    if (next_) {
      result->vt = VT_DISPATCH;
      result->pdispVal = next_;
    } else if (name == L"GetAborted") {
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_FALSE;
    } else if (name.rfind(L"Put", 0) == 0 || name == L"AssignValue") {
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
    }
    return S_OK;
  }
  // One list shared by the three objects of a case.
  std::vector<std::wstring>* calls = nullptr;

 private:
  std::vector<com::Member> members_;
  std::wstring member_;
  bool inArgument_;
  IDispatch* next_;
  IDispatch* builtins_;
};

// The component follows the rule too when the host hands it a reference to nothing, as an answer
// or in a by-reference argument: never read, the call fails with a type mismatch.
TEST(DDDataModel, AHostsReferenceToNothingIsATypeMismatch) {
  Host h;
  h.initVariables();
  struct Case {
    const wchar_t* member;
    bool inArgument;
  };
  // AssignValue answering nothing, CallBuiltin answering nothing, and CallBuiltin writing nothing
  // into its argument.
  for (const Case& c : {Case{L"AssignValue", false}, Case{L"CallBuiltin", false}, Case{L"CallBuiltin", true}}) {
    std::vector<std::wstring> calls;
    NullReferenceHost builtins(L"IDDBuiltins", c.member, c.inArgument);
    NullReferenceHost context(L"IDDMethodContext", c.member, c.inArgument, nullptr, &builtins);
    // The model answers with the context, and the context hands out the builtins on
    // QueryInterface.
    NullReferenceHost model(L"IComponentModel", c.member, c.inArgument, &context);
    builtins.calls = context.calls = model.calls = &calls;
    Bstr name(L"__QVT__post_upload");
    IDDItem* item = nullptr;
    VARIANT_BOOL inAbort = VARIANT_FALSE;
    SetErrorInfo(0, nullptr);
    HRESULT hr =
        h.model->ExecuteMethodBody(h.k(), reinterpret_cast<IComponentModel*>(&model), &name.b, &item, &inAbort);
    const std::string what = com::narrow(c.member) + (c.inArgument ? " in its argument" : " as its answer");
    // The member was reached, so the failure comes from its answer.
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), c.member) != calls.end()) << what;
    EXPECT_TRUE(FAILED(hr)) << what;
    EXPECT_NE(lastError().description.find("type mismatch"), std::string::npos)
        << what << ": " << lastError().description;
  }
}

TEST(DDDataModel, AHostClassThatCannotBeCreatedFailsTheCallUntilTheHostRegistersIt) {
  th::Session session;
  auto model = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  // No host classes are registered here, so the component cannot create DDVariable.
  Ref<IDispatch> componentModel{hostcom::expose(hm::ComponentModelPtr(session.host.model))};
  Ref<IDispatch> list(hostcom::expose(hm::ReferenceListPtr(session.host.commandList)));
  auto* m = static_cast<IComponentModel*>(componentModel.get());
  auto* l = static_cast<IDDReferenceList*>(list.get());

  SetErrorInfo(0, nullptr);
  // 0x80040154 is REGDB_E_CLASSNOTREG, passed through as the HRESULT and written in hex in the
  // description.
  EXPECT_EQ(model->InitVariables(m, l, l), REGDB_E_CLASSNOTREG);
  ErrorInfo e = lastError();
  EXPECT_EQ(e.source, "DDDataModel.InitVariables");
  EXPECT_EQ(e.description, "creating the host class DDVariable failed: 0x80040154");
  // Nothing was registered on the host.
  EXPECT_TRUE(session.host.state->registrationOrder.empty());

  // The same object, once the classes are there: the failed class is looked up again.
  hostcom::HostClasses classes{session.host.factory};
  // The same model object tries the class again instead of keeping the first failure.
  EXPECT_EQ(model->InitVariables(m, l, l), S_OK);
  EXPECT_FALSE(session.host.state->registrationOrder.empty());
}

TEST(DDDataModel, ANullKernelIsAnErrorNotACrash) {
  Host h;
  h.initVariables();
  // Every variable with a null kernel: success is allowed, but a failure must come with a
  // description.
  for (auto name : cat::kVariableNames) {
    auto v = h.session.host.find<th::Variable>(hm::ItemKind::Variable, std::string(name));
    Ref<IDispatch> obj(hostcom::expose(hm::VariablePtr(v)));
    Bstr n(com::widen(std::string(name)).c_str());
    IDDVariable* o = static_cast<IDDVariable*>(obj.get());
    IDDVariable* answer = nullptr;
    HRESULT hr = h.model->ComputeVarAttrs(nullptr, h.m(), &n.b, &o, &answer);
    // Takes over any answer so it is released.
    Ref<IDDVariable> held(answer);
    if (FAILED(hr)) {
      EXPECT_FALSE(lastError().description.empty()) << name;
    }
  }
}

// ---- texts laid out in the caller's room ----
TEST(BstrIn, ReadsAsABstrOrDeclines) {
  wchar_t room[16];
  // bstrIn lays the BSTR out in room, length prefix, text and terminator, so the answer points
  // into room and lives only as long as it.
  BSTR b = com::bstrIn("Grüße", room, 16);
  ASSERT_NE(b, nullptr);
  // 5 UTF-16 units, 10 bytes.
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(SysStringByteLen(b), 10u);
  EXPECT_EQ(std::wstring(b), L"Gr\u00fc\u00dfe");  // and terminated
  EXPECT_EQ(com::fromBstr(b), "Grüße");

  struct Case {
    std::string text;
    size_t units;
  };
  // Too long for the room (prefix and terminator count), or not plain UTF-8: the caller
  // allocates instead.
  for (const Case& c : {Case{std::string(14, 'x'), 16}, Case{"x", 3}, Case{"\xff\xfe", 16}})
    EXPECT_EQ(com::bstrIn(c.text, room, c.units), nullptr) << c.text.size();
  // 13 characters fit 16 units: 2 for the 4-byte prefix, 13 for the text, 1 for the terminator; 14
  // would need 17 and is refused, as is "x" in 3.
  EXPECT_NE(com::bstrIn(std::string(13, 'x'), room, 16), nullptr);
}

// ---- the pool the bridge's wrappers come from ----
TEST(BlockPool, AFreedBlockIsReusedAndSlabsStayWhileABlockIsOut) {
  // Static so the pool lives for the whole program.
  static com::BlockPool pool;
  // The size class that serves 48-byte blocks.
  const unsigned c = com::BlockPool::sizeClass(48);
  void* a = pool.take(c);
  ASSERT_NE(a, nullptr);
  pool.give(a, c);
  // A block given back is the next one taken.
  EXPECT_EQ(pool.take(c), a);

  // Given back while `a` is out, the slab must stay: `a` is still written to, and the next
  // block comes from the same slab.
  pool.release();
  // a is still written after release, so its slab must still be there.
  std::memset(a, 0x5A, 48);
  void* b = pool.take(c);
  // The next block lies 48 bytes after a, in the same slab.
  EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 48);
  pool.give(a, c);
  pool.give(b, c);
  pool.release();  // nothing out: the slabs go
  // After the slabs are gone, taking must still succeed.
  void* fresh = pool.take(c);
  ASSERT_NE(fresh, nullptr);
  pool.give(fresh, c);
  pool.release();
}

// ---- the server ----
TEST(Server, CanUnloadOnlyWithoutObjectsAndLocks) {
  // Creating an object loads the library, so server() finds it.
  auto probe = create<IUnknown>(CLSID_KernelInformation, IID_IUnknown);  // loads the library
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(server(), "DllCanUnloadNow")));
  ASSERT_NE(canUnload, nullptr);
  // A live object keeps the server from unloading.
  EXPECT_EQ(canUnload(), S_FALSE);
  // Assigning an empty Ref releases the object.
  probe = Ref<IUnknown>();
  EXPECT_EQ(canUnload(), S_OK);

  Ref<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_DDDataModel, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(factory.put())),
            S_OK);
  // A lock alone keeps the server loaded.
  factory->LockServer(TRUE);
  EXPECT_EQ(canUnload(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(canUnload(), S_OK);

  // Objects the members hand out count too.
  auto m = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  IDispatch* attrs = nullptr;
  m->GetCompilerAttrs(&attrs);
  // Releasing the model leaves the collection it handed out alive, and that still counts.
  m = Ref<IDDDataModel>();
  EXPECT_EQ(canUnload(), S_FALSE);
  attrs->Release();
  EXPECT_EQ(canUnload(), S_OK);
}

TEST(Server, AnUnbalancedUnlockNeitherUnloadsNorBreaksALiveObject) {
  auto m = create<IDDDataModel>(CLSID_DDDataModel, IID_IDDDataModel);
  ASSERT_TRUE(m);
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(GetProcAddress(server(), "DllCanUnloadNow")));
  ASSERT_NE(canUnload, nullptr);
  Ref<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_DDDataModel, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(factory.put())),
            S_OK);
  // Answers S_OK though no lock is held.
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);  // no lock to release
  EXPECT_EQ(canUnload(), S_FALSE) << "an object is alive";
  // Asks COM to unload idle libraries now; since the server answered S_FALSE it stays loaded and m
  // keeps working.
  CoFreeUnusedLibrariesEx(0, 0);  // a host unloads what answers S_OK
  IDispatch* attrs = nullptr;
  EXPECT_EQ(m->GetCompilerAttrs(&attrs), S_OK) << "the object still works";
  ASSERT_NE(attrs, nullptr);
  attrs->Release();
  m = Ref<IDDDataModel>();
  EXPECT_EQ(canUnload(), S_OK);
  // The count stayed at zero: one lock holds the server again, its unlock frees it.
  factory->LockServer(TRUE);
  EXPECT_EQ(canUnload(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(canUnload(), S_OK);
}

TEST(Server, TypeLibraryDescribesTheTwoClassesOnly) {
  Ref<ITypeLib> lib;
  // Version 1.0 under LCID 0x0409, US English.
  ASSERT_EQ(LoadRegTypeLib(LIBID_QLMDRV_KX40AB2727, 1, 0, 0x0409, lib.put()), S_OK);
  // Four type infos: the two interfaces and two classes checked below, nothing else.
  EXPECT_EQ(lib->GetTypeInfoCount(), 4u);
  for (const GUID* iid : {&IID__KernelInformation, &IID__DDDataModel}) {
    Ref<ITypeInfo> info;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(*iid, info.put()), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    // Both the dual and the hidden flag are set.
    EXPECT_EQ(attr->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN), TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN);
    info->ReleaseTypeAttr(attr);
  }
  for (const GUID* clsid : {&CLSID_KernelInformation, &CLSID_DDDataModel}) {
    Ref<ITypeInfo> info;
    ASSERT_EQ(lib->GetTypeInfoOfGuid(*clsid, info.put()), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCANCREATE);
    info->ReleaseTypeAttr(attr);
  }
  Ref<ITypeInfo> host;
  // The host's IDDDataModel interface is not described in this library.
  EXPECT_NE(lib->GetTypeInfoOfGuid(IID_IDDDataModel, host.put()), S_OK) << "the host's interfaces stay the host's";
}

// ---- the stand-in host ----
// The host objects the component calls follow the server's rule: a null reference is refused
// before the host runs the member, and nothing is written back through it.
TEST(HostStandIn, ANullReferenceIsRefusedBeforeTheCallRuns) {
  th::Session session;
  // Only the component model is exposed; no host classes are needed.
  Ref<IDispatch> model{hostcom::expose(hm::ComponentModelPtr(session.host.model))};
  Bstr name(L"some_method");
  IDispatch* item = nullptr;
  // Each null reference type at each of GetMethodContext's two positions.
  for (VARIANT bad : {nullRef(VT_DISPATCH), nullRef(VT_VARIANT), nullRef(VT_BSTR)}) {
    for (UINT position : {0u, 1u}) {
      std::vector<VARIANT> args{byRef(&item), byRef(&name.b)};
      args[position] = bad;
      const long before = session.host.state->calls;
      UINT argErr = 99;
      Var r;
      EXPECT_EQ(invoke(model.get(), L"GetMethodContext", args, &r, nullptr, &argErr), DISP_E_TYPEMISMATCH)
          << position << " " << bad.vt;
      // Two arguments: position 0 gives argErr 1, position 1 gives 0.
      EXPECT_EQ(argErr, 1 - position);
      EXPECT_EQ(session.host.state->calls, before) << "the host did not run the member";
    }
  }

  // The builtins come with a method context.
  Var context;
  // With valid references the answer is an object that also answers IDDBuiltins.
  ASSERT_EQ(invoke(model.get(), L"GetMethodContext", {byRef(&item), byRef(&name.b)}, &context), S_OK);
  ASSERT_EQ(context.vt, VT_DISPATCH);
  Ref<IDispatch> builtins;
  ASSERT_EQ(context.pdispVal->QueryInterface(DIID_IDDBuiltins, reinterpret_cast<void**>(builtins.put())), S_OK);
  // CallBuiltin takes the id 7 as a by-reference I4 and the value as a by-reference variant.
  LONG id = 7;
  Var value;
  VARIANT valueRef;
  valueRef.vt = VT_BYREF | VT_VARIANT;
  valueRef.pvarVal = &value;
  VARIANT idRef;
  idRef.vt = VT_BYREF | VT_I4;
  idRef.plVal = &id;
  for (VARIANT bad : {nullRef(VT_I4), nullRef(VT_VARIANT), nullRef(VT_BSTR)}) {
    for (UINT position : {0u, 1u}) {
      std::vector<VARIANT> args{idRef, valueRef};
      args[position] = bad;
      // builtins records each builtin the host ran.
      const size_t before = session.host.state->builtins.size();
      UINT argErr = 99;
      Var r;
      EXPECT_EQ(invoke(builtins.get(), L"CallBuiltin", args, &r, nullptr, &argErr), DISP_E_TYPEMISMATCH)
          << position << " " << bad.vt;
      EXPECT_EQ(argErr, 1 - position);
      EXPECT_EQ(session.host.state->builtins.size(), before) << "the host did not run the builtin";
    }
  }
  Var r;
  EXPECT_EQ(invoke(builtins.get(), L"CallBuiltin", {idRef, valueRef}, &r), S_OK);
  // Only the valid call is recorded.
  EXPECT_EQ(session.host.state->builtins.size(), 1u);
}

// What the stand-in answers by name is what its interface description says.
TEST(HostStandIn, DispatchIdentifiersMatchTheInterfaceDescription) {
  // Loads the two generated type libraries from their files without registering them.
  std::vector<Ref<ITypeLib>> libs;
  for (const char* file : {"QVTHartTypes.tlb", "QVTHartComps.tlb"}) {
    // The build folder's path becomes a drive path on Z: with backslashes.
    std::wstring path = L"Z:" + com::widen(std::string(DD_GENERATED_DIR) + "/" + file);
    for (auto& c : path)
      if (c == L'/') c = L'\\';
    Ref<ITypeLib> lib;
    ASSERT_EQ(LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.put()), S_OK) << com::narrow(path);
    libs.push_back(lib);
  }
  for (auto& [iface, members] : hostcom::exposedMembers()) {
    Ref<ITypeInfo> info;
    for (auto& lib : libs) {
      MEMBERID id;
      USHORT found = 1;
      ITypeInfo* raw = nullptr;
      std::wstring name = iface;
      // The first library that knows the interface name supplies its type info; found starts at 1
      // to ask for one match.
      if (!info && SUCCEEDED(lib->FindName(name.data(), 0, &raw, &id, &found)) && found) info = Ref<ITypeInfo>(raw);
    }
    ASSERT_TRUE(info) << com::narrow(iface);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    // The function count must equal the exposed members, so none is missing or extra.
    EXPECT_EQ(attr->cFuncs, members.size()) << com::narrow(iface);
    info->ReleaseTypeAttr(attr);
    for (auto& m : members) {
      MEMBERID id = DISPID_UNKNOWN;
      LPOLESTR n = const_cast<LPOLESTR>(m.name);
      EXPECT_EQ(info->GetIDsOfNames(&n, 1, &id), S_OK) << com::narrow(iface) << "." << com::narrow(m.name);
      // Each member's DISPID must match the description.
      EXPECT_EQ(id, m.id) << com::narrow(iface) << "." << com::narrow(m.name);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // COM is initialised on this thread as a single-threaded apartment before any test creates
  // objects; if that fails the run ends with 2.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  int rc = RUN_ALL_TESTS();
  // Undoes the initialisation after all tests, keeping their result as the exit code.
  CoUninitialize();
  return rc;
}
