/*
 * Declares the host's object classes as abstract interfaces that derive from Unknown and are held
 * through Ref<T>, which keeps the host's reference count. The component gets objects either new
 * from IHostFactory or from other objects' getters, fills them through setters, and links them by
 * setting child lists and item refs on their parents. IDDKernel and IComponentModel are the entry
 * points handed to each call, and IDDMethodContext carries a running method. Enum classes and
 * int32_t constants hold the codes the host reads back.
 */
#pragma once
// The host framework's object model, as this component uses it. Member names follow the
// host's: get_/put_ read and write a property, putref_ sets an object-valued one, the rest are
// methods. Every host object may fail a call by throwing HostError, and any object pointer the
// host hands out may be null; the component checks before use (see need()).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host_model/variant.h"

namespace hm {

// Thrown by host objects for a failed call and by need() for a missing object. The fuzz target
// counts it as a clean failure.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An error the component raises itself, with the number and source an automation caller sees.
struct AutomationError : std::runtime_error {
  // The description goes to runtime_error, so what() returns it. number and source are kept only
  // in the fields below.
  AutomationError(uint32_t number, std::string source, const std::string& description)
      : std::runtime_error(description), number(number), source(std::move(source)) {}
  uint32_t number;
  std::string source;
};

// Code sets shared with the host.
enum class ItemKind : int32_t { Variable = 0, Command = 1, Menu = 2, Method = 4, RefreshRelation = 5, ItemArray = 8 };
// Where Add puts a new entry in a list: at the end or at the front.
enum class AddPosition : int32_t { Append = 0, Front = 1 };
// The values are fixed by the host and have gaps, so use them as given, not as positions.
enum class VariableType : int32_t {
  Float = 0,
  Integer = 2,
  Unsigned = 3,
  Enumerated = 4,
  BitEnumerated = 5,
  Ascii = 7,
  PackedAscii = 8,
  Date = 11
};
namespace VariableClass {
// Plain int32_t constants rather than an enum class, so they pass straight to the int32_t index of
// a put_Flag without a cast.
constexpr int32_t Hart = 7, Device = 8, Dynamic = 9, Contained = 10, Local = 12;
constexpr int32_t Count = 13;
}  // namespace VariableClass
namespace HandlingFlag {
constexpr int32_t Write = 0, Read = 1;
}
namespace MethodClass {
constexpr int32_t EditAction = 1, UploadDownload = 8;
constexpr int32_t Count = 11;
}  // namespace MethodClass
// These enum classes must be cast when passed to int32_t setters such as put_Operation.
enum class CommandOperation : int32_t { Read = 0, Write = 1, Command = 2 };
enum class DataItemType : int32_t { Constant = 0, Reference = 1 };
enum class ResponseCodeClass : int32_t {
  Success = 0,
  MiscWarning = 1,
  DataEntryWarning = 2,
  DataEntryError = 3,
  ModeError = 4,
  ProcessError = 5,
  MiscError = 6
};
namespace StatusClassFlag {
constexpr int32_t Hardware = 0, Software = 1, Misc = 5, More = 13;
}
enum class OutputClassKind : int32_t { DynamicVariable = 0, AnalogOutput = 2 };
namespace OutputClassFlag {
constexpr int32_t Manual = 0, Bad = 1;
}

// Every host object counts the references to it, as a COM object does: the component holds one
// through Ref, which asks the object itself to count and to let go (under COM, AddRef and Release
// are calls into the host).
class Unknown {
 public:
  virtual void AddRef() = 0;
  virtual void Release() = 0;

 protected:
  // Protected and non-virtual, so an object cannot be deleted through an Unknown pointer. Its life
  // ends only through Release.
  ~Unknown() = default;
};

// A counted reference to a host object; null for Nothing.
template <class T>
class Ref {
 public:
  // Empty: holds Nothing and releases nothing.
  constexpr Ref() noexcept = default;
  constexpr Ref(std::nullptr_t) noexcept {}
  // Takes a new reference instead of adopting one, so whoever passed the raw pointer keeps its own
  // reference.
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->AddRef();
  }
  // Delegates to the raw-pointer constructor, so a copy adds exactly one reference when o is
  // non-null.
  Ref(const Ref& o) noexcept : Ref(o.p_) {}
  // Steals the pointer and leaves o empty, with no AddRef or Release.
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  // Converting copy for pointers that convert implicitly, such as to a base class. It adds one
  // reference.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(o.get()) {}
  // Converting move: detach hands over o's reference, so the count is unchanged.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
  // Gives back this Ref's one reference. An empty Ref makes no call.
  ~Ref() {
    if (p_) p_->Release();
  }
  // Copy-and-swap. o is already a copy or a moved-in value; the swap gives the old pointer to o,
  // and o's destructor releases it after the new pointer is held. So assigning a Ref that holds
  // the same object never drops its count to zero in between.
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const noexcept { return p_; }
  // Requires a non-null pointer. need() is the checked way to get a reference.
  T& operator*() const noexcept { return *p_; }
  T* operator->() const noexcept { return p_; }
  // explicit, so a Ref works in if and ! but does not turn into a bool in arithmetic.
  explicit operator bool() const noexcept { return p_ != nullptr; }
  // Assigns an empty Ref, so the old object is released through the assignment's swap.
  void reset() noexcept { *this = Ref(); }
  // Returns the pointer without releasing it. The caller takes over that one reference and must
  // release it exactly once.
  T* detach() noexcept { return std::exchange(p_, nullptr); }
  // Compares addresses, not contents: two Refs are equal only when they point at the same host
  // object. The fuzz target relies on this for the pass-through members.
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.get() == b.get();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  // Null means Nothing. Every non-null value holds one reference of its own.
  T* p_ = nullptr;
};

// Forward declarations let the pointer aliases below exist before their classes, which IDDItem's
// getters need.
class IDDItemRef;
class IDDItem;
class IDDVariable;
class IDDMethod;
class IDDItemArray;
using ItemRefPtr = Ref<IDDItemRef>;
using ItemPtr = Ref<IDDItem>;
using VariablePtr = Ref<IDDVariable>;
using MethodPtr = Ref<IDDMethod>;
using ItemArrayPtr = Ref<IDDItemArray>;

// ---- core ----
class IDDItemRef : public Unknown {
 public:
  virtual ~IDDItemRef() = default;
  virtual std::string get_Name() = 0;
  virtual void Init(std::string_view name, ItemKind kind) = 0;
};

class IDDItem : public Unknown {
 public:
  virtual ~IDDItem() = default;
  virtual ItemRefPtr get_ItemRef() = 0;
  virtual VariablePtr get_AsVariable() = 0;
  virtual MethodPtr get_AsMethod() = 0;
  // Each get_As getter answers the item as one specific kind, and the answer may be Nothing.
  virtual ItemArrayPtr get_AsItemArray() = 0;
};

class IDDReferenceList : public Unknown {
 public:
  virtual ~IDDReferenceList() = default;
  virtual void Add(const ItemRefPtr& ref, AddPosition pos, int32_t reserved) = 0;
};
using ReferenceListPtr = Ref<IDDReferenceList>;

class IDDFlagSet : public Unknown {
 public:
  virtual ~IDDFlagSet() = default;
  virtual void put_Flag(int32_t index, bool value) = 0;
};
using FlagSetPtr = Ref<IDDFlagSet>;

// Same put_Flag shape as IDDFlagSet, but a separate type, so a method's flag set cannot be passed
// where a variable's is expected.
class IDDMethodFlagSet : public Unknown {
 public:
  virtual ~IDDMethodFlagSet() = default;
  virtual void put_Flag(int32_t index, bool value) = 0;
};
using MethodFlagSetPtr = Ref<IDDMethodFlagSet>;

class IDDLog : public Unknown {
 public:
  virtual ~IDDLog() = default;
  virtual void LogError(const std::string& message) = 0;
};
using LogPtr = Ref<IDDLog>;

class IDDItemCollection : public Unknown {
 public:
  virtual ~IDDItemCollection() = default;
  virtual ItemPtr Item(const ItemRefPtr& ref) = 0;
  virtual void Add(const ItemPtr& item) = 0;
};
using ItemCollectionPtr = Ref<IDDItemCollection>;

// ---- variables ----
class IDDEnumEntry : public Unknown {
 public:
  virtual ~IDDEnumEntry() = default;
  virtual void put_Value(int32_t v) = 0;
  virtual std::string get_Description() = 0;
  virtual void put_Description(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
};
using EnumEntryPtr = Ref<IDDEnumEntry>;

class IDDOutputClass : public Unknown {
 public:
  virtual ~IDDOutputClass() = default;
  virtual void put_OutputKind(int32_t kind) = 0;
  virtual void put_Flag(int32_t index, bool value) = 0;
};
using OutputClassPtr = Ref<IDDOutputClass>;

class IDDOutputClassList : public Unknown {
 public:
  virtual ~IDDOutputClassList() = default;
  virtual void Add(const OutputClassPtr& oc) = 0;
};
using OutputClassListPtr = Ref<IDDOutputClassList>;

class IDDStatusClass : public Unknown {
 public:
  virtual ~IDDStatusClass() = default;
  // Child lists have both a getter and a putref_ setter, so a parent can hand out its own list or
  // have a newly built one set on it.
  virtual OutputClassListPtr get_OutputClasses() = 0;
  virtual void putref_OutputClasses(const OutputClassListPtr& list) = 0;
  virtual void put_Flag(int32_t index, bool value) = 0;
};
using StatusClassPtr = Ref<IDDStatusClass>;

class IDDBitEnumEntry : public Unknown {
 public:
  virtual ~IDDBitEnumEntry() = default;
  virtual void put_Value(int32_t mask) = 0;
  virtual void put_Description(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
  virtual void putref_Class(const FlagSetPtr& flags) = 0;  // null sets nothing
  virtual StatusClassPtr get_StatusClass() = 0;
  virtual void putref_StatusClass(const StatusClassPtr& sc) = 0;
  virtual void putref_Action(const ItemRefPtr& ref) = 0;
};
using BitEnumEntryPtr = Ref<IDDBitEnumEntry>;

class IDDTypeDescriptor : public Unknown {
 public:
  virtual ~IDDTypeDescriptor() = default;
  virtual void put_TypeCode(int32_t code) = 0;
  virtual void put_Size(int16_t size) = 0;
  virtual void put_ArithmeticOption(int16_t option) = 0;
  virtual void put_MinValue(int32_t range, const Variant& v) = 0;
  virtual void put_MaxValue(int32_t range, const Variant& v) = 0;
  virtual void put_ScalingFactor(const Variant& v) = 0;
  virtual void put_DisplayFormat(std::string_view s) = 0;
  virtual void put_EditFormat(std::string_view s) = 0;
  virtual void put_EnumUpperBound(int32_t v) = 0;
  virtual void put_BitEnumUpperBound(int32_t v) = 0;
  // Enum entries are keyed by their value and bit-enum entries by their mask, both int32_t.
  virtual EnumEntryPtr get_EnumValue(int32_t value) = 0;
  virtual void putref_EnumValue(int32_t value, const EnumEntryPtr& entry) = 0;
  virtual void putref_BitEnumValue(int32_t mask, const BitEnumEntryPtr& entry) = 0;
};
using TypeDescriptorPtr = Ref<IDDTypeDescriptor>;

class IDDVariable : public Unknown {
 public:
  virtual ~IDDVariable() = default;
  virtual FlagSetPtr get_Class() = 0;
  virtual void put_ConstantUnit(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
  virtual void put_Label(std::string_view s) = 0;
  virtual void putref_PreEditActions(const ReferenceListPtr& l) = 0;
  virtual void putref_PostEditActions(const ReferenceListPtr& l) = 0;
  virtual void putref_PostReadActions(const ReferenceListPtr& l) = 0;
  virtual void putref_PostWriteActions(const ReferenceListPtr& l) = 0;
  virtual TypeDescriptorPtr get_TypeDescriptor() = 0;
  virtual void putref_TypeDescriptor(const TypeDescriptorPtr& td) = 0;
  // Variables have both a validity getter and setter, while IDDMethod has only the getter.
  virtual bool get_Validity() = 0;
  virtual void put_Validity(bool v) = 0;
  virtual void put_Handling(int32_t flag, bool value) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
  virtual Variant get_Value() = 0;
};

// ---- commands ----
class IDDDataItem : public Unknown {
 public:
  virtual ~IDDDataItem() = default;
  virtual void put_Type(int32_t type) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;  // null: no item
  virtual void put_Constant(const Variant& v) = 0;
  virtual void put_Mask(int32_t mask) = 0;
  virtual void put_IsIndex(bool v) = 0;
  virtual void put_IsInfo(bool v) = 0;
};
using DataItemPtr = Ref<IDDDataItem>;

class IDDDataItemList : public Unknown {
 public:
  virtual ~IDDDataItemList() = default;
  virtual void Add(const DataItemPtr& item, AddPosition pos, int32_t reserved) = 0;
};
using DataItemListPtr = Ref<IDDDataItemList>;

class IDDTransaction : public Unknown {
 public:
  virtual ~IDDTransaction() = default;
  virtual void put_Number(int16_t n) = 0;
  virtual DataItemListPtr get_Request() = 0;
  virtual void putref_Request(const DataItemListPtr& l) = 0;
  virtual DataItemListPtr get_Reply() = 0;
  virtual void putref_Reply(const DataItemListPtr& l) = 0;
};
using TransactionPtr = Ref<IDDTransaction>;

class IDDTransactionList : public Unknown {
 public:
  virtual ~IDDTransactionList() = default;
  virtual void Add(const TransactionPtr& t) = 0;
};
using TransactionListPtr = Ref<IDDTransactionList>;

class IDDResponseCode : public Unknown {
 public:
  virtual ~IDDResponseCode() = default;
  virtual void put_Code(int16_t code) = 0;
  virtual void put_Type(int32_t type) = 0;
  virtual void put_Description(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
};
using ResponseCodePtr = Ref<IDDResponseCode>;

class IDDResponseCodeList : public Unknown {
 public:
  virtual ~IDDResponseCodeList() = default;
  virtual void Add(const ResponseCodePtr& rc) = 0;
};
using ResponseCodeListPtr = Ref<IDDResponseCodeList>;

class IHartCommand : public Unknown {
 public:
  virtual ~IHartCommand() = default;
  virtual void put_Number(int16_t n) = 0;
  virtual void put_Operation(int32_t op) = 0;
  virtual TransactionListPtr get_Transactions() = 0;
  // put_Number takes an int16_t, so a command number must fit in -32768..32767.
  virtual ResponseCodeListPtr get_ResponseCodes() = 0;
  virtual void putref_ResponseCodes(const ResponseCodeListPtr& l) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
};
using CommandPtr = Ref<IHartCommand>;

// ---- menus ----
class IDDMenuItem : public Unknown {
 public:
  virtual ~IDDMenuItem() = default;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
};
using MenuItemPtr = Ref<IDDMenuItem>;

class IDDMenuItemList : public Unknown {
 public:
  virtual ~IDDMenuItemList() = default;
  virtual void Add(const MenuItemPtr& item, AddPosition pos, int32_t reserved) = 0;
};
using MenuItemListPtr = Ref<IDDMenuItemList>;

class IDDMenu : public Unknown {
 public:
  virtual ~IDDMenu() = default;
  virtual void put_Label(std::string_view s) = 0;
  virtual MenuItemListPtr get_Items() = 0;
  virtual void putref_Items(const MenuItemListPtr& l) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
};
using MenuPtr = Ref<IDDMenu>;

// ---- methods ----
class IDDMethod : public Unknown {
 public:
  virtual ~IDDMethod() = default;
  virtual void put_Label(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
  virtual MethodFlagSetPtr get_Class() = 0;
  virtual bool get_Validity() = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
};

class IDDBuiltins : public Unknown {
 public:
  virtual ~IDDBuiltins() = default;
  // Both arguments are non-const references, so the host can change id and argument as well as
  // returning a result.
  virtual Variant CallBuiltin(int32_t& id, Variant& argument) = 0;
};
using BuiltinsPtr = Ref<IDDBuiltins>;

// Each Get/Put pair works on a named value at one width: 16-bit int, 32-bit int, or a float that
// is read as double but written as float. The Put calls answer a bool.
class IDDMethodContext : public Unknown {
 public:
  virtual ~IDDMethodContext() = default;
  virtual int16_t GetIntValue(const std::string& name) = 0;
  virtual bool PutIntValue(const std::string& name, int16_t v) = 0;
  virtual int32_t GetLongValue(const std::string& name) = 0;
  virtual bool PutLongValue(const std::string& name, int32_t v) = 0;
  virtual double GetFloatValue(const std::string& name) = 0;
  virtual bool PutFloatValue(const std::string& name, float v) = 0;
  virtual bool AssignValue(const std::string& dest, const std::string& source) = 0;
  virtual int32_t SendCommand(int16_t number) = 0;
  virtual int32_t SaveValues() = 0;
  virtual bool GetAborted() = 0;
  // Answers a vector of counted refs rather than a host list object.
  virtual std::vector<ItemRefPtr> AbortMethods() = 0;
  // The comm-status and device-status setters take a one-byte mask.
  virtual void SetCommStatusHandling(uint8_t mask, int32_t action) = 0;
  virtual void SetResponseCodeHandling(int32_t action) = 0;
  virtual void SetDeviceStatusHandling(uint8_t mask, int32_t action) = 0;
  // The second interface of the same context object.
  virtual BuiltinsPtr QueryBuiltins() = 0;
};
using MethodContextPtr = Ref<IDDMethodContext>;

// ---- refresh relations ----
class IDDRelationItemList : public Unknown {
 public:
  virtual ~IDDRelationItemList() = default;
  virtual void Add(const ItemRefPtr& ref) = 0;
};
using RelationItemListPtr = Ref<IDDRelationItemList>;

class IDDRefreshRelation : public Unknown {
 public:
  virtual ~IDDRefreshRelation() = default;
  // A relation holds two separate item lists, update and watch, each with its own getter and
  // setter.
  virtual RelationItemListPtr get_UpdateItems() = 0;
  virtual void putref_UpdateItems(const RelationItemListPtr& l) = 0;
  virtual RelationItemListPtr get_WatchItems() = 0;
  virtual void putref_WatchItems(const RelationItemListPtr& l) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
};
using RefreshRelationPtr = Ref<IDDRefreshRelation>;

// ---- item arrays ----
class IDDArrayElement : public Unknown {
 public:
  virtual ~IDDArrayElement() = default;
  // Element indexes are int16_t.
  virtual void put_Index(int16_t index) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual void put_Description(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
};
using ArrayElementPtr = Ref<IDDArrayElement>;

class IDDArrayElementList : public Unknown {
 public:
  virtual ~IDDArrayElementList() = default;
  virtual void Add(const ArrayElementPtr& e, AddPosition pos, int32_t reserved) = 0;
};
using ArrayElementListPtr = Ref<IDDArrayElementList>;

class IDDItemArray : public Unknown {
 public:
  virtual ~IDDItemArray() = default;
  virtual ArrayElementListPtr get_Elements() = 0;
  virtual void putref_Elements(const ArrayElementListPtr& l) = 0;
  virtual void put_Label(std::string_view s) = 0;
  virtual void put_Help(std::string_view s) = 0;
  virtual void putref_ItemRef(const ItemRefPtr& ref) = 0;
  virtual ItemPtr get_AsItem() = 0;
};

// ---- the kinds without items: passed through untouched ----
class IHartCollection : public Unknown {
 public:
  // No members beyond Unknown, so the component can only hold, compare and pass these back.
  virtual ~IHartCollection() = default;
};
class IDDEditDisplay : public Unknown {
 public:
  virtual ~IDDEditDisplay() = default;
};
class IDDUnitRelation : public Unknown {
 public:
  virtual ~IDDUnitRelation() = default;
};
class IDDWriteAsOneRelation : public Unknown {
 public:
  virtual ~IDDWriteAsOneRelation() = default;
};
using CollectionPtr = Ref<IHartCollection>;
using EditDisplayPtr = Ref<IDDEditDisplay>;
using UnitRelationPtr = Ref<IDDUnitRelation>;
using WriteAsOnePtr = Ref<IDDWriteAsOneRelation>;

// ---- kernel and component model ----
class IDDKernel : public Unknown {
 public:
  virtual ~IDDKernel() = default;
  // The lookups go by ItemRef, except GetArrayElement, which takes the array object and a Variant
  // index.
  virtual VariablePtr GetVariable(const ItemRefPtr& ref) = 0;
  virtual ItemArrayPtr GetItemArray(const ItemRefPtr& ref) = 0;
  virtual ItemPtr GetArrayElement(const ItemArrayPtr& array, const Variant& index) = 0;  // may be null
  virtual MethodPtr GetMethod(const ItemRefPtr& ref) = 0;
};
using KernelPtr = Ref<IDDKernel>;

class IComponentModel : public Unknown {
 public:
  virtual ~IComponentModel() = default;
  // obj and name are non-const references, like the DataModel members that receive them.
  virtual MethodContextPtr GetMethodContext(ItemPtr& obj, std::string& name) = 0;
  virtual ItemCollectionPtr get_Items() = 0;
  virtual LogPtr get_Log() = 0;
};
using ComponentModelPtr = Ref<IComponentModel>;

// The 24 host classes the component creates itself.
class IHostFactory {
 public:
  // Not an Unknown: the factory is not reference-counted, and DDDataModel holds it by plain
  // reference.
  virtual ~IHostFactory() = default;
  virtual ItemRefPtr NewItemRef() = 0;
  virtual ReferenceListPtr NewReferenceList() = 0;
  virtual VariablePtr NewVariable() = 0;
  virtual TypeDescriptorPtr NewTypeDescriptor() = 0;
  virtual EnumEntryPtr NewEnumEntry() = 0;
  virtual BitEnumEntryPtr NewBitEnumEntry() = 0;
  virtual StatusClassPtr NewStatusClass() = 0;
  virtual OutputClassListPtr NewOutputClassList() = 0;
  virtual OutputClassPtr NewOutputClass() = 0;
  virtual CommandPtr NewCommand() = 0;
  virtual TransactionPtr NewTransaction() = 0;
  virtual DataItemListPtr NewDataItemList() = 0;
  virtual DataItemPtr NewDataItem() = 0;
  virtual ResponseCodeListPtr NewResponseCodeList() = 0;
  virtual ResponseCodePtr NewResponseCode() = 0;
  virtual MenuPtr NewMenu() = 0;
  virtual MenuItemListPtr NewMenuItemList() = 0;
  virtual MenuItemPtr NewMenuItem() = 0;
  virtual MethodPtr NewMethod() = 0;
  virtual RefreshRelationPtr NewRefreshRelation() = 0;
  virtual RelationItemListPtr NewRelationItemList() = 0;
  virtual ItemArrayPtr NewItemArray() = 0;
  virtual ArrayElementListPtr NewArrayElementList() = 0;
  virtual ArrayElementPtr NewArrayElement() = 0;
};

// Fail the call for a missing object; kept out of line, so that the check in need() stays a test
// and a branch where it is used.
[[noreturn, gnu::cold, gnu::noinline]] void missing(const char* what);
// Builds "object required: <kind> <name><view> is Nothing", with view appended without a space.
// Kind "variable", name "x" and view ".Class" give "variable x.Class".
[[noreturn, gnu::cold, gnu::noinline]] void missing(const char* kind, std::string_view name, const char* view);

// A host object the component is about to use must exist: a missing one fails the call
// instead of being dereferenced.
template <class T>
T& need(const Ref<T>& p, const char* what) {
  // missing never returns, so falling through means p is set. [[unlikely]] keeps the non-null path
  // straight.
  if (!p) [[unlikely]]
    missing(what);
  // The reference points into the object the Ref holds and stays valid only while some Ref keeps
  // that object alive.
  return *p;
}
// The same for an object named "<kind> <name><view>": the text is put together only on failure.
template <class T>
T& need(const Ref<T>& p, const char* kind, std::string_view name, const char* view = "") {
  // view defaults to empty, so need(v, "variable", "x") fails with "object required: variable x is
  // Nothing".
  if (!p) [[unlikely]]
    missing(kind, name, view);
  return *p;
}

}  // namespace hm
