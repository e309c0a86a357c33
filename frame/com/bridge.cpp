/*
 * Implements the host-model interfaces over the host's IDispatch objects. Each wrapper method
 * builds a Call naming a member, adds its arguments in declared order, and runs it through Invoke.
 * The result comes back as a host-model value or as a new wrapper. Dispatch identifiers are cached
 * per wrapper type in Names, and wrappers are counted by their own references and allocated from a
 * module-wide BlockPool. fromHost<> wraps objects handed in, and HostFactory creates host objects
 * through their class factories, adopting the reference each creation answers.
 */
#include "frame/com/bridge.h"

#include <atomic>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

#include "QVTHartTypes.h"
#include "frame/com/block_pool.h"

namespace com {

namespace {

// Dispatch identifiers of one interface type, looked up once per name. Members are named by
// literals: their address finds them without building a string, and the same text at another
// address by comparing texts. Objects of several apartments may share a type, so readers see an
// immutable table through one atomic load and a writer publishes a grown copy; the tables it
// replaced stay until the end, few and small as they are.
class Names {
 public:
  Names() = default;
  Names(const Names&) = delete;
  // Walks from the newest table along older and deletes every table ever published, the replaced
  // ones included.
  ~Names() {
    for (const Table* t = table_.load(); t;) delete std::exchange(t, t->older);
  }

  // Answers the identifier of member, asking the object only when no table holds it. The member
  // pointer is stored as given, so it must point to text that lives as long as the table, as the
  // literals the wrappers pass do.
  DISPID id(IDispatch* d, const wchar_t* member) {
    if (const Table* t = table_.load(std::memory_order_acquire)) {
      for (const Entry& e : t->entries)
        if (e.member == member) return e.id;
      for (const Entry& e : t->entries)
        if (wcscmp(e.member, member) == 0) return e.id;
    }
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    // The lookup runs outside the write lock, so two threads missing the same name may both add an
    // entry; the loops above answer the first one found.
    HRESULT hr = d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    // Nothing is cached on failure, so the next call for that name asks the object again.
    if (FAILED(hr)) throw ComError(hr, {}, "the host object has no member " + narrow(member, wcslen(member)));
    AcquireSRWLockExclusive(&write_);
    // Under the lock no other writer can publish, so a relaxed load sees the latest table. Readers
    // see the grown copy, entries and all, only once the release store publishes it.
    const Table* old = table_.load(std::memory_order_relaxed);
    // The copy keeps a link to the table it replaces, so a reader still scanning the old one never
    // reads freed memory.
    auto* grown = new Table{old ? old->entries : std::vector<Entry>{}, old};
    grown->entries.push_back({member, id});
    table_.store(grown, std::memory_order_release);
    ReleaseSRWLockExclusive(&write_);
    return id;
  }

 private:
  // One cached name: the address of the member text and its dispatch identifier.
  struct Entry {
    const wchar_t* member;
    DISPID id;
  };
  struct Table {
    std::vector<Entry> entries;
    const Table* older;
  };
  // Null until the first name is cached; each value stored is a complete table.
  std::atomic<const Table*> table_{nullptr};
  SRWLOCK write_ = SRWLOCK_INIT;
};

// A wrapper that holds a reference of its own (an object handed in)...
template <class B>
hm::Ref<typename B::Iface> wrap(IDispatch* d) {
  // Nothing stays Nothing: a null object gives a null wrapper.
  if (!d) return nullptr;
  return hm::Ref<typename B::Iface>(new B(d, true));
}
// ...or takes over the reference a call answered: no AddRef and Release across the boundary.
template <class B>
hm::Ref<typename B::Iface> adopt(Ref<IDispatch> d) {
  if (!d) return nullptr;
  // The wrapper is built before detach, so if its allocation throws, d still owns the reference
  // and releases it.
  hm::Ref<typename B::Iface> p(new B(d.get(), false));
  d.detach();
  return p;
}

// One outgoing call: arguments in the order the member declares them.
class Call {
 public:
  // Holds d and names without taking a reference or a copy; each Call here lives only within the
  // wrapper method that builds it.
  Call(IDispatch* d, Names& names, const wchar_t* member, WORD flags)
      : d_(d), names_(names), member_(member), flags_(flags) {}
  Call(const Call&) = delete;
  // Frees what each argument owns, except texts built in the call's room, which are not separately
  // allocated, and by-reference arguments once run() has emptied them.
  ~Call() {
    for (UINT i = 0; i < n_; ++i)
      if (!inRoom_[i]) clear(args_[i]);
  }

  // A text goes out from the call's own room when it fits: the callee only reads an in-argument.
  Call& str(std::string_view s) {
    VARIANT& v = next();
    // Tries to build the text in the room that is left; a null answer means it did not fit, and
    // the text is allocated instead.
    v.bstrVal = bstrIn(s, room_ + used_, kRoom - used_);
    if (v.bstrVal) {
      inRoom_[n_ - 1] = true;
      // Each text takes s.size()+3 wide characters rounded up to a multiple of four, that is whole
      // 8-byte steps of the 8-aligned room. Five characters take 8 and six take 12.
      used_ += (s.size() + 3 + 3) & ~size_t{3};  // the next prefix stays aligned
    } else {
      v.bstrVal = toBstr(s);
    }
    v.vt = VT_BSTR;
    return *this;
  }
  Call& i4(int32_t x) {
    VARIANT& v = next();
    v.vt = VT_I4;
    v.lVal = x;
    return *this;
  }
  Call& i2(int16_t x) {
    VARIANT& v = next();
    v.vt = VT_I2;
    v.iVal = x;
    return *this;
  }
  Call& ui1(uint8_t x) {
    VARIANT& v = next();
    v.vt = VT_UI1;
    v.bVal = x;
    return *this;
  }
  Call& r4(float x) {
    VARIANT& v = next();
    v.vt = VT_R4;
    v.fltVal = x;
    return *this;
  }
  Call& boolean(bool b) {
    VARIANT& v = next();
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return *this;
  }
  Call& var(const hm::Variant& x) {
    com::toVariant(x, &next());
    return *this;
  }
  template <class T>
  Call& obj(const hm::Ref<T>& p) {
    // The argument holds a reference of its own, so the caller's pointer keeps its count; a null
    // object goes as a null VT_DISPATCH.
    IDispatch* d = dispatchOf(p);
    VARIANT& v = next();
    v.vt = VT_DISPATCH;
    v.pdispVal = d;
    if (d) d->AddRef();
    return *this;
  }
  // A by-reference argument: the callee reads and may replace `target`'s value. A variant
  // argument goes as a reference to the variant itself.
  Call& ref(VARIANT& target, bool asVariant = false) {
    // The argument points into target, so target must outlive run(). BSTR, dispatch and I4 values
    // get a typed reference, and anything else a reference to the whole variant.
    VARIANT& v = next();
    if (asVariant) {
      v.vt = VT_BYREF | VT_VARIANT;
      v.pvarVal = &target;
    } else if (target.vt == VT_BSTR) {
      v.vt = VT_BYREF | VT_BSTR;
      v.pbstrVal = &target.bstrVal;
    } else if (target.vt == VT_DISPATCH) {
      v.vt = VT_BYREF | VT_DISPATCH;
      v.ppdispVal = &target.pdispVal;
    } else if (target.vt == VT_I4) {
      v.vt = VT_BYREF | VT_I4;
      v.plVal = &target.lVal;
    } else {
      // A reference to the whole variant lets the callee change the type as well as the value.
      v.vt = VT_BYREF | VT_VARIANT;
      v.pvarVal = &target;
    }
    // Marks the slot so that run() empties it afterwards, rather than the destructor freeing the
    // caller's storage.
    byRef_[n_ - 1] = true;
    return *this;
  }

  // Makes the call and answers its result.
  VARIANT& run() {
    // Resolves the member through the per-type cache; an unknown member throws ComError before
    // anything is sent.
    DISPID id = names_.id(d_, member_);
    VARIANT reversed[kMax];
    // Invoke takes its arguments last to first: a call built as .i4(index).boolean(value) goes out
    // as {value, index}. The copies are shallow, so ownership stays with args_.
    for (UINT i = 0; i < n_; ++i) reversed[i] = args_[n_ - 1 - i];
    DISPID put = DISPID_PROPERTYPUT;
    bool isPut = flags_ & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // For a put or putref, the last declared argument, now first, is the value and is named
    // DISPID_PROPERTYPUT as Invoke requires. That is why every setter below adds its value last.
    DISPPARAMS params{reversed, isPut ? &put : nullptr, n_, isPut ? 1u : 0u};
    EXCEPINFO info{};
    UINT argErr = 0;
    // The result lands in result_, which the call keeps owning; the converters below read it in
    // place.
    HRESULT hr = d_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags_, &params, &result_, &info, &argErr);
    // By-reference arguments point into storage the callee may have replaced: nothing to free twice.
    for (UINT i = 0; i < n_; ++i)
      if (byRef_[i]) args_[i].vt = VT_EMPTY;
    // The by-reference slots are emptied before a failure throws, so the destructor running during
    // unwinding frees nothing of the caller's.
    if (FAILED(hr)) throwException(hr, info, narrow(member_, wcslen(member_)).c_str());
    return result_;
  }

  // Each converter runs the call and changes the result to its own type first. An I2 answer of 7
  // read by toI4 becomes I4 7, and an empty answer read by toStr becomes an empty text.
  std::string toStr() { return fromBstr(as(VT_BSTR).bstrVal); }
  bool toBool() { return as(VT_BOOL).boolVal != VARIANT_FALSE; }
  int16_t toI2() { return as(VT_I2).iVal; }
  int32_t toI4() { return as(VT_I4).lVal; }
  double toR8() { return as(VT_R8).dblVal; }
  // A variant result is converted whole, whatever its type.
  hm::Variant toVariant() { return fromVariant(run()); }
  template <class B>
  hm::Ref<typename B::Iface> toObj() {
    // The result may be a dispatch, an IUnknown that objectIn asks for IDispatch, or Nothing,
    // which adopt turns into a null pointer.
    VARIANT& r = run();
    Ref<IDispatch> d(objectIn(r));
    r.vt = VT_EMPTY;  // the reference is the wrapper's now
    return adopt<B>(std::move(d));
  }

 private:
  static constexpr UINT kMax = 4;
  VARIANT& next() {
    // At most kMax (4) arguments: a fifth throws HostError before any is sent.
    if (n_ == kMax) throw hm::HostError("too many arguments for " + narrow(member_, wcslen(member_)));
    VARIANT& v = args_[n_++];
    // Each slot is initialized as it is taken, so the destructor only touches the n_ slots in use.
    init(v);
    return v;
  }
  // The result converted in place; an empty result converts to the type's zero. An answer by
  // reference is followed, one to nothing never.
  VARIANT& as(VARTYPE type) {
    VARIANT& r = run();
    if (r.vt != type && (nullReference(r) || FAILED(VariantChangeType(&r, &r, 0, type))))
      throw ComError(DISP_E_TYPEMISMATCH, {}, "type mismatch: " + narrow(member_, wcslen(member_)));
    return r;
  }
  // An object result: Nothing is null; an IUnknown is asked for IDispatch.
  IDispatch* objectIn(VARIANT& r) {
    // A VT_DISPATCH answer is passed on as is, even when its pointer is null.
    if (r.vt == VT_DISPATCH) return r.pdispVal;
    if (r.vt == VT_EMPTY || r.vt == VT_NULL) return nullptr;
    // A null IUnknown does not count as Nothing here: it falls through to the type mismatch.
    if (r.vt == VT_UNKNOWN && r.punkVal) {
      IDispatch* d = nullptr;
      if (SUCCEEDED(r.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)))) {
        // The IUnknown's reference is released and result_ now holds the one QueryInterface added,
        // so toObj hands on exactly one reference.
        VariantClear(&r);
        r.vt = VT_DISPATCH;
        r.pdispVal = d;
        return d;
      }
    }
    throw ComError(DISP_E_TYPEMISMATCH, {}, "type mismatch: " + narrow(member_, wcslen(member_)) + " is no object");
  }

  IDispatch* d_;
  Names& names_;
  const wchar_t* member_;
  WORD flags_;
  // Arguments in declared order; only the first n_ are initialized.
  VARIANT args_[kMax];
  bool byRef_[kMax] = {};
  bool inRoom_[kMax] = {};
  static constexpr size_t kRoom = 1024;
  static_assert(kRoom % 4 == 0, "a text's share is rounded up to whole prefixes: the rest of the room stays whole");
  // Storage for short texts passed by value; used_ counts the wide characters taken.
  alignas(8) wchar_t room_[kRoom];
  size_t used_ = 0;
  UINT n_ = 0;
  // Owns the answer until the Call goes, which is why AbortMethods copies it out first.
  Var result_;
};

// The wrappers come and go by the thousand per pass, and under Wine every heap call takes a lock:
// they come from a pool of their own. None outlives the call into the component that made it, so
// the pool gives its slabs back when the module goes (it keeps them should one still be held).
struct WrapperPool {
  BlockPool blocks;
  ~WrapperPool() { blocks.release(); }
};
// constinit makes the pool ready before any dynamic initialization, which BlockPool's constexpr
// constructor allows. Its destructor runs when the module's statics are destroyed.
constinit WrapperPool wrappers;

// A host interface on top of IDispatch; one cache of dispatch identifiers per interface type.
template <class Self, class I>
class Bridge : public I, public Remote {
 public:
  using Iface = I;
  using Remote::Remote;

  // The component's references to the wrapper, on its apartment's thread; the last one lets the
  // host object go.
  void AddRef() override { ++refs_; }
  // refs_ is a plain counter, not an atomic, so references must be taken and dropped on one thread
  // at a time.
  void Release() override {
    if (--refs_ == 0) delete this;
  }
  // Wrappers of up to 1 KiB come from the pool by size class: a 40-byte wrapper gets class
  // (40-1)/16 = 2, a 48-byte block. Larger ones use the global heap. A null block throws
  // bad_alloc, as operator new must.
  static void* operator new(size_t size) {
    void* p = size <= BlockPool::kLargest ? wrappers.blocks.take(BlockPool::sizeClass(size)) : ::operator new(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  // Returns the block to the class its size maps to. It must be handed the same size that new was
  // asked for, or the block joins another class's list.
  static void operator delete(void* p, size_t size) {
    if (size <= BlockPool::kLargest)
      wrappers.blocks.give(p, BlockPool::sizeClass(size));
    else
      ::operator delete(p);
  }

 protected:
  // There is one static per Bridge instantiation, so all wrappers of one type share one cache
  // across threads. Its first construction is thread-safe, as for any function-local static.
  static Names& names() {
    static Names n;
    return n;
  }
  // Each helper names the member and the kind of invocation. The Call is returned as a prvalue, so
  // its deleted copy constructor is never needed.
  Call get(const wchar_t* m) { return Call(dispatch(), names(), m, DISPATCH_PROPERTYGET); }
  Call put(const wchar_t* m) { return Call(dispatch(), names(), m, DISPATCH_PROPERTYPUT); }
  Call putref(const wchar_t* m) { return Call(dispatch(), names(), m, DISPATCH_PROPERTYPUTREF); }
  Call method(const wchar_t* m) { return Call(dispatch(), names(), m, DISPATCH_METHOD); }

 private:
  // Starts at zero; the wrapper is deleted when the count comes back to it.
  long refs_ = 0;
};

// ---- core ----
class ItemRefB;
// Declared ahead so that ItemB can name them; its As* getters are defined once these classes are
// complete.
class VariableB;
class MethodB;
class ItemArrayB;

class ItemRefB final : public Bridge<ItemRefB, hm::IDDItemRef> {
 public:
  using Bridge::Bridge;
  std::string get_Name() override { return get(L"Name").toStr(); }
  void Init(std::string_view name, hm::ItemKind kind) override {
    method(L"Init").str(name).i4(static_cast<int32_t>(kind)).run();
  }
};

class ItemB final : public Bridge<ItemB, hm::IDDItem> {
 public:
  using Bridge::Bridge;
  // A getter answering an object wraps the host's reference through toObj and adopt, with no extra
  // AddRef.
  hm::ItemRefPtr get_ItemRef() override { return get(L"ItemRef").toObj<ItemRefB>(); }
  hm::VariablePtr get_AsVariable() override;
  hm::MethodPtr get_AsMethod() override;
  hm::ItemArrayPtr get_AsItemArray() override;
};

class ReferenceListB final : public Bridge<ReferenceListB, hm::IDDReferenceList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::ItemRefPtr& ref, hm::AddPosition pos, int32_t reserved) override {
    method(L"Add").obj(ref).i4(static_cast<int32_t>(pos)).i4(reserved).run();
  }
};

class FlagSetB final : public Bridge<FlagSetB, hm::IDDFlagSet> {
 public:
  using Bridge::Bridge;
  // An indexed property: the index goes first and the value last, so run() sends the value as the
  // named put argument.
  void put_Flag(int32_t index, bool value) override { put(L"Flag").i4(index).boolean(value).run(); }
};

class MethodFlagSetB final : public Bridge<MethodFlagSetB, hm::IDDMethodFlagSet> {
 public:
  using Bridge::Bridge;
  void put_Flag(int32_t index, bool value) override { put(L"Flag").i4(index).boolean(value).run(); }
};

class LogB final : public Bridge<LogB, hm::IDDLog> {
 public:
  using Bridge::Bridge;
  void LogError(const std::string& message) override { method(L"LogError").str(message).run(); }
};

class ItemCollectionB final : public Bridge<ItemCollectionB, hm::IDDItemCollection> {
 public:
  using Bridge::Bridge;
  // The host's answer for ref is wrapped as an item, and Nothing becomes null.
  hm::ItemPtr Item(const hm::ItemRefPtr& ref) override { return method(L"Item").obj(ref).toObj<ItemB>(); }
  void Add(const hm::ItemPtr& item) override { method(L"Add").obj(item).run(); }
};

// ---- variables ----
class EnumEntryB final : public Bridge<EnumEntryB, hm::IDDEnumEntry> {
 public:
  using Bridge::Bridge;
  void put_Value(int32_t v) override { put(L"Value").i4(v).run(); }
  std::string get_Description() override { return get(L"Description").toStr(); }
  void put_Description(std::string_view s) override { put(L"Description").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
};

class OutputClassB final : public Bridge<OutputClassB, hm::IDDOutputClass> {
 public:
  using Bridge::Bridge;
  void put_OutputKind(int32_t kind) override { put(L"OutputKind").i4(kind).run(); }
  void put_Flag(int32_t index, bool value) override { put(L"Flag").i4(index).boolean(value).run(); }
};

class OutputClassListB final : public Bridge<OutputClassListB, hm::IDDOutputClassList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::OutputClassPtr& oc) override { method(L"Add").obj(oc).run(); }
};

class StatusClassB final : public Bridge<StatusClassB, hm::IDDStatusClass> {
 public:
  using Bridge::Bridge;
  hm::OutputClassListPtr get_OutputClasses() override { return get(L"OutputClasses").toObj<OutputClassListB>(); }
  // putref assigns the property by reference, so the host keeps the list object itself rather than
  // a copy of its value.
  void putref_OutputClasses(const hm::OutputClassListPtr& list) override { putref(L"OutputClasses").obj(list).run(); }
  void put_Flag(int32_t index, bool value) override { put(L"Flag").i4(index).boolean(value).run(); }
};

class BitEnumEntryB final : public Bridge<BitEnumEntryB, hm::IDDBitEnumEntry> {
 public:
  using Bridge::Bridge;
  void put_Value(int32_t mask) override { put(L"Value").i4(mask).run(); }
  void put_Description(std::string_view s) override { put(L"Description").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
  void putref_Class(const hm::FlagSetPtr& flags) override { putref(L"Class").obj(flags).run(); }
  hm::StatusClassPtr get_StatusClass() override { return get(L"StatusClass").toObj<StatusClassB>(); }
  void putref_StatusClass(const hm::StatusClassPtr& sc) override { putref(L"StatusClass").obj(sc).run(); }
  void putref_Action(const hm::ItemRefPtr& ref) override { putref(L"Action").obj(ref).run(); }
};

class TypeDescriptorB final : public Bridge<TypeDescriptorB, hm::IDDTypeDescriptor> {
 public:
  using Bridge::Bridge;
  void put_TypeCode(int32_t code) override { put(L"TypeCode").i4(code).run(); }
  void put_Size(int16_t size) override { put(L"Size").i2(size).run(); }
  void put_ArithmeticOption(int16_t option) override { put(L"ArithmeticOption").i2(option).run(); }
  // The range index goes first and the variant last, so the variant is the put argument.
  void put_MinValue(int32_t range, const hm::Variant& v) override { put(L"MinValue").i4(range).var(v).run(); }
  void put_MaxValue(int32_t range, const hm::Variant& v) override { put(L"MaxValue").i4(range).var(v).run(); }
  void put_ScalingFactor(const hm::Variant& v) override { put(L"ScalingFactor").var(v).run(); }
  void put_DisplayFormat(std::string_view s) override { put(L"DisplayFormat").str(s).run(); }
  void put_EditFormat(std::string_view s) override { put(L"EditFormat").str(s).run(); }
  void put_EnumUpperBound(int32_t v) override { put(L"EnumUpperBound").i4(v).run(); }
  void put_BitEnumUpperBound(int32_t v) override { put(L"BitEnumUpperBound").i4(v).run(); }
  hm::EnumEntryPtr get_EnumValue(int32_t value) override { return get(L"EnumValue").i4(value).toObj<EnumEntryB>(); }
  void putref_EnumValue(int32_t value, const hm::EnumEntryPtr& entry) override {
    putref(L"EnumValue").i4(value).obj(entry).run();
  }
  void putref_BitEnumValue(int32_t mask, const hm::BitEnumEntryPtr& entry) override {
    putref(L"BitEnumValue").i4(mask).obj(entry).run();
  }
};

class VariableB final : public Bridge<VariableB, hm::IDDVariable> {
 public:
  using Bridge::Bridge;
  hm::FlagSetPtr get_Class() override { return get(L"Class").toObj<FlagSetB>(); }
  void put_ConstantUnit(std::string_view s) override { put(L"ConstantUnit").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
  void put_Label(std::string_view s) override { put(L"Label").str(s).run(); }
  void putref_PreEditActions(const hm::ReferenceListPtr& l) override { putref(L"PreEditActions").obj(l).run(); }
  void putref_PostEditActions(const hm::ReferenceListPtr& l) override { putref(L"PostEditActions").obj(l).run(); }
  void putref_PostReadActions(const hm::ReferenceListPtr& l) override { putref(L"PostReadActions").obj(l).run(); }
  void putref_PostWriteActions(const hm::ReferenceListPtr& l) override { putref(L"PostWriteActions").obj(l).run(); }
  hm::TypeDescriptorPtr get_TypeDescriptor() override { return get(L"TypeDescriptor").toObj<TypeDescriptorB>(); }
  void putref_TypeDescriptor(const hm::TypeDescriptorPtr& td) override { putref(L"TypeDescriptor").obj(td).run(); }
  // Any answer that VariantChangeType can turn into VT_BOOL is accepted, and anything other than
  // VARIANT_FALSE reads as true.
  bool get_Validity() override { return get(L"Validity").toBool(); }
  void put_Validity(bool v) override { put(L"Validity").boolean(v).run(); }
  void put_Handling(int32_t flag, bool value) override { put(L"Handling").i4(flag).boolean(value).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
  // The value comes back as a host-model variant of whatever type the host answers.
  hm::Variant get_Value() override { return get(L"Value").toVariant(); }
};

// ---- commands ----
class DataItemB final : public Bridge<DataItemB, hm::IDDDataItem> {
 public:
  using Bridge::Bridge;
  void put_Type(int32_t type) override { put(L"Type").i4(type).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  // A constant of any variant type goes through com::toVariant.
  void put_Constant(const hm::Variant& v) override { put(L"Constant").var(v).run(); }
  void put_Mask(int32_t mask) override { put(L"Mask").i4(mask).run(); }
  void put_IsIndex(bool v) override { put(L"IsIndex").boolean(v).run(); }
  void put_IsInfo(bool v) override { put(L"IsInfo").boolean(v).run(); }
};

class DataItemListB final : public Bridge<DataItemListB, hm::IDDDataItemList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::DataItemPtr& item, hm::AddPosition pos, int32_t reserved) override {
    method(L"Add").obj(item).i4(static_cast<int32_t>(pos)).i4(reserved).run();
  }
};

class TransactionB final : public Bridge<TransactionB, hm::IDDTransaction> {
 public:
  using Bridge::Bridge;
  // Numbers travel as 16-bit I2, matching their int16_t parameter.
  void put_Number(int16_t n) override { put(L"Number").i2(n).run(); }
  hm::DataItemListPtr get_Request() override { return get(L"Request").toObj<DataItemListB>(); }
  void putref_Request(const hm::DataItemListPtr& l) override { putref(L"Request").obj(l).run(); }
  hm::DataItemListPtr get_Reply() override { return get(L"Reply").toObj<DataItemListB>(); }
  void putref_Reply(const hm::DataItemListPtr& l) override { putref(L"Reply").obj(l).run(); }
};

class TransactionListB final : public Bridge<TransactionListB, hm::IDDTransactionList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::TransactionPtr& t) override { method(L"Add").obj(t).run(); }
};

class ResponseCodeB final : public Bridge<ResponseCodeB, hm::IDDResponseCode> {
 public:
  using Bridge::Bridge;
  void put_Code(int16_t code) override { put(L"Code").i2(code).run(); }
  void put_Type(int32_t type) override { put(L"Type").i4(type).run(); }
  void put_Description(std::string_view s) override { put(L"Description").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
};

class ResponseCodeListB final : public Bridge<ResponseCodeListB, hm::IDDResponseCodeList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::ResponseCodePtr& rc) override { method(L"Add").obj(rc).run(); }
};

class CommandB final : public Bridge<CommandB, hm::IHartCommand> {
 public:
  using Bridge::Bridge;
  void put_Number(int16_t n) override { put(L"Number").i2(n).run(); }
  void put_Operation(int32_t op) override { put(L"Operation").i4(op).run(); }
  hm::TransactionListPtr get_Transactions() override { return get(L"Transactions").toObj<TransactionListB>(); }
  hm::ResponseCodeListPtr get_ResponseCodes() override { return get(L"ResponseCodes").toObj<ResponseCodeListB>(); }
  void putref_ResponseCodes(const hm::ResponseCodeListPtr& l) override { putref(L"ResponseCodes").obj(l).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
};

// ---- menus ----
class MenuItemB final : public Bridge<MenuItemB, hm::IDDMenuItem> {
 public:
  using Bridge::Bridge;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
};

class MenuItemListB final : public Bridge<MenuItemListB, hm::IDDMenuItemList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::MenuItemPtr& item, hm::AddPosition pos, int32_t reserved) override {
    method(L"Add").obj(item).i4(static_cast<int32_t>(pos)).i4(reserved).run();
  }
};

class MenuB final : public Bridge<MenuB, hm::IDDMenu> {
 public:
  using Bridge::Bridge;
  void put_Label(std::string_view s) override { put(L"Label").str(s).run(); }
  hm::MenuItemListPtr get_Items() override { return get(L"Items").toObj<MenuItemListB>(); }
  void putref_Items(const hm::MenuItemListPtr& l) override { putref(L"Items").obj(l).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
};

// ---- methods ----
class MethodB final : public Bridge<MethodB, hm::IDDMethod> {
 public:
  using Bridge::Bridge;
  void put_Label(std::string_view s) override { put(L"Label").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
  hm::MethodFlagSetPtr get_Class() override { return get(L"Class").toObj<MethodFlagSetB>(); }
  bool get_Validity() override { return get(L"Validity").toBool(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
};

class BuiltinsB final : public Bridge<BuiltinsB, hm::IDDBuiltins> {
 public:
  using Bridge::Bridge;
  // Both arguments go by reference. The id goes as a typed I4 reference and the value as a
  // reference to a whole variant, so the host may change the value's type.
  hm::Variant CallBuiltin(int32_t& id, hm::Variant& argument) override {
    Var idArg, valueArg;
    idArg.vt = VT_I4;
    idArg.lVal = id;
    com::toVariant(argument, &valueArg);
    hm::Variant result = method(L"CallBuiltin").ref(idArg).ref(valueArg, true).toVariant();
    // id is updated only if the host left an I4 there; otherwise the caller's id stays.
    id = idArg.vt == VT_I4 ? idArg.lVal : id;
    // argument becomes whatever the host left in the variant, converted back.
    argument = fromVariant(valueArg);
    return result;
  }
};

class MethodContextB final : public Bridge<MethodContextB, hm::IDDMethodContext> {
 public:
  using Bridge::Bridge;
  // Results are converted through as(): GetIntValue to I2, GetLongValue to I4 and GetFloatValue to
  // double, although PutFloatValue sends an R4.
  int16_t GetIntValue(const std::string& name) override { return method(L"GetIntValue").str(name).toI2(); }
  bool PutIntValue(const std::string& name, int16_t v) override {
    return method(L"PutIntValue").str(name).i2(v).toBool();
  }
  int32_t GetLongValue(const std::string& name) override { return method(L"GetLongValue").str(name).toI4(); }
  bool PutLongValue(const std::string& name, int32_t v) override {
    return method(L"PutLongValue").str(name).i4(v).toBool();
  }
  double GetFloatValue(const std::string& name) override { return method(L"GetFloatValue").str(name).toR8(); }
  bool PutFloatValue(const std::string& name, float v) override {
    return method(L"PutFloatValue").str(name).r4(v).toBool();
  }
  bool AssignValue(const std::string& dest, const std::string& source) override {
    return method(L"AssignValue").str(dest).str(source).toBool();
  }
  int32_t SendCommand(int16_t number) override { return method(L"SendCommand").i2(number).toI4(); }
  int32_t SaveValues() override { return method(L"SaveValues").toI4(); }
  bool GetAborted() override { return method(L"GetAborted").toBool(); }
  std::vector<hm::ItemRefPtr> AbortMethods() override;
  void SetCommStatusHandling(uint8_t mask, int32_t action) override {
    method(L"SetCommStatusHandling").ui1(mask).i4(action).run();
  }
  void SetResponseCodeHandling(int32_t action) override { method(L"SetResponseCodeHandling").i4(action).run(); }
  void SetDeviceStatusHandling(uint8_t mask, int32_t action) override {
    method(L"SetDeviceStatusHandling").ui1(mask).i4(action).run();
  }
  // The builtins are the context object's second interface.
  hm::BuiltinsPtr QueryBuiltins() override {
    // This uses wrap, not adopt: the wrapper takes a reference of its own, and builtins drops the
    // one QueryInterface added when it goes.
    Ref<IDispatch> builtins;
    HRESULT hr = dispatch()->QueryInterface(DIID_IDDBuiltins, reinterpret_cast<void**>(builtins.put()));
    if (FAILED(hr)) throw ComError(hr, {}, "the method context has no builtins interface");
    return wrap<BuiltinsB>(builtins.get());
  }
};

// The references come as a collection; they are taken in its enumeration order.
std::vector<hm::ItemRefPtr> MethodContextB::AbortMethods() {
  Var list;
  {
    // The answer lives in the call: keep the call until it is copied.
    Call call = method(L"AbortMethods");
    VariantCopy(&list, &call.run());
  }
  // Only a non-null dispatch is taken as the collection; anything else, Nothing included, throws.
  if (list.vt != VT_DISPATCH || !list.pdispVal) throw hm::HostError("AbortMethods answered no collection");
  DISPPARAMS none{};
  Var enumerator;
  EXCEPINFO info{};
  // DISPID_NEWENUM is asked for both as a method and as a property get, without arguments.
  HRESULT hr = list.pdispVal->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                     DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &enumerator, &info, nullptr);
  if (FAILED(hr)) throwException(hr, info, "AbortMethods enumeration");
  Ref<IEnumVARIANT> e;
  // The enumerator may come as IUnknown or IDispatch, and a dispatch pointer is an IUnknown too,
  // so punkVal serves both.
  IUnknown* unk = enumerator.vt == VT_UNKNOWN || enumerator.vt == VT_DISPATCH ? enumerator.punkVal : nullptr;
  if (!unk || FAILED(unk->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(e.put()))))
    throw hm::HostError("AbortMethods answered no enumerable collection");
  std::vector<hm::ItemRefPtr> out;
  for (;;) {
    Var item;
    ULONG fetched = 0;
    // Elements are fetched one at a time. Any answer other than S_OK with one element ends the
    // walk, errors included.
    if (e->Next(1, &item, &fetched) != S_OK || fetched != 1) break;
    // Every element must be an object; a null dispatch becomes a null entry through wrap.
    if (item.vt != VT_DISPATCH) throw hm::HostError("AbortMethods holds something other than a reference");
    // item is destroyed on each pass and releases its own reference, while the wrapper holds
    // another.
    out.push_back(wrap<ItemRefB>(item.pdispVal));
  }
  return out;
}

// ---- refresh relations ----
class RelationItemListB final : public Bridge<RelationItemListB, hm::IDDRelationItemList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::ItemRefPtr& ref) override { method(L"Add").obj(ref).run(); }
};

class RefreshRelationB final : public Bridge<RefreshRelationB, hm::IDDRefreshRelation> {
 public:
  using Bridge::Bridge;
  hm::RelationItemListPtr get_UpdateItems() override { return get(L"UpdateItems").toObj<RelationItemListB>(); }
  void putref_UpdateItems(const hm::RelationItemListPtr& l) override { putref(L"UpdateItems").obj(l).run(); }
  hm::RelationItemListPtr get_WatchItems() override { return get(L"WatchItems").toObj<RelationItemListB>(); }
  void putref_WatchItems(const hm::RelationItemListPtr& l) override { putref(L"WatchItems").obj(l).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
};

// ---- item arrays ----
class ArrayElementB final : public Bridge<ArrayElementB, hm::IDDArrayElement> {
 public:
  using Bridge::Bridge;
  void put_Index(int16_t index) override { put(L"Index").i2(index).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  void put_Description(std::string_view s) override { put(L"Description").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
};

class ArrayElementListB final : public Bridge<ArrayElementListB, hm::IDDArrayElementList> {
 public:
  using Bridge::Bridge;
  void Add(const hm::ArrayElementPtr& e, hm::AddPosition pos, int32_t reserved) override {
    method(L"Add").obj(e).i4(static_cast<int32_t>(pos)).i4(reserved).run();
  }
};

class ItemArrayB final : public Bridge<ItemArrayB, hm::IDDItemArray> {
 public:
  using Bridge::Bridge;
  hm::ArrayElementListPtr get_Elements() override { return get(L"Elements").toObj<ArrayElementListB>(); }
  void putref_Elements(const hm::ArrayElementListPtr& l) override { putref(L"Elements").obj(l).run(); }
  void put_Label(std::string_view s) override { put(L"Label").str(s).run(); }
  void put_Help(std::string_view s) override { put(L"Help").str(s).run(); }
  void putref_ItemRef(const hm::ItemRefPtr& ref) override { putref(L"ItemRef").obj(ref).run(); }
  hm::ItemPtr get_AsItem() override { return get(L"AsItem").toObj<ItemB>(); }
};

// Each cast getter wraps the host's answer for this item as the asked kind; a Nothing answer gives
// null.
hm::VariablePtr ItemB::get_AsVariable() { return get(L"AsVariable").toObj<VariableB>(); }
hm::MethodPtr ItemB::get_AsMethod() { return get(L"AsMethod").toObj<MethodB>(); }
hm::ItemArrayPtr ItemB::get_AsItemArray() { return get(L"AsItemArray").toObj<ItemArrayB>(); }

// ---- the kinds without items: held and handed back, never called ----
class CollectionB final : public Bridge<CollectionB, hm::IHartCollection> {
 public:
  using Bridge::Bridge;
};
class EditDisplayB final : public Bridge<EditDisplayB, hm::IDDEditDisplay> {
 public:
  using Bridge::Bridge;
};
class UnitRelationB final : public Bridge<UnitRelationB, hm::IDDUnitRelation> {
 public:
  using Bridge::Bridge;
};
class WriteAsOneB final : public Bridge<WriteAsOneB, hm::IDDWriteAsOneRelation> {
 public:
  using Bridge::Bridge;
};

// ---- kernel and component model ----
class KernelB final : public Bridge<KernelB, hm::IDDKernel> {
 public:
  using Bridge::Bridge;
  // Each lookup passes the reference object and wraps the answer as the asked kind.
  hm::VariablePtr GetVariable(const hm::ItemRefPtr& ref) override {
    return method(L"GetVariable").obj(ref).toObj<VariableB>();
  }
  hm::ItemArrayPtr GetItemArray(const hm::ItemRefPtr& ref) override {
    return method(L"GetItemArray").obj(ref).toObj<ItemArrayB>();
  }
  hm::ItemPtr GetArrayElement(const hm::ItemArrayPtr& array, const hm::Variant& index) override {
    return method(L"GetArrayElement").obj(array).var(index).toObj<ItemB>();
  }
  hm::MethodPtr GetMethod(const hm::ItemRefPtr& ref) override { return method(L"GetMethod").obj(ref).toObj<MethodB>(); }
};

class ComponentModelB final : public Bridge<ComponentModelB, hm::IComponentModel> {
 public:
  using Bridge::Bridge;
  hm::MethodContextPtr GetMethodContext(hm::ItemPtr& obj, std::string& name) override {
    Var objArg, nameArg;
    objArg.vt = VT_DISPATCH;
    objArg.pdispVal = dispatchOf(obj);
    // The argument takes its own reference, so the caller's obj keeps its own whatever the host
    // does with the slot.
    if (objArg.pdispVal) objArg.pdispVal->AddRef();
    // The name goes as a separately allocated BSTR, not from a Call's room, because a by-reference
    // BSTR may be freed and replaced by the callee.
    nameArg.bstrVal = toBstr(name);
    nameArg.vt = VT_BSTR;
    auto context = method(L"GetMethodContext").ref(objArg).ref(nameArg).toObj<MethodContextB>();
    // Both come by reference: take back what the host left in them.
    IDispatch* after = objArg.vt == VT_DISPATCH ? objArg.pdispVal : nullptr;
    if (after != dispatchOf(obj)) obj = wrap<ItemB>(after);
    name = fromBstr(nameArg.vt == VT_BSTR ? nameArg.bstrVal : nullptr);
    return context;
  }
  hm::ItemCollectionPtr get_Items() override { return get(L"Items").toObj<ItemCollectionB>(); }
  hm::LogPtr get_Log() override { return get(L"Log").toObj<LogB>(); }
};

// The host classes, in the order of HostFactory's members.
struct HostClass {
  const CLSID* clsid;
  const char* name;
};
// The row order must match the index enum below, which each New* method uses; the static_assert
// checks only the count.
const HostClass kHostClasses[] = {
    {&CLSID_DDItemRef, "DDItemRef"},
    {&CLSID_DDReferenceList, "DDReferenceList"},
    {&CLSID_DDVariable, "DDVariable"},
    {&CLSID_DDTypeDescriptor, "DDTypeDescriptor"},
    {&CLSID_DDEnumEntry, "DDEnumEntry"},
    {&CLSID_DDBitEnumEntry, "DDBitEnumEntry"},
    {&CLSID_DDStatusClass, "DDStatusClass"},
    {&CLSID_DDOutputClassList, "DDOutputClassList"},
    {&CLSID_DDOutputClass, "DDOutputClass"},
    {&CLSID_HartCommand, "HartCommand"},
    {&CLSID_DDTransaction, "DDTransaction"},
    {&CLSID_DDDataItemList, "DDDataItemList"},
    {&CLSID_DDDataItem, "DDDataItem"},
    {&CLSID_DDResponseCodeList, "DDResponseCodeList"},
    {&CLSID_DDResponseCode, "DDResponseCode"},
    {&CLSID_DDMenu, "DDMenu"},
    {&CLSID_DDMenuItemList, "DDMenuItemList"},
    {&CLSID_DDMenuItem, "DDMenuItem"},
    {&CLSID_DDMethod, "DDMethod"},
    {&CLSID_DDRefreshRelation, "DDRefreshRelation"},
    {&CLSID_DDRelationItemList, "DDRelationItemList"},
    {&CLSID_DDItemArray, "DDItemArray"},
    {&CLSID_DDArrayElementList, "DDArrayElementList"},
    {&CLSID_DDArrayElement, "DDArrayElement"},
};
static_assert(std::size(kHostClasses) == HostFactory::kClasses);
// Indexes into the table above.
enum : size_t {
  // Each enumerator is the row of its class in kHostClasses. A new class needs a row there and an
  // enumerator here at the same position.
  kItemRef,
  kReferenceList,
  kVariable,
  kTypeDescriptor,
  kEnumEntry,
  kBitEnumEntry,
  kStatusClass,
  kOutputClassList,
  kOutputClass,
  kCommand,
  kTransaction,
  kDataItemList,
  kDataItem,
  kResponseCodeList,
  kResponseCode,
  kMenu,
  kMenuItemList,
  kMenuItem,
  kMethod,
  kRefreshRelation,
  kRelationItemList,
  kItemArray,
  kArrayElementList,
  kArrayElement,
};

}  // namespace

// Each specialization wraps an object the caller hands in, with a reference of its own, so the
// caller keeps and releases its own.
#define FROM_HOST(Iface, B)                       \
  template <>                                     \
  hm::Ref<Iface> fromHost<Iface>(IDispatch * d) { \
    return wrap<B>(d);                            \
  }
FROM_HOST(hm::IDDKernel, KernelB)
FROM_HOST(hm::IComponentModel, ComponentModelB)
FROM_HOST(hm::IDDReferenceList, ReferenceListB)
FROM_HOST(hm::IDDItem, ItemB)
FROM_HOST(hm::IDDVariable, VariableB)
FROM_HOST(hm::IHartCommand, CommandB)
FROM_HOST(hm::IDDMenu, MenuB)
FROM_HOST(hm::IDDMethod, MethodB)
FROM_HOST(hm::IDDRefreshRelation, RefreshRelationB)
FROM_HOST(hm::IDDItemArray, ItemArrayB)
FROM_HOST(hm::IHartCollection, CollectionB)
FROM_HOST(hm::IDDEditDisplay, EditDisplayB)
FROM_HOST(hm::IDDUnitRelation, UnitRelationB)
FROM_HOST(hm::IDDWriteAsOneRelation, WriteAsOneB)
#undef FROM_HOST

// The class's factory is asked for the object as CoCreateInstance would ask it; a failure comes
// back as it did from CoCreateInstance, and a class that could not be found is looked up again
// next time.
Ref<IDispatch> HostFactory::instance(size_t index) {
  // index must be one of the enumerators above.
  const HostClass& c = kHostClasses[index];
  Ref<IClassFactory>& factory = classes_[index];
  HRESULT hr = S_OK;
  if (!factory)
    hr = CoGetClassObject(*c.clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                          reinterpret_cast<void**>(factory.put()));
  Ref<IDispatch> d;
  // A failed fetch skips creation, and its HRESULT is the one reported.
  if (SUCCEEDED(hr) && factory) hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(d.put()));
  if (FAILED(hr)) throwFailed(hr, (std::string("creating the host class ") + c.name).c_str());
  // A success that answers no object is reported as E_POINTER, naming the class.
  if (!d) throw ComError(E_POINTER, {}, std::string("creating the host class ") + c.name + " answered Nothing");
  return d;
}

// Each New* hands the created object's reference to its wrapper through adopt, with no AddRef or
// Release in between.
hm::ItemRefPtr HostFactory::NewItemRef() { return adopt<ItemRefB>(instance(kItemRef)); }
hm::ReferenceListPtr HostFactory::NewReferenceList() { return adopt<ReferenceListB>(instance(kReferenceList)); }
hm::VariablePtr HostFactory::NewVariable() { return adopt<VariableB>(instance(kVariable)); }
hm::TypeDescriptorPtr HostFactory::NewTypeDescriptor() { return adopt<TypeDescriptorB>(instance(kTypeDescriptor)); }
hm::EnumEntryPtr HostFactory::NewEnumEntry() { return adopt<EnumEntryB>(instance(kEnumEntry)); }
hm::BitEnumEntryPtr HostFactory::NewBitEnumEntry() { return adopt<BitEnumEntryB>(instance(kBitEnumEntry)); }
hm::StatusClassPtr HostFactory::NewStatusClass() { return adopt<StatusClassB>(instance(kStatusClass)); }
hm::OutputClassListPtr HostFactory::NewOutputClassList() { return adopt<OutputClassListB>(instance(kOutputClassList)); }
hm::OutputClassPtr HostFactory::NewOutputClass() { return adopt<OutputClassB>(instance(kOutputClass)); }
hm::CommandPtr HostFactory::NewCommand() { return adopt<CommandB>(instance(kCommand)); }
hm::TransactionPtr HostFactory::NewTransaction() { return adopt<TransactionB>(instance(kTransaction)); }
hm::DataItemListPtr HostFactory::NewDataItemList() { return adopt<DataItemListB>(instance(kDataItemList)); }
hm::DataItemPtr HostFactory::NewDataItem() { return adopt<DataItemB>(instance(kDataItem)); }
hm::ResponseCodeListPtr HostFactory::NewResponseCodeList() {
  return adopt<ResponseCodeListB>(instance(kResponseCodeList));
}
hm::ResponseCodePtr HostFactory::NewResponseCode() { return adopt<ResponseCodeB>(instance(kResponseCode)); }
hm::MenuPtr HostFactory::NewMenu() { return adopt<MenuB>(instance(kMenu)); }
hm::MenuItemListPtr HostFactory::NewMenuItemList() { return adopt<MenuItemListB>(instance(kMenuItemList)); }
hm::MenuItemPtr HostFactory::NewMenuItem() { return adopt<MenuItemB>(instance(kMenuItem)); }
hm::MethodPtr HostFactory::NewMethod() { return adopt<MethodB>(instance(kMethod)); }
hm::RefreshRelationPtr HostFactory::NewRefreshRelation() { return adopt<RefreshRelationB>(instance(kRefreshRelation)); }
hm::RelationItemListPtr HostFactory::NewRelationItemList() {
  return adopt<RelationItemListB>(instance(kRelationItemList));
}
hm::ItemArrayPtr HostFactory::NewItemArray() { return adopt<ItemArrayB>(instance(kItemArray)); }
hm::ArrayElementListPtr HostFactory::NewArrayElementList() {
  return adopt<ArrayElementListB>(instance(kArrayElementList));
}
hm::ArrayElementPtr HostFactory::NewArrayElement() { return adopt<ArrayElementB>(instance(kArrayElement)); }

}  // namespace com
