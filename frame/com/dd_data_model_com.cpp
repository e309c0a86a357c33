// DDDataModel over COM: the portable data model behind the host's dual interface. Host objects
// come in as IDispatch and are used through the bridge; nothing is kept between calls.
#include "QLMDRV_KX40AB2727.h"
#include "QVTHartComps.h"
#include "frame/com/bridge.h"
#include "frame/com/com_support.h"
#include "frame/com/data_model_members.h"
#include "frame/com/server.h"
#include "frame/dd_data_model.h"

namespace com {

namespace {

// The dispatch identifiers count up from kFirst in one fixed order, and Invoke relies on it.
// Identifiers up to kInitArrays are the Init members and take three arguments. kExecuteMethodBody
// takes five, and the rest take four. The Init entries must also follow DD_INIT_MEMBERS, because
// kInits is indexed by distance from kInitVariables.
constexpr DISPID kFirst = 0x60030000;
enum : DISPID {
  kGetCompilerAttrs = kFirst,
  kInitVariables,
  kInitCommands,
  kInitCollections,
  kInitMenus,
  kInitEditDisplays,
  kInitMethods,
  kInitRelations,
  kInitArrays,
  kComputeArrayAttrs,
  kComputeCmdAttrs,
  kComputeCollectionAttrs,
  kComputeEditDisplayAttrs,
  kComputeMenuAttrs,
  kComputeMethodAttrs,
  kComputeRefreshSpecifier,
  kComputeUnitSpecifier,
  kComputeVarAttrs,
  kComputeWriteAsOneSpecifier,
  kExecuteMethodBody,
  kComputeMethodValidity,
  kComputeVarType,
  kComputeVarValidity,
};

// The rows follow the enum order exactly, because Invoke takes a member's name from kMembers[id -
// kFirst]. For example, kInitMenus is kFirst + 4 and names row 4, "InitMenus". A row out of place
// would put the wrong member name into the error source.
const Member kMembers[] = {{L"GetCompilerAttrs", kGetCompilerAttrs},
                           {L"InitVariables", kInitVariables},
                           {L"InitCommands", kInitCommands},
                           {L"InitCollections", kInitCollections},
                           {L"InitMenus", kInitMenus},
                           {L"InitEditDisplays", kInitEditDisplays},
                           {L"InitMethods", kInitMethods},
                           {L"InitRelations", kInitRelations},
                           {L"InitArrays", kInitArrays},
                           {L"ComputeArrayAttrs", kComputeArrayAttrs},
                           {L"ComputeCmdAttrs", kComputeCmdAttrs},
                           {L"ComputeCollectionAttrs", kComputeCollectionAttrs},
                           {L"ComputeEditDisplayAttrs", kComputeEditDisplayAttrs},
                           {L"ComputeMenuAttrs", kComputeMenuAttrs},
                           {L"ComputeMethodAttrs", kComputeMethodAttrs},
                           {L"ComputeRefreshSpecifier", kComputeRefreshSpecifier},
                           {L"ComputeUnitSpecifier", kComputeUnitSpecifier},
                           {L"ComputeVarAttrs", kComputeVarAttrs},
                           {L"ComputeWriteAsOneSpecifier", kComputeWriteAsOneSpecifier},
                           {L"ExecuteMethodBody", kExecuteMethodBody},
                           {L"ComputeMethodValidity", kComputeMethodValidity},
                           {L"ComputeVarType", kComputeVarType},
                           {L"ComputeVarValidity", kComputeVarValidity}};

// Builds the error source reported for a member, such as "DDDataModel.InitMenus".
std::wstring source(const wchar_t* member) { return std::wstring(L"DDDataModel.") + member; }

// Lets the typed by-reference slots of the vtable members pass through the helpers below, which
// work on IDispatch slots.
template <class T>
IDispatch** out(T** p) {
  return reinterpret_cast<IDispatch**>(p);
}

// Replaces a by-reference string only when the member changed it.
void storeName(BSTR* name, const std::string& value) {
  // An unchanged name keeps the caller's BSTR. The new string is made before the old one is freed,
  // so a bad_alloc from toBstr leaves the caller's string intact.
  if (fromBstr(*name) == value) return;
  BSTR fresh = toBstr(value);
  SysFreeString(*name);
  *name = fresh;
}

// Stores the object the member left in a by-reference argument.
void storeObject(IDispatch** slot, IDispatch* value) {
  // The slot owns one reference. The new object gains one before the old one loses its own, and
  // the same pointer stored again changes nothing.
  if (*slot == value) return;
  if (value) value->AddRef();
  if (*slot) (*slot)->Release();
  *slot = value;
}

// Returns its argument so an owned reference can be handed out in one expression; null passes
// through untouched.
IDispatch* addRef(IDispatch* d) {
  if (d) d->AddRef();
  return d;
}

// Serves _DDDataModel and IDDDataModel with one IDispatch: both look their names up in kMembers
// and go through the same Invoke.
class DataModel final : public Creatable<DataModel, _DDDataModel, IDDDataModel> {
 public:
  // ---- IDispatch, shared by both interfaces: the default one has no members of its own ----
  static const auto& members() { return kMembers; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) override;

  // ---- IDDDataModel ----
  HRESULT STDMETHODCALLTYPE GetCompilerAttrs(IDispatch** attributes) override {
    // Each call hands the caller a new collection, whose reference the caller then owns.
    return boundary(source(L"GetCompilerAttrs").c_str(), IID_IDDDataModel, [&] {
      // A null out-pointer becomes E_POINTER with error information through boundary, not a crash.
      if (!attributes) throw ComError(E_POINTER, {}, "no place for the answer");
      *attributes = newCollection();
    });
  }

// Generates one vtable member per Init name. L## #Name turns the name into the wide member name,
// and the member pointer selects the data model function that init calls.
#define INIT_MEMBER(Name)                                                                                         \
  HRESULT STDMETHODCALLTYPE Name(IComponentModel* model, IDDReferenceList* commands, IDDReferenceList* relations) \
      override {                                                                                                  \
    return init(L## #Name, &frame::DDDataModel::Name, model, commands, relations);                                \
  }
  DD_INIT_MEMBERS(INIT_MEMBER)
#undef INIT_MEMBER

#define COMPUTE_MEMBER(Name, ComType, HostType)                                                                 \
  HRESULT STDMETHODCALLTYPE Name(IDDKernel* kernel, IComponentModel* model, BSTR* name, ComType** obj,          \
                                 ComType** answer) override {                                                   \
    return compute<HostType>(L## #Name, &frame::DDDataModel::Name, kernel, model, name, out(obj), out(answer)); \
  }
  DD_COMPUTE_MEMBERS(COMPUTE_MEMBER)
#undef COMPUTE_MEMBER

  HRESULT STDMETHODCALLTYPE ExecuteMethodBody(IDDKernel* kernel, IComponentModel* model, BSTR* name, IDDItem** obj,
                                              VARIANT_BOOL* inAbort) override {
    // Reads the by-reference name, object and abort flag, runs the data model, then writes all
    // three back.
    return boundary(source(L"ExecuteMethodBody").c_str(), IID_IDDDataModel, [&] {
      // All three pointers are checked before any is read.
      if (!name || !obj || !inAbort) throw ComError(E_POINTER, {}, "a by-reference argument is missing");
      auto k = fromHost<hm::IDDKernel>(kernel);
      auto m = fromHost<hm::IComponentModel>(model);
      std::string n = fromBstr(*name);
      auto o = fromHost<hm::IDDItem>(*obj);
      // Any nonzero VARIANT_BOOL counts as true, not only VARIANT_TRUE.
      bool abort = *inAbort != VARIANT_FALSE;
      model_.ExecuteMethodBody(k, m, n, o, abort);
      // Write-back follows the model call, so if the model throws, the caller's arguments are left
      // as they came in.
      storeName(name, n);
      storeObject(out(obj), dispatchOf(o));
      *inAbort = abort ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }

  // Answers through validity, which reports false in `valid` when the call fails.
  HRESULT STDMETHODCALLTYPE ComputeMethodValidity(IDDKernel* kernel, IComponentModel* model, BSTR* name,
                                                  IDDMethod** obj, VARIANT_BOOL* valid) override {
    return validity<hm::IDDMethod>(L"ComputeMethodValidity", &frame::DDDataModel::ComputeMethodValidity, kernel, model,
                                   name, out(obj), valid);
  }
  HRESULT STDMETHODCALLTYPE ComputeVarValidity(IDDKernel* kernel, IComponentModel* model, BSTR* name, IDDVariable** obj,
                                               VARIANT_BOOL* valid) override {
    return validity<hm::IDDVariable>(L"ComputeVarValidity", &frame::DDDataModel::ComputeVarValidity, kernel, model,
                                     name, out(obj), valid);
  }

 private:
  using ListPtr = hm::ReferenceListPtr;
  using InitFn = void (frame::DDDataModel::*)(hm::ComponentModelPtr, ListPtr, ListPtr);
  // The data model signature shared by every Compute member: the name and object come by
  // reference, and the answer is returned.
  template <class T>
  using ComputeFn = hm::Ref<T> (frame::DDDataModel::*)(hm::KernelPtr, hm::ComponentModelPtr, std::string&, hm::Ref<T>&);
  template <class T>
  using ValidityFn = bool (frame::DDDataModel::*)(hm::KernelPtr, hm::ComponentModelPtr, std::string&, hm::Ref<T>&);

  // Host objects are wrapped for this call only; nothing refers to them once the call returns.
  HRESULT init(const wchar_t* member, InitFn fn, IDispatch* model, IDispatch* commands, IDispatch* relations) {
    return boundary(source(member).c_str(), IID_IDDDataModel, [&] {
      (model_.*fn)(fromHost<hm::IComponentModel>(model), fromHost<hm::IDDReferenceList>(commands),
                   fromHost<hm::IDDReferenceList>(relations));
    });
  }

  // Kernel and ComponentModel by value; Name and Obj by reference: whatever the dispatcher stores
  // into Obj is what the caller's Obj refers to afterwards.
  template <class T>
  HRESULT compute(const wchar_t* member, ComputeFn<T> fn, IDispatch* kernel, IDispatch* model, BSTR* name,
                  IDispatch** obj, IDispatch** answer) {
    // The answer is cleared before boundary runs, so every failure path leaves the caller a null
    // answer rather than garbage.
    if (answer) *answer = nullptr;
    return boundary(source(member).c_str(), IID_IDDDataModel, [&] {
      if (!name || !obj || !answer) throw ComError(E_POINTER, {}, "a by-reference argument is missing");
      std::string n = fromBstr(*name);
      hm::Ref<T> o = fromHost<T>(*obj);
      // n and o are passed by reference; whatever the data model leaves in them is what storeName
      // and storeObject hand back.
      hm::Ref<T> result = (model_.*fn)(fromHost<hm::IDDKernel>(kernel), fromHost<hm::IComponentModel>(model), n, o);
      storeName(name, n);
      storeObject(obj, dispatchOf(o));
      *answer = addRef(dispatchOf(result));
    });
  }

  template <class T>
  HRESULT validity(const wchar_t* member, ValidityFn<T> fn, IDispatch* kernel, IDispatch* model, BSTR* name,
                   IDispatch** obj, VARIANT_BOOL* valid) {
    // Starts at false, so a failed call never reports a stale or uninitialised validity.
    if (valid) *valid = VARIANT_FALSE;
    return boundary(source(member).c_str(), IID_IDDDataModel, [&] {
      if (!name || !obj || !valid) throw ComError(E_POINTER, {}, "a by-reference argument is missing");
      std::string n = fromBstr(*name);
      hm::Ref<T> o = fromHost<T>(*obj);
      bool v = (model_.*fn)(fromHost<hm::IDDKernel>(kernel), fromHost<hm::IComponentModel>(model), n, o);
      storeName(name, n);
      storeObject(obj, dispatchOf(o));
      *valid = v ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }

  // factory_ is declared before model_, so it is constructed first and already exists when model_
  // receives it.
  HostFactory factory_;
  frame::DDDataModel model_{factory_, &registrySettings()};
};

// ---- IDispatch::Invoke: unpacks the arguments, calls the member, writes references back ----
HRESULT STDMETHODCALLTYPE DataModel::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                            EXCEPINFO* excep, UINT* argErr) {
  // A single range test covers every member only because the enum is contiguous from
  // kGetCompilerAttrs to kComputeVarValidity.
  if (id < kGetCompilerAttrs || id > kComputeVarValidity) return DISP_E_MEMBERNOTFOUND;
  if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  if (params && params->cNamedArgs) return DISP_E_NONAMEDARGS;
  InvokeArgs args(params, argErr);
  UINT expected = id == kGetCompilerAttrs ? 0 : id <= kInitArrays ? 3 : id == kExecuteMethodBody ? 5 : 4;
  // Checks the argument count before anything is read or converted, so a wrong count refuses the
  // call with nothing changed. For example, kInitMenus is at most kInitArrays and expects 3,
  // kExecuteMethodBody expects 5, and kComputeVarType falls through to 4.
  if (args.count() != expected) return DISP_E_BADPARAMCOUNT;
  // The result is emptied first, so every failure path below leaves it empty.
  if (result) VariantInit(result);
  return invokeBoundary([&]() -> HRESULT {
    HRESULT hr = S_OK;
    if (id == kGetCompilerAttrs) {
      // On success the reference moves into the result; otherwise it is released so nothing leaks.
      IDispatch* attrs = nullptr;
      hr = GetCompilerAttrs(&attrs);
      if (SUCCEEDED(hr) && result) {
        result->vt = VT_DISPATCH;
        result->pdispVal = attrs;
      } else if (attrs) {
        attrs->Release();
      }
    } else if (id <= kInitArrays) {
#define INIT_FN(Name) &frame::DDDataModel::Name,
      static const InitFn kInits[] = {DD_INIT_MEMBERS(INIT_FN)};
#undef INIT_FN
      // Read in order, so that a type mismatch names the first bad argument.
      IDispatch* model = args.object(0);
      IDispatch* commands = args.object(1);
      IDispatch* relations = args.object(2);
      // For kInitMenus: kMembers[4] gives "InitMenus", and kInits[3] is the fourth entry of
      // DD_INIT_MEMBERS, &frame::DDDataModel::InitMenus.
      hr = init(kMembers[id - kFirst].name, kInits[id - kInitVariables], model, commands, relations);
    } else {
      IDispatch* kernel = args.object(0);
      IDispatch* model = args.object(1);
      // These variants stand in for by-reference storage the vtable members can write to. As Var,
      // they release their string and references when the block ends, including when an exception
      // is thrown.
      Var name, obj, answer;
      name.bstrVal = toBstr(args.str(2));
      name.vt = VT_BSTR;
      // obj owns its own reference because storeObject releases the slot's previous value when the
      // member replaces it.
      obj.pdispVal = addRef(args.object(3));
      obj.vt = VT_DISPATCH;
      BSTR* n = &name.bstrVal;
      IDispatch** o = &obj.pdispVal;
      IDispatch** a = &answer.pdispVal;
      // One flag carries the abort state in and out for ExecuteMethodBody and receives the
      // validity answer for the two validity members.
      VARIANT_BOOL flag = VARIANT_FALSE;
      switch (id) {
        case kExecuteMethodBody:
          flag = args.boolean(4) ? VARIANT_TRUE : VARIANT_FALSE;
          hr = ExecuteMethodBody(reinterpret_cast<IDDKernel*>(kernel), reinterpret_cast<IComponentModel*>(model), n,
                                 reinterpret_cast<IDDItem**>(o), &flag);
          break;
        case kComputeMethodValidity:
          hr = validity<hm::IDDMethod>(L"ComputeMethodValidity", &frame::DDDataModel::ComputeMethodValidity, kernel,
                                       model, n, o, &flag);
          break;
        case kComputeVarValidity:
          hr = validity<hm::IDDVariable>(L"ComputeVarValidity", &frame::DDDataModel::ComputeVarValidity, kernel, model,
                                         n, o, &flag);
          break;
#define COMPUTE_CASE(Name, ComType, HostType)                                             \
  case k##Name:                                                                           \
    hr = compute<HostType>(L## #Name, &frame::DDDataModel::Name, kernel, model, n, o, a); \
    answer.vt = VT_DISPATCH;                                                              \
    break;
          DD_COMPUTE_MEMBERS(COMPUTE_CASE)
#undef COMPUTE_CASE
        default:
          return DISP_E_MEMBERNOTFOUND;
      }
      // Arguments are written back only on success. An argument passed by value has no storage
      // (byRef answers null) and keeps nothing.
      if (SUCCEEDED(hr)) {
        writeBack(args.byRef(2), name);
        writeBack(args.byRef(3), obj);
        if (id == kExecuteMethodBody) {
          Var abort;
          abort.vt = VT_BOOL;
          abort.boolVal = flag;
          writeBack(args.byRef(4), abort);
        } else if (result && (id == kComputeMethodValidity || id == kComputeVarValidity)) {
          result->vt = VT_BOOL;
          result->boolVal = flag;
        } else if (result) {
          // VariantCopy gives the result its own reference; answer's own reference is released
          // when it is cleared.
          VariantCopy(result, &answer);
        }
      }
    }
    // A failure turns the thread's error information, set by boundary, into the caller's
    // EXCEPINFO.
    return FAILED(hr) ? toException(hr, excep) : S_OK;
  });
}

}  // namespace

// Creation entry for this coclass: the object is answered as the interface `riid` names.
HRESULT createDDDataModel(REFIID riid, void** ppv) { return DataModel::create(riid, ppv); }

}  // namespace com
