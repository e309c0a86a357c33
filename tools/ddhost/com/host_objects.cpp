/*
 * Puts host_model objects behind IDispatch so a COM component can call them by dispatch
 * identifier, and turns dispatch arguments back into host objects. Each host interface T gets a
 * Traits specialization naming its COM interface and a static table of Entry rows.
 * HostObject<T>::Invoke picks a row by identifier and call kind and checks the argument count. The
 * row's lambda then unpacks arguments through InvokeArgs, calls the object and writes the answer
 * through the set overloads. Object arguments come back through held, which queries the private
 * IID_HostObject and compares typeid, so only wrappers made here can be passed in. HostClasses
 * registers one class factory per host class for the process, each making a fresh object through
 * hm::IHostFactory, and exposedMembers lists every table for comparison with the interface
 * description.
 */
#include "tools/ddhost/com/host_objects.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace hostcom {

namespace {

using com::InvokeArgs;

// How an object is held: a host object by its count, a value of the COM host's own shared.
template <class T>
using Held = std::conditional_t<std::is_base_of_v<hm::Unknown, T>, hm::Ref<T>, std::shared_ptr<T>>;

// Answers the object behind one of our dispatch objects; a private interface, in-process only.
const IID IID_HostObject = {0x6d1f3c52, 0x0b7e, 0x4a8d, {0x9c, 0x41, 0x2e, 0x55, 0x70, 0x13, 0xa9, 0x0d}};

// Second base of every HostObject, reached only through IID_HostObject; target compares type_info
// exactly, so asking for a base or derived interface of T answers null.
struct HostObjectBase : IUnknown {
  // The host object if it is a T (typeid(T)), else null.
  virtual const void* target(const std::type_info& type) const = 0;
};

// The values equal the DISPATCH_* flags so a row's kind can be ANDed with Invoke's flags; a caller
// passing DISPATCH_METHOD | DISPATCH_PROPERTYGET (3) matches both kMethod and kGet rows.
enum Kind : WORD {
  kGet = DISPATCH_PROPERTYGET,
  kPut = DISPATCH_PROPERTYPUT,
  kPutRef = DISPATCH_PROPERTYPUTREF,
  kMethod = DISPATCH_METHOD
};

// One dispatch member of T: its name, identifier, call kind, exact argument count (for puts this
// includes the assigned value) and a captureless lambda that makes the call and fills the result.
template <class T>
struct Entry {
  const wchar_t* name;
  DISPID id;
  Kind kind;
  UINT argc;
  void (*call)(T&, const InvokeArgs&, VARIANT*);
};

// What AbortMethods answers.
struct RefList {
  // Copied from the vector AbortMethods answers; Item indexes it from 1, so with three refs
  // Item(1) answers refs[0], Item(3) answers refs[2], and Item(0) or Item(4) throws HostError,
  // while _NewEnum walks it in order.
  std::vector<hm::ItemRefPtr> refs;
};

// Only the specializations below exist, so exposing, unwrapping or collecting a type without a
// TRAITS line fails to compile.
template <class T>
struct Traits;

// Pastes the COM interface name into its DIID_ constant and a wide string, e.g. IDDItem gives
// DIID_IDDItem and L"IDDItem"; entries() is defined by the TABLE or EMPTY_TABLE line for the same
// type.
#define TRAITS(T, ComType)                               \
  template <>                                            \
  struct Traits<T> {                                     \
    using Com = ::ComType;                               \
    static const IID& iid() { return DIID_##ComType; }   \
    static constexpr const wchar_t* name = L## #ComType; \
    static const std::vector<Entry<T>>& entries();       \
  };
// RefList is the one type here not from host_model; it does not derive from hm::Unknown, so Held
// makes it a shared_ptr.
TRAITS(hm::IDDItemRef, IDDItemRef)
TRAITS(hm::IDDItem, IDDItem)
TRAITS(hm::IDDReferenceList, IDDReferenceList)
TRAITS(hm::IDDFlagSet, IDDFlagSet)
TRAITS(hm::IDDMethodFlagSet, IDDMethodFlagSet)
TRAITS(hm::IDDLog, IDDLog)
TRAITS(hm::IDDItemCollection, IDDItemCollection)
TRAITS(hm::IDDEnumEntry, IDDEnumEntry)
TRAITS(hm::IDDOutputClass, IDDOutputClass)
TRAITS(hm::IDDOutputClassList, IDDOutputClassList)
TRAITS(hm::IDDStatusClass, IDDStatusClass)
TRAITS(hm::IDDBitEnumEntry, IDDBitEnumEntry)
TRAITS(hm::IDDTypeDescriptor, IDDTypeDescriptor)
TRAITS(hm::IDDVariable, IDDVariable)
TRAITS(hm::IDDDataItem, IDDDataItem)
TRAITS(hm::IDDDataItemList, IDDDataItemList)
TRAITS(hm::IDDTransaction, IDDTransaction)
TRAITS(hm::IDDTransactionList, IDDTransactionList)
TRAITS(hm::IDDResponseCode, IDDResponseCode)
TRAITS(hm::IDDResponseCodeList, IDDResponseCodeList)
TRAITS(hm::IHartCommand, IHartCommand)
TRAITS(hm::IDDMenuItem, IDDMenuItem)
TRAITS(hm::IDDMenuItemList, IDDMenuItemList)
TRAITS(hm::IDDMenu, IDDMenu)
TRAITS(hm::IDDMethod, IDDMethod)
TRAITS(hm::IDDBuiltins, IDDBuiltins)
TRAITS(hm::IDDMethodContext, IDDMethodContext)
TRAITS(RefList, IDDItemRefCollection)
TRAITS(hm::IDDRelationItemList, IDDRelationItemList)
TRAITS(hm::IDDRefreshRelation, IDDRefreshRelation)
TRAITS(hm::IDDArrayElement, IDDArrayElement)
TRAITS(hm::IDDArrayElementList, IDDArrayElementList)
TRAITS(hm::IDDItemArray, IDDItemArray)
TRAITS(hm::IHartCollection, IHartCollection)
TRAITS(hm::IDDEditDisplay, IDDEditDisplay)
TRAITS(hm::IDDUnitRelation, IDDUnitRelation)
TRAITS(hm::IDDWriteAsOneRelation, IDDWriteAsOneRelation)
TRAITS(hm::IDDKernel, IDDKernel)
TRAITS(hm::IComponentModel, IComponentModel)
#undef TRAITS

// One host object behind its dispatch interface.
template <class T>
class HostObject final : public com::Dispatch<HostObject<T>, typename Traits<T>::Com, HostObjectBase> {
 public:
  // The object stays alive as long as this wrapper, through the count for host objects or the
  // shared pointer for RefList.
  explicit HostObject(Held<T> object) : object_(std::move(object)) {}

  // For a method context only, a query for DIID_IDDBuiltins is answered with a new wrapper over
  // QueryBuiltins rather than with this object, and fails with E_NOINTERFACE when that answer is
  // null.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if constexpr (std::is_same_v<T, hm::IDDMethodContext>) {
      // The context's second interface.
      if (ppv && riid == DIID_IDDBuiltins) {
        *ppv = expose(object_->QueryBuiltins());
        return *ppv ? S_OK : E_NOINTERFACE;
      }
    }
    // The object has two IUnknown bases, one through the dispatch interface and one through
    // HostObjectBase, so IUnknown, IDispatch and the interface's own DIID all answer the IDispatch
    // one to keep a single identity; only IID_HostObject answers the other.
    auto* self = static_cast<IDispatch*>(this);
    return com::queryInterface(riid, ppv,
                               {{IID_IUnknown, self},
                                {IID_IDispatch, self},
                                {Traits<T>::iid(), self},
                                {IID_HostObject, static_cast<HostObjectBase*>(this)}});
  }
  // Answers the address of the Held member, not of the object, so held can hand back a reference
  // to the count or shared pointer itself.
  const void* target(const std::type_info& type) const override { return type == typeid(T) ? &object_ : nullptr; }
  // Answers the same table Invoke searches, so names and identifiers come from one place.
  static const auto& members() { return Traits<T>::entries(); }

  // Rows are scanned in table order and the last one whose identifier equals id and whose kind
  // shares a bit with flags wins; e.g. on IDDTypeDescriptor, identifier 11 with
  // DISPATCH_PROPERTYGET picks the EnumValue get row (one argument), with DISPATCH_PROPERTYPUTREF
  // the putref row (two).
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) override {
    const Entry<T>* entry = nullptr;
    for (auto& e : Traits<T>::entries())
      if (e.id == id && (flags & e.kind)) entry = &e;
    // An identifier that exists only with another kind, such as a put on a get-only property, also
    // ends here.
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    // Put and putref rows must receive the assigned value as the single named argument
    // DISPID_PROPERTYPUT; every other row must have no named arguments, otherwise the call fails
    // with DISP_E_PARAMNOTOPTIONAL.
    bool isPut = entry->kind == kPut || entry->kind == kPutRef;
    UINT named = params ? params->cNamedArgs : 0;
    // The put branch reads rgdispidNamedArgs only once named is known to be 1, which also means
    // params is non-null there.
    if (isPut ? named != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT : named != 0)
      return DISP_E_PARAMNOTOPTIONAL;
    InvokeArgs args(params, argErr);
    // Counts must match exactly, with no optional arguments: put_Flag has argc 2, the flag index
    // and the value, so a call with 1 or 3 arguments gives DISP_E_BADPARAMCOUNT.
    if (args.count() != entry->argc) return DISP_E_BADPARAMCOUNT;
    // The result starts as VT_EMPTY, so rows that set nothing (puts, void methods) answer empty,
    // and VariantClear on the failure paths acts on a valid VARIANT.
    if (result) VariantInit(result);
    try {
      entry->call(*object_, args, result);
      return S_OK;
    } catch (const InvokeArgs::Mismatch& m) {
      return m.hr;
    } catch (const std::exception& e) {
      if (result) VariantClear(result);
      return com::exceptionFrom(excep, L"ddhost", E_FAIL, e.what());
    } catch (...) {
      if (result) VariantClear(result);
      return E_UNEXPECTED;
    }
  }

 private:
  // The only state; the wrapper adds nothing, so every call goes straight to the host object.
  Held<T> object_;
};

// ---- results ----
void set(VARIANT* r, const std::string& s) {
  // A null result pointer means the caller asked for no answer; the host call has already been
  // made and only the value is dropped.
  if (!r) return;
  r->bstrVal = com::toBstr(s);
  r->vt = VT_BSTR;
}
// VARIANT_TRUE is -1, not 1, as Automation booleans require.
void set(VARIANT* r, bool b) {
  if (!r) return;
  r->vt = VT_BOOL;
  r->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}
void set(VARIANT* r, int16_t v) {
  if (!r) return;
  r->vt = VT_I2;
  r->iVal = v;
}
void set(VARIANT* r, int32_t v) {
  if (!r) return;
  r->vt = VT_I4;
  r->lVal = v;
}
void set(VARIANT* r, double v) {
  if (!r) return;
  r->vt = VT_R8;
  r->dblVal = v;
}
// Conversion of the host's own variant type is left to com::toVariant, which writes into r.
void set(VARIANT* r, const hm::Variant& v) {
  if (r) com::toVariant(v, r);
}
// A null Ref gives VT_DISPATCH with a null pointer, which is how Nothing reaches the caller;
// otherwise the caller owns the new wrapper through the VARIANT.
template <class U>
void set(VARIANT* r, hm::Ref<U> p) {
  if (!r) return;
  r->vt = VT_DISPATCH;
  r->pdispVal = expose(std::move(p));
}

// The host object behind an argument, read in place: the caller holds the argument for the
// length of the call, and with it the object.
template <class U>
const Held<U>& held(IDispatch* d);

// Reads argument i as a dispatch and unwraps it as U; a Nothing argument gives an empty Held, so
// the host object receives null.
template <class U>
const Held<U>& obj(const InvokeArgs& a, UINT i) {
  return held<U>(a.object(i));
}

// Casts the caller's integer as it stands; the numbers a script passes are taken as the enum's own
// values.
hm::ItemKind kind(int32_t k) { return static_cast<hm::ItemKind>(k); }
hm::AddPosition position(int32_t p) { return static_cast<hm::AddPosition>(p); }

// Each row body becomes a captureless lambda, which converts to Entry's function pointer; the void
// casts keep bodies that ignore o, a or r from warning, and Obj comes from the enclosing TABLE.
#define MEMBER(Name, id, kind, argc, ...)                                    \
  {                                                                          \
    L## #Name, id, kind, argc, [](Obj& o, const InvokeArgs& a, VARIANT* r) { \
      (void)o, (void)a, (void)r;                                             \
      __VA_ARGS__;                                                           \
    }                                                                        \
  }
// Defines entries() for T with a function-local static, built once on first use and returned by
// reference thereafter; Obj lets MEMBER name T without repeating it.
#define TABLE(T, ...)                                         \
  const std::vector<Entry<T>>& Traits<T>::entries() {         \
    using Obj = T;                                            \
    static const std::vector<Entry<T>> kEntries{__VA_ARGS__}; \
    return kEntries;                                          \
  }

// The dispatch identifiers are those of the interface description (QVTHartTypes, QVTHartComps).
TABLE(hm::IDDItemRef,  //
      MEMBER(Name, 1, kGet, 0, set(r, o.get_Name())), MEMBER(Init, 2, kMethod, 2, o.Init(a.str(0), kind(a.i4(1)))))
TABLE(hm::IDDItem,  //
      MEMBER(ItemRef, 1, kGet, 0, set(r, o.get_ItemRef())), MEMBER(AsVariable, 2, kGet, 0, set(r, o.get_AsVariable())),
      MEMBER(AsMethod, 3, kGet, 0, set(r, o.get_AsMethod())),
      MEMBER(AsItemArray, 4, kGet, 0, set(r, o.get_AsItemArray())))
TABLE(hm::IDDReferenceList,  //
      MEMBER(Add, 1, kMethod, 3, o.Add(obj<hm::IDDItemRef>(a, 0), position(a.i4(1)), a.i4(2))))
TABLE(hm::IDDFlagSet,  //
      MEMBER(Flag, 1, kPut, 2, o.put_Flag(a.i4(0), a.boolean(1))))
TABLE(hm::IDDMethodFlagSet,  //
      MEMBER(Flag, 1, kPut, 2, o.put_Flag(a.i4(0), a.boolean(1))))
TABLE(hm::IDDLog,  //
      MEMBER(LogError, 1, kMethod, 1, o.LogError(a.str(0))))
TABLE(hm::IDDItemCollection,  //
      MEMBER(Item, 1, kMethod, 1, set(r, o.Item(obj<hm::IDDItemRef>(a, 0)))),
      MEMBER(Add, 2, kMethod, 1, o.Add(obj<hm::IDDItem>(a, 0))))
TABLE(hm::IDDEnumEntry,  //
      MEMBER(Value, 1, kPut, 1, o.put_Value(a.i4(0))), MEMBER(Description, 2, kGet, 0, set(r, o.get_Description())),
      MEMBER(Description, 2, kPut, 1, o.put_Description(a.str(0))), MEMBER(Help, 3, kPut, 1, o.put_Help(a.str(0))))
TABLE(hm::IDDOutputClass,  //
      MEMBER(OutputKind, 1, kPut, 1, o.put_OutputKind(a.i4(0))),
      MEMBER(Flag, 2, kPut, 2, o.put_Flag(a.i4(0), a.boolean(1))))
TABLE(hm::IDDOutputClassList,  //
      MEMBER(Add, 1, kMethod, 1, o.Add(obj<hm::IDDOutputClass>(a, 0))))
TABLE(hm::IDDStatusClass,  //
      MEMBER(OutputClasses, 1, kGet, 0, set(r, o.get_OutputClasses())),
      MEMBER(OutputClasses, 1, kPutRef, 1, o.putref_OutputClasses(obj<hm::IDDOutputClassList>(a, 0))),
      MEMBER(Flag, 2, kPut, 2, o.put_Flag(a.i4(0), a.boolean(1))))
TABLE(hm::IDDBitEnumEntry,  //
      MEMBER(Value, 1, kPut, 1, o.put_Value(a.i4(0))), MEMBER(Description, 2, kPut, 1, o.put_Description(a.str(0))),
      MEMBER(Help, 3, kPut, 1, o.put_Help(a.str(0))),
      MEMBER(Class, 4, kPutRef, 1, o.putref_Class(obj<hm::IDDFlagSet>(a, 0))),
      MEMBER(StatusClass, 5, kGet, 0, set(r, o.get_StatusClass())),
      MEMBER(StatusClass, 5, kPutRef, 1, o.putref_StatusClass(obj<hm::IDDStatusClass>(a, 0))),
      MEMBER(Action, 6, kPutRef, 1, o.putref_Action(obj<hm::IDDItemRef>(a, 0))))
TABLE(hm::IDDTypeDescriptor,  //
      MEMBER(TypeCode, 1, kPut, 1, o.put_TypeCode(a.i4(0))), MEMBER(Size, 2, kPut, 1, o.put_Size(a.i2(0))),
      MEMBER(ArithmeticOption, 3, kPut, 1, o.put_ArithmeticOption(a.i2(0))),
      MEMBER(MinValue, 4, kPut, 2, o.put_MinValue(a.i4(0), a.variant(1))),
      MEMBER(MaxValue, 5, kPut, 2, o.put_MaxValue(a.i4(0), a.variant(1))),
      MEMBER(ScalingFactor, 6, kPut, 1, o.put_ScalingFactor(a.variant(0))),
      MEMBER(DisplayFormat, 7, kPut, 1, o.put_DisplayFormat(a.str(0))),
      MEMBER(EditFormat, 8, kPut, 1, o.put_EditFormat(a.str(0))),
      MEMBER(EnumUpperBound, 9, kPut, 1, o.put_EnumUpperBound(a.i4(0))),
      MEMBER(BitEnumUpperBound, 10, kPut, 1, o.put_BitEnumUpperBound(a.i4(0))),
      MEMBER(EnumValue, 11, kGet, 1, set(r, o.get_EnumValue(a.i4(0)))),
      MEMBER(EnumValue, 11, kPutRef, 2, o.putref_EnumValue(a.i4(0), obj<hm::IDDEnumEntry>(a, 1))),
      MEMBER(BitEnumValue, 12, kPutRef, 2, o.putref_BitEnumValue(a.i4(0), obj<hm::IDDBitEnumEntry>(a, 1))))
TABLE(hm::IDDVariable,  //
      MEMBER(Class, 1, kGet, 0, set(r, o.get_Class())), MEMBER(ConstantUnit, 2, kPut, 1, o.put_ConstantUnit(a.str(0))),
      MEMBER(Help, 3, kPut, 1, o.put_Help(a.str(0))), MEMBER(Label, 4, kPut, 1, o.put_Label(a.str(0))),
      MEMBER(PreEditActions, 5, kPutRef, 1, o.putref_PreEditActions(obj<hm::IDDReferenceList>(a, 0))),
      MEMBER(PostEditActions, 6, kPutRef, 1, o.putref_PostEditActions(obj<hm::IDDReferenceList>(a, 0))),
      MEMBER(PostReadActions, 7, kPutRef, 1, o.putref_PostReadActions(obj<hm::IDDReferenceList>(a, 0))),
      MEMBER(PostWriteActions, 8, kPutRef, 1, o.putref_PostWriteActions(obj<hm::IDDReferenceList>(a, 0))),
      MEMBER(TypeDescriptor, 9, kGet, 0, set(r, o.get_TypeDescriptor())),
      MEMBER(TypeDescriptor, 9, kPutRef, 1, o.putref_TypeDescriptor(obj<hm::IDDTypeDescriptor>(a, 0))),
      MEMBER(Validity, 10, kGet, 0, set(r, o.get_Validity())),
      MEMBER(Validity, 10, kPut, 1, o.put_Validity(a.boolean(0))),
      MEMBER(Handling, 11, kPut, 2, o.put_Handling(a.i4(0), a.boolean(1))),
      MEMBER(ItemRef, 12, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 13, kGet, 0, set(r, o.get_AsItem())), MEMBER(Value, 14, kGet, 0, set(r, o.get_Value())))
TABLE(hm::IDDDataItem,  //
      MEMBER(Type, 1, kPut, 1, o.put_Type(a.i4(0))),
      MEMBER(ItemRef, 2, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(Constant, 3, kPut, 1, o.put_Constant(a.variant(0))), MEMBER(Mask, 4, kPut, 1, o.put_Mask(a.i4(0))),
      MEMBER(IsIndex, 5, kPut, 1, o.put_IsIndex(a.boolean(0))), MEMBER(IsInfo, 6, kPut, 1, o.put_IsInfo(a.boolean(0))))
TABLE(hm::IDDDataItemList,  //
      MEMBER(Add, 1, kMethod, 3, o.Add(obj<hm::IDDDataItem>(a, 0), position(a.i4(1)), a.i4(2))))
TABLE(hm::IDDTransaction,  //
      MEMBER(Number, 1, kPut, 1, o.put_Number(a.i2(0))), MEMBER(Request, 2, kGet, 0, set(r, o.get_Request())),
      MEMBER(Request, 2, kPutRef, 1, o.putref_Request(obj<hm::IDDDataItemList>(a, 0))),
      MEMBER(Reply, 3, kGet, 0, set(r, o.get_Reply())),
      MEMBER(Reply, 3, kPutRef, 1, o.putref_Reply(obj<hm::IDDDataItemList>(a, 0))))
TABLE(hm::IDDTransactionList,  //
      MEMBER(Add, 1, kMethod, 1, o.Add(obj<hm::IDDTransaction>(a, 0))))
TABLE(hm::IDDResponseCode,  //
      MEMBER(Code, 1, kPut, 1, o.put_Code(a.i2(0))), MEMBER(Type, 2, kPut, 1, o.put_Type(a.i4(0))),
      MEMBER(Description, 3, kPut, 1, o.put_Description(a.str(0))), MEMBER(Help, 4, kPut, 1, o.put_Help(a.str(0))))
TABLE(hm::IDDResponseCodeList,  //
      MEMBER(Add, 1, kMethod, 1, o.Add(obj<hm::IDDResponseCode>(a, 0))))
TABLE(hm::IHartCommand,  //
      MEMBER(Number, 1, kPut, 1, o.put_Number(a.i2(0))), MEMBER(Operation, 2, kPut, 1, o.put_Operation(a.i4(0))),
      MEMBER(Transactions, 3, kGet, 0, set(r, o.get_Transactions())),
      MEMBER(ResponseCodes, 4, kGet, 0, set(r, o.get_ResponseCodes())),
      MEMBER(ResponseCodes, 4, kPutRef, 1, o.putref_ResponseCodes(obj<hm::IDDResponseCodeList>(a, 0))),
      MEMBER(ItemRef, 5, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 6, kGet, 0, set(r, o.get_AsItem())))
TABLE(hm::IDDMenuItem,  //
      MEMBER(ItemRef, 1, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))))
TABLE(hm::IDDMenuItemList,  //
      MEMBER(Add, 1, kMethod, 3, o.Add(obj<hm::IDDMenuItem>(a, 0), position(a.i4(1)), a.i4(2))))
TABLE(hm::IDDMenu,  //
      MEMBER(Label, 1, kPut, 1, o.put_Label(a.str(0))), MEMBER(Items, 2, kGet, 0, set(r, o.get_Items())),
      MEMBER(Items, 2, kPutRef, 1, o.putref_Items(obj<hm::IDDMenuItemList>(a, 0))),
      MEMBER(ItemRef, 3, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 4, kGet, 0, set(r, o.get_AsItem())))
TABLE(hm::IDDMethod,  //
      MEMBER(Label, 1, kPut, 1, o.put_Label(a.str(0))), MEMBER(Help, 2, kPut, 1, o.put_Help(a.str(0))),
      MEMBER(Class, 3, kGet, 0, set(r, o.get_Class())), MEMBER(Validity, 4, kGet, 0, set(r, o.get_Validity())),
      MEMBER(ItemRef, 5, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 6, kGet, 0, set(r, o.get_AsItem())))
TABLE(RefList,  //
      MEMBER(Count, 1, kGet, 0, set(r, static_cast<int32_t>(o.refs.size()))),
      MEMBER(Item, DISPID_VALUE, kMethod, 1,
             {
               int32_t i = a.i4(0);
               if (i < 1 || static_cast<size_t>(i) > o.refs.size()) throw hm::HostError("index out of range");
               set(r, o.refs[static_cast<size_t>(i - 1)]);
             }),
      MEMBER(_NewEnum, DISPID_NEWENUM, kGet, 0, {
        if (!r) return;
        std::vector<VARIANT> items(o.refs.size());
        for (size_t i = 0; i < items.size(); ++i) {
          // Each slot starts as a valid empty VARIANT before set writes into it; after the
          // enumerator is built, each slot is cleared, releasing the wrappers this loop made.
          VariantInit(&items[i]);
          set(&items[i], o.refs[i]);
        }
        r->vt = VT_UNKNOWN;
        r->punkVal = com::newEnum(items);
        for (auto& v : items) VariantClear(&v);
      }))
// By-reference arguments are written back after the call.
TABLE(hm::IDDBuiltins,  //
      MEMBER(CallBuiltin, 1, kMethod, 2, {
        int32_t id = a.i4(0);
        hm::Variant argument = a.variant(1);
        hm::Variant answer = o.CallBuiltin(id, argument);
        com::Var idOut, argumentOut;
        idOut.vt = VT_I4;
        idOut.lVal = id;
        com::toVariant(argument, &argumentOut);
        com::writeBack(a.byRef(0), idOut);
        com::writeBack(a.byRef(1), argumentOut);
        set(r, answer);
      }))
TABLE(hm::IDDMethodContext,  //
      MEMBER(GetIntValue, 1, kMethod, 1, set(r, o.GetIntValue(a.str(0)))),
      MEMBER(PutIntValue, 2, kMethod, 2, set(r, o.PutIntValue(a.str(0), a.i2(1)))),
      MEMBER(GetLongValue, 3, kMethod, 1, set(r, o.GetLongValue(a.str(0)))),
      MEMBER(PutLongValue, 4, kMethod, 2, set(r, o.PutLongValue(a.str(0), a.i4(1)))),
      MEMBER(GetFloatValue, 5, kMethod, 1, set(r, o.GetFloatValue(a.str(0)))),
      MEMBER(PutFloatValue, 6, kMethod, 2, set(r, o.PutFloatValue(a.str(0), a.r4(1)))),
      MEMBER(AssignValue, 7, kMethod, 2, set(r, o.AssignValue(a.str(0), a.str(1)))),
      MEMBER(SendCommand, 8, kMethod, 1, set(r, o.SendCommand(a.i2(0)))),
      MEMBER(SaveValues, 9, kMethod, 0, set(r, o.SaveValues())),
      MEMBER(GetAborted, 10, kMethod, 0, set(r, o.GetAborted())),
      MEMBER(
          AbortMethods, 11, kMethod, 0,
          if (r) {
            // r is checked here because exposeRefs is called directly rather than through set;
            // AbortMethods still runs when no answer is asked for.
            r->vt = VT_DISPATCH;
            // exposeRefs copies the answered references into a new RefList, so the collection no
            // longer depends on the vector AbortMethods returned.
            r->pdispVal = exposeRefs(o.AbortMethods());
          }),
      MEMBER(SetCommStatusHandling, 12, kMethod, 2, o.SetCommStatusHandling(a.ui1(0), a.i4(1))),
      MEMBER(SetResponseCodeHandling, 13, kMethod, 1, o.SetResponseCodeHandling(a.i4(0))),
      MEMBER(SetDeviceStatusHandling, 14, kMethod, 2, o.SetDeviceStatusHandling(a.ui1(0), a.i4(1))))
TABLE(hm::IDDRelationItemList,  //
      MEMBER(Add, 1, kMethod, 1, o.Add(obj<hm::IDDItemRef>(a, 0))))
TABLE(hm::IDDRefreshRelation,  //
      MEMBER(UpdateItems, 1, kGet, 0, set(r, o.get_UpdateItems())),
      MEMBER(UpdateItems, 1, kPutRef, 1, o.putref_UpdateItems(obj<hm::IDDRelationItemList>(a, 0))),
      MEMBER(WatchItems, 2, kGet, 0, set(r, o.get_WatchItems())),
      MEMBER(WatchItems, 2, kPutRef, 1, o.putref_WatchItems(obj<hm::IDDRelationItemList>(a, 0))),
      MEMBER(ItemRef, 3, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 4, kGet, 0, set(r, o.get_AsItem())))
TABLE(hm::IDDArrayElement,  //
      MEMBER(Index, 1, kPut, 1, o.put_Index(a.i2(0))),
      MEMBER(ItemRef, 2, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(Description, 3, kPut, 1, o.put_Description(a.str(0))), MEMBER(Help, 4, kPut, 1, o.put_Help(a.str(0))))
TABLE(hm::IDDArrayElementList,  //
      MEMBER(Add, 1, kMethod, 3, o.Add(obj<hm::IDDArrayElement>(a, 0), position(a.i4(1)), a.i4(2))))
TABLE(hm::IDDItemArray,  //
      MEMBER(Elements, 1, kGet, 0, set(r, o.get_Elements())),
      MEMBER(Elements, 1, kPutRef, 1, o.putref_Elements(obj<hm::IDDArrayElementList>(a, 0))),
      MEMBER(Label, 2, kPut, 1, o.put_Label(a.str(0))), MEMBER(Help, 3, kPut, 1, o.put_Help(a.str(0))),
      MEMBER(ItemRef, 4, kPutRef, 1, o.putref_ItemRef(obj<hm::IDDItemRef>(a, 0))),
      MEMBER(AsItem, 5, kGet, 0, set(r, o.get_AsItem())))
// The kinds without items: no members.
#define EMPTY_TABLE(T)                                \
  const std::vector<Entry<T>>& Traits<T>::entries() { \
    static const std::vector<Entry<T>> kNone;         \
    return kNone;                                     \
  }
EMPTY_TABLE(hm::IHartCollection)
EMPTY_TABLE(hm::IDDEditDisplay)
EMPTY_TABLE(hm::IDDUnitRelation)
EMPTY_TABLE(hm::IDDWriteAsOneRelation)
#undef EMPTY_TABLE
TABLE(hm::IDDKernel,  //
      MEMBER(GetVariable, 1, kMethod, 1, set(r, o.GetVariable(obj<hm::IDDItemRef>(a, 0)))),
      MEMBER(GetItemArray, 2, kMethod, 1, set(r, o.GetItemArray(obj<hm::IDDItemRef>(a, 0)))),
      MEMBER(GetArrayElement, 3, kMethod, 2, set(r, o.GetArrayElement(obj<hm::IDDItemArray>(a, 0), a.variant(1)))),
      MEMBER(GetMethod, 4, kMethod, 1, set(r, o.GetMethod(obj<hm::IDDItemRef>(a, 0)))))
TABLE(hm::IComponentModel,  //
      MEMBER(GetMethodContext, 1, kMethod, 2,
             {
               hm::ItemPtr item = obj<hm::IDDItem>(a, 0);
               std::string name = a.str(1);
               auto context = o.GetMethodContext(item, name);
               com::Var itemOut, nameOut;
               itemOut.vt = VT_DISPATCH;
               itemOut.pdispVal = expose(item);
               set(&nameOut, name);
               com::writeBack(a.byRef(0), itemOut);
               com::writeBack(a.byRef(1), nameOut);
               set(r, context);
             }),
      MEMBER(Items, 2, kGet, 0, set(r, o.get_Items())), MEMBER(Log, 3, kGet, 0, set(r, o.get_Log())))
#undef TABLE
#undef MEMBER

// ---- class objects for the host classes the component creates ----
class HostClassFactory final : public com::Unknown<HostClassFactory, IClassFactory> {
 public:
  // make_ is one of the lambdas built in HostClasses, which reach the host factory by reference.
  explicit HostClassFactory(std::function<IDispatch*()> make) : make_(std::move(make)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    auto* self = static_cast<IClassFactory*>(this);
    return com::queryInterface(riid, ppv, {{IID_IUnknown, self}, {IID_IClassFactory, self}});
  }
  // Makes a new host object on each call, refuses aggregation and answers whatever the object's
  // QueryInterface gives for riid.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      com::Ref<IDispatch> object(make_());
      // A null wrapper here means the host factory answered null.
      if (!object) return E_UNEXPECTED;
      return object->QueryInterface(riid, ppv);
    } catch (...) {
      // An exception from the host factory ends as E_FAIL with *ppv left null, since exceptions
      // must not cross COM.
      return E_FAIL;
    }
  }
  // How long the registrations last is governed by HostClasses alone, so lock counts are ignored.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  std::function<IDispatch*()> make_;
};

// Lists name and identifier per row, including repeats: IDDEnumEntry gives Value 1, Description 2,
// Description 2, Help 3, since its get and put rows share an identifier.
template <class T>
void collect(std::vector<std::pair<const wchar_t*, std::vector<MemberId>>>& out) {
  std::vector<MemberId> members;
  for (auto& e : Traits<T>::entries()) members.push_back({e.name, e.id});
  out.emplace_back(Traits<T>::name, std::move(members));
}

// Nothing for a null object; otherwise a new wrapper, returned through its interface pointer,
// which is an IDispatch.
template <class T>
IDispatch* exposeHeld(Held<T> object) {
  if (!object) return nullptr;
  return static_cast<typename Traits<T>::Com*>(new HostObject<T>(std::move(object)));
}
}  // namespace

// Outside the anonymous namespace because the header declares it; other files can use it only for
// the types instantiated below.
template <class T>
IDispatch* expose(hm::Ref<T> object) {
  return exposeHeld<T>(std::move(object));
}

namespace {
// Only wrappers made in this file answer IID_HostObject, so any other dispatch throws; a wrapper
// of another host type throws with the wanted interface name, e.g. "type mismatch: not an
// IDDItemRef".
template <class U>
const Held<U>& held(IDispatch* d) {
  // Shared empty value answered for a Nothing argument; being static, the reference stays valid
  // after return.
  static const Held<U> nothing;
  if (!d) return nothing;
  com::Ref<HostObjectBase> base;
  if (FAILED(d->QueryInterface(IID_HostObject, reinterpret_cast<void**>(base.put()))) || !base)
    throw hm::HostError("not an object of this host");
  // target answers a pointer to a Held<T> only when T is U, so the cast is to the type the pointer
  // already points at.
  auto* p = static_cast<const Held<U>*>(base->target(typeid(U)));
  if (!p) throw hm::HostError(std::string("type mismatch: not an ") + com::narrow(Traits<U>::name));
  return *p;
}
}  // namespace

// Copies the Held, so the caller gets its own reference that outlives the argument.
template <class T>
hm::Ref<T> unwrap(IDispatch* d) {
  return held<T>(d);
}

// The references are copied into a new shared RefList, owned by the returned wrapper.
IDispatch* exposeRefs(const std::vector<hm::ItemRefPtr>& refs) {
  return exposeHeld<RefList>(std::make_shared<RefList>(RefList{refs}));
}

// Explicit instantiations so other files can link expose and unwrap for these types; any other
// type is available only inside this file.
#define INSTANTIATE(T)                              \
  template IDispatch* expose<T>(hm::Ref<T> object); \
  template hm::Ref<T> unwrap<T>(IDispatch * d);
INSTANTIATE(hm::IDDKernel)
INSTANTIATE(hm::IComponentModel)
INSTANTIATE(hm::IDDReferenceList)
INSTANTIATE(hm::IDDItem)
INSTANTIATE(hm::IDDVariable)
INSTANTIATE(hm::IHartCommand)
INSTANTIATE(hm::IDDMenu)
INSTANTIATE(hm::IDDMethod)
INSTANTIATE(hm::IDDRefreshRelation)
INSTANTIATE(hm::IDDItemArray)
INSTANTIATE(hm::IHartCollection)
INSTANTIATE(hm::IDDEditDisplay)
INSTANTIATE(hm::IDDUnitRelation)
INSTANTIATE(hm::IDDWriteAsOneRelation)
#undef INSTANTIATE

HostClasses::HostClasses(hm::IHostFactory& f) {
  // Each lambda captures f by reference, so the factory passed in must outlive this object and its
  // registrations.
  const std::pair<const CLSID*, std::function<IDispatch*()>> classes[] = {
      {&CLSID_DDItemRef, [&f] { return expose(f.NewItemRef()); }},
      {&CLSID_DDReferenceList, [&f] { return expose(f.NewReferenceList()); }},
      {&CLSID_DDVariable, [&f] { return expose(f.NewVariable()); }},
      {&CLSID_DDTypeDescriptor, [&f] { return expose(f.NewTypeDescriptor()); }},
      {&CLSID_DDEnumEntry, [&f] { return expose(f.NewEnumEntry()); }},
      {&CLSID_DDBitEnumEntry, [&f] { return expose(f.NewBitEnumEntry()); }},
      {&CLSID_DDStatusClass, [&f] { return expose(f.NewStatusClass()); }},
      {&CLSID_DDOutputClassList, [&f] { return expose(f.NewOutputClassList()); }},
      {&CLSID_DDOutputClass, [&f] { return expose(f.NewOutputClass()); }},
      {&CLSID_HartCommand, [&f] { return expose(f.NewCommand()); }},
      {&CLSID_DDTransaction, [&f] { return expose(f.NewTransaction()); }},
      {&CLSID_DDDataItemList, [&f] { return expose(f.NewDataItemList()); }},
      {&CLSID_DDDataItem, [&f] { return expose(f.NewDataItem()); }},
      {&CLSID_DDResponseCodeList, [&f] { return expose(f.NewResponseCodeList()); }},
      {&CLSID_DDResponseCode, [&f] { return expose(f.NewResponseCode()); }},
      {&CLSID_DDMenu, [&f] { return expose(f.NewMenu()); }},
      {&CLSID_DDMenuItemList, [&f] { return expose(f.NewMenuItemList()); }},
      {&CLSID_DDMenuItem, [&f] { return expose(f.NewMenuItem()); }},
      {&CLSID_DDMethod, [&f] { return expose(f.NewMethod()); }},
      {&CLSID_DDRefreshRelation, [&f] { return expose(f.NewRefreshRelation()); }},
      {&CLSID_DDRelationItemList, [&f] { return expose(f.NewRelationItemList()); }},
      {&CLSID_DDItemArray, [&f] { return expose(f.NewItemArray()); }},
      {&CLSID_DDArrayElementList, [&f] { return expose(f.NewArrayElementList()); }},
      {&CLSID_DDArrayElement, [&f] { return expose(f.NewArrayElement()); }},
  };
  // Each class object is registered for in-process use by any number of creations; its cookie and
  // reference are kept for the destructor.
  for (auto& [clsid, make] : classes) {
    com::Ref<IClassFactory> factory(new HostClassFactory(make));
    DWORD cookie = 0;
    HRESULT hr = CoRegisterClassObject(*clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // A throwing constructor runs no destructor, so the registrations made so far are revoked here
    // before the failure is thrown.
    if (FAILED(hr)) {
      for (DWORD c : cookies_) CoRevokeClassObject(c);
      com::throwFailed(hr, "registering the host classes");
    }
    cookies_.push_back(cookie);
    factories_.push_back(factory);
  }
}

// Revokes every registration first, then drops this object's references to the factories.
HostClasses::~HostClasses() {
  for (DWORD c : cookies_) CoRevokeClassObject(c);
  cookies_.clear();
  factories_.clear();
}

// The order follows the TRAITS list; the four kinds with empty tables are left out, so each listed
// interface has at least one member.
std::vector<std::pair<const wchar_t*, std::vector<MemberId>>> exposedMembers() {
  std::vector<std::pair<const wchar_t*, std::vector<MemberId>>> out;
  collect<hm::IDDItemRef>(out);
  collect<hm::IDDItem>(out);
  collect<hm::IDDReferenceList>(out);
  collect<hm::IDDFlagSet>(out);
  collect<hm::IDDMethodFlagSet>(out);
  collect<hm::IDDLog>(out);
  collect<hm::IDDItemCollection>(out);
  collect<hm::IDDEnumEntry>(out);
  collect<hm::IDDOutputClass>(out);
  collect<hm::IDDOutputClassList>(out);
  collect<hm::IDDStatusClass>(out);
  collect<hm::IDDBitEnumEntry>(out);
  collect<hm::IDDTypeDescriptor>(out);
  collect<hm::IDDVariable>(out);
  collect<hm::IDDDataItem>(out);
  collect<hm::IDDDataItemList>(out);
  collect<hm::IDDTransaction>(out);
  collect<hm::IDDTransactionList>(out);
  collect<hm::IDDResponseCode>(out);
  collect<hm::IDDResponseCodeList>(out);
  collect<hm::IHartCommand>(out);
  collect<hm::IDDMenuItem>(out);
  collect<hm::IDDMenuItemList>(out);
  collect<hm::IDDMenu>(out);
  collect<hm::IDDMethod>(out);
  collect<hm::IDDBuiltins>(out);
  collect<hm::IDDMethodContext>(out);
  collect<RefList>(out);
  collect<hm::IDDRelationItemList>(out);
  collect<hm::IDDRefreshRelation>(out);
  collect<hm::IDDArrayElement>(out);
  collect<hm::IDDArrayElementList>(out);
  collect<hm::IDDItemArray>(out);
  collect<hm::IDDKernel>(out);
  collect<hm::IComponentModel>(out);
  return out;
}

}  // namespace hostcom
