#pragma once
// The stand-in host: every host interface in memory, with a trace of every call the component
// makes on it. Tests assert on the trace and on the objects' final state; ddhost prints them.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_model/host.h"

namespace th {

using hm::Variant;

struct TraceEntry {
  std::string iface;
  int id = 0;
  std::string member;
  std::vector<std::string> args;
  // "Iface.member(arg, arg)"; the object id is left out so that traces compare across runs.
  std::string str() const;
};

struct Object;
class Variable;
class MethodContext;
class Command;
class ItemArray;

// What a method run did, for ddhost run and the method tests.
struct SentCommand {
  int number = 0;
  std::vector<std::pair<std::string, Variant>> values;
};
struct BuiltinCall {
  int32_t id = 0;
  Variant argument;
};
struct ContextCall {
  std::string call;
  std::vector<std::string> args;
};

struct State {
  std::vector<TraceEntry> trace;
  bool tracing = true;
  int nextId = 1;
  std::map<std::string, Variant> values;  // committed values, by variable name
  std::vector<std::string> errors;        // LogError messages in order
  // Registered items by kind code and name: the host hands back the latest one.
  std::map<std::pair<int, std::string>, hm::Ref<Object>> registered;
  std::vector<std::pair<int, std::string>> registrationOrder;

  // Method runs.
  int abortAfter = 0;  // the run reports aborted once this many sends and builtins happened (0: never)
  std::vector<std::string> abortMethods;
  std::vector<SentCommand> sent;
  std::vector<BuiltinCall> builtins;
  std::vector<ContextCall> contextCalls;
  int saves = 0;
  std::map<std::string, Variant> committedChanges;  // every value a run committed
  // The simulated device's parameters: a name answers its values on successive reads, the last
  // one from then on; a write replaces them.
  std::map<std::string, std::deque<Variant>> device;
  // Set by the harness: the host computes a command anew before each send (null when no
  // registered command has the number), and an item array before it first looks into it.
  std::function<hm::Ref<Command>(int number)> computeCommand;
  std::function<void(const hm::Ref<ItemArray>&)> computeArray;
  // While the host computes a command for a send, the sending run's uncommitted values.
  const std::map<std::string, Variant>* pending = nullptr;
  // Computes a variable through the component, as a host does before it hands out a variable
  // whose attributes someone reads (a table whose entry texts another variable copies).
  std::function<void(const std::string& name)> computeVariable;

  // Outermost host calls made (a host call the component makes while the host computes
  // something of it counts anew).
  long long hostCalls = 0;

  // Faults on purpose (the fuzz target): host calls count from 1; the one numbered failAt fails,
  // the one numbered emptyAt answers nothing (a null object, an empty value, zero). 0: never.
  long calls = 0, failAt = 0, emptyAt = 0;
  bool answerNothing = false;  // for the call in progress

  void record(const char* iface, int id, const char* member, std::vector<std::string> args);
};

// Whether the code running now is the host's (inside a host call) or the component's. The
// benchmarks sample it; it is safe to read from a signal handler on the same thread.
bool inHost();

// Marks a host call (counted), or other work of the host's (a driver's work around the
// component's members, an object's destruction).
class HostScope {
 public:
  HostScope();
  explicit HostScope(State& s);
  ~HostScope();
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;
};

// Whether one of the component's data-model members is running now (host calls it makes
// included), as the session marks its calls; read like inHost().
bool inMemberCall();

// Marks a call of a data-model member, for as long as it runs.
class MemberCall {
 public:
  MemberCall();
  ~MemberCall();
  MemberCall(const MemberCall&) = delete;
  MemberCall& operator=(const MemberCall&) = delete;
};

// Around a computation the host asks of the component from inside one of its calls: that work
// is the component's own.
class ComponentScope {
 public:
  ComponentScope();
  ~ComponentScope();
  ComponentScope(const ComponentScope&) = delete;
  ComponentScope& operator=(const ComponentScope&) = delete;

 private:
  int depth_;
};

std::string fmt(const Variant& v);
std::string fmt(std::string_view s);
std::string fmt(bool b);

// ---- concrete objects (state readable by tests and ddhost) ----
struct Object {
  std::shared_ptr<State> st;
  int id;
  explicit Object(std::shared_ptr<State> s) : st(std::move(s)), id(st->nextId++) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  // The host counts the references to its objects; the last release destroys the object, and
  // that is the host's work, as a release is in COM.
  void AddRef() { ++refs_; }
  void Release();

 private:
  long refs_ = 0;
};
// Each object answers for the counts of all its interfaces.
#define TH_COUNTED                             \
  void AddRef() override { Object::AddRef(); } \
  void Release() override { Object::Release(); }

template <class T, class... Args>
hm::Ref<T> make(Args&&... args) {
  return hm::Ref<T>(new T(std::forward<Args>(args)...));
}

class ItemRef : public hm::IDDItemRef, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  std::string get_Name() override;
  void Init(std::string_view name, hm::ItemKind kind) override;
  std::string name;
  int kind = -1;
};

class ReferenceList : public hm::IDDReferenceList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::ItemRefPtr& ref, hm::AddPosition pos, int32_t reserved) override;
  std::vector<hm::ItemRefPtr> refs;
};

class FlagSet : public hm::IDDFlagSet, public hm::IDDMethodFlagSet, public Object {
 public:
  TH_COUNTED
  FlagSet(std::shared_ptr<State> s, const char* iface) : Object(std::move(s)), iface(iface) {}
  void put_Flag(int32_t index, bool value) override;
  const char* iface;
  std::map<int32_t, bool> flags;
  bool written = false;
};

class Log : public hm::IDDLog, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void LogError(const std::string& message) override;
};

class ItemCollection : public hm::IDDItemCollection, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  hm::ItemPtr Item(const hm::ItemRefPtr& ref) override;
  void Add(const hm::ItemPtr& item) override;
  std::vector<hm::ItemPtr> items;
};

class EnumEntry : public hm::IDDEnumEntry, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Value(int32_t v) override;
  std::string get_Description() override;
  void put_Description(std::string_view s) override;
  void put_Help(std::string_view s) override;
  std::optional<int32_t> value;
  std::optional<std::string> description, help;
};

class OutputClass : public hm::IDDOutputClass, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_OutputKind(int32_t kind) override;
  void put_Flag(int32_t index, bool value) override;
  std::optional<int32_t> kind;
  std::map<int32_t, bool> flags;
};

class OutputClassList : public hm::IDDOutputClassList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::OutputClassPtr& oc) override;
  std::vector<hm::OutputClassPtr> items;
};

class StatusClass : public hm::IDDStatusClass, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  hm::OutputClassListPtr get_OutputClasses() override;
  void putref_OutputClasses(const hm::OutputClassListPtr& list) override;
  void put_Flag(int32_t index, bool value) override;
  hm::OutputClassListPtr outputClasses;
  std::map<int32_t, bool> flags;
};

class BitEnumEntry : public hm::IDDBitEnumEntry, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Value(int32_t mask) override;
  void put_Description(std::string_view s) override;
  void put_Help(std::string_view s) override;
  void putref_Class(const hm::FlagSetPtr& flags) override;
  hm::StatusClassPtr get_StatusClass() override;
  void putref_StatusClass(const hm::StatusClassPtr& sc) override;
  void putref_Action(const hm::ItemRefPtr& ref) override;
  std::optional<int32_t> value;
  std::optional<std::string> description, help;
  hm::StatusClassPtr statusClass;
};

class TypeDescriptor : public hm::IDDTypeDescriptor, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_TypeCode(int32_t code) override;
  void put_Size(int16_t size) override;
  void put_ArithmeticOption(int16_t option) override;
  void put_MinValue(int32_t range, const Variant& v) override;
  void put_MaxValue(int32_t range, const Variant& v) override;
  void put_ScalingFactor(const Variant& v) override;
  void put_DisplayFormat(std::string_view s) override;
  void put_EditFormat(std::string_view s) override;
  void put_EnumUpperBound(int32_t v) override;
  void put_BitEnumUpperBound(int32_t v) override;
  hm::EnumEntryPtr get_EnumValue(int32_t value) override;
  void putref_EnumValue(int32_t value, const hm::EnumEntryPtr& entry) override;
  void putref_BitEnumValue(int32_t mask, const hm::BitEnumEntryPtr& entry) override;

  bool touched = false;
  std::optional<int32_t> typeCode, enumUpperBound, bitEnumUpperBound;
  std::optional<int16_t> size, arithmeticOption;
  std::optional<Variant> minValue, maxValue, scaling;
  std::optional<std::string> displayFormat, editFormat;
  // Kept in the order first stored; storing a value again replaces in place.
  std::vector<std::pair<int32_t, hm::EnumEntryPtr>> entries;
  std::vector<std::pair<int32_t, hm::BitEnumEntryPtr>> bitEntries;
};

// The generic view of any item object.
class GenericItem : public hm::IDDItem, public Object {
 public:
  TH_COUNTED
  GenericItem(std::shared_ptr<State> s, hm::Ref<Object> target, int kind, hm::ItemRefPtr ref)
      : Object(std::move(s)), target(std::move(target)), kind(kind), ref(std::move(ref)) {}
  hm::ItemRefPtr get_ItemRef() override;
  hm::VariablePtr get_AsVariable() override;
  hm::MethodPtr get_AsMethod() override;
  hm::ItemArrayPtr get_AsItemArray() override;
  hm::Ref<Object> target;
  int kind;
  hm::ItemRefPtr ref;
};

// Shared by every item class: its reference and its generic view.
struct ItemBase : Object {
  using Object::Object;
  hm::ItemRefPtr itemRef;
  std::string name() const;
};

class Variable : public hm::IDDVariable, public ItemBase {
 public:
  TH_COUNTED
  explicit Variable(std::shared_ptr<State> s);
  hm::FlagSetPtr get_Class() override;
  void put_ConstantUnit(std::string_view s) override;
  void put_Help(std::string_view s) override;
  void put_Label(std::string_view s) override;
  void putref_PreEditActions(const hm::ReferenceListPtr& l) override;
  void putref_PostEditActions(const hm::ReferenceListPtr& l) override;
  void putref_PostReadActions(const hm::ReferenceListPtr& l) override;
  void putref_PostWriteActions(const hm::ReferenceListPtr& l) override;
  hm::TypeDescriptorPtr get_TypeDescriptor() override;
  void putref_TypeDescriptor(const hm::TypeDescriptorPtr& td) override;
  bool get_Validity() override;
  void put_Validity(bool v) override;
  void put_Handling(int32_t flag, bool value) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  Variant get_Value() override;

  bool validity = false;  // the host's default
  bool validityWritten = false;
  bool computed = false;   // the host had the component compute it
  bool handedOut = false;  // the kernel handed it out to the component
  std::optional<std::string> label, help, unit;
  hm::Ref<FlagSet> flags;
  std::optional<bool> handlingRead, handlingWrite;
  hm::TypeDescriptorPtr typeDescriptor;
  hm::ReferenceListPtr preEdit, postEdit, postRead, postWrite;
};

class DataItem : public hm::IDDDataItem, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Type(int32_t type) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  void put_Constant(const Variant& v) override;
  void put_Mask(int32_t mask) override;
  void put_IsIndex(bool v) override;
  void put_IsInfo(bool v) override;
  std::optional<int32_t> type, mask;
  hm::ItemRefPtr itemRef;
  bool itemRefSet = false;
  std::optional<Variant> constant;
  std::optional<bool> isIndex, isInfo;
};

class DataItemList : public hm::IDDDataItemList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::DataItemPtr& item, hm::AddPosition pos, int32_t reserved) override;
  std::vector<hm::DataItemPtr> items;
};

class Transaction : public hm::IDDTransaction, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Number(int16_t n) override;
  hm::DataItemListPtr get_Request() override;
  void putref_Request(const hm::DataItemListPtr& l) override;
  hm::DataItemListPtr get_Reply() override;
  void putref_Reply(const hm::DataItemListPtr& l) override;
  std::optional<int16_t> number;
  hm::DataItemListPtr request, reply;
};

class TransactionList : public hm::IDDTransactionList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::TransactionPtr& t) override;
  std::vector<hm::TransactionPtr> items;
};

class ResponseCode : public hm::IDDResponseCode, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Code(int16_t code) override;
  void put_Type(int32_t type) override;
  void put_Description(std::string_view s) override;
  void put_Help(std::string_view s) override;
  std::optional<int16_t> code;
  std::optional<int32_t> type;
  std::optional<std::string> description, help;
};

class ResponseCodeList : public hm::IDDResponseCodeList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::ResponseCodePtr& rc) override;
  std::vector<hm::ResponseCodePtr> items;
};

class Command : public hm::IHartCommand, public ItemBase {
 public:
  TH_COUNTED
  explicit Command(std::shared_ptr<State> s);
  void put_Number(int16_t n) override;
  void put_Operation(int32_t op) override;
  hm::TransactionListPtr get_Transactions() override;
  hm::ResponseCodeListPtr get_ResponseCodes() override;
  void putref_ResponseCodes(const hm::ResponseCodeListPtr& l) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  std::optional<int16_t> number;
  std::optional<int32_t> operation;
  hm::Ref<TransactionList> transactions;
  hm::ResponseCodeListPtr responseCodes;
};

class MenuItem : public hm::IDDMenuItem, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemRefPtr itemRef;
};

class MenuItemList : public hm::IDDMenuItemList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::MenuItemPtr& item, hm::AddPosition pos, int32_t reserved) override;
  std::vector<hm::MenuItemPtr> items;
};

class Menu : public hm::IDDMenu, public ItemBase {
 public:
  TH_COUNTED
  using ItemBase::ItemBase;
  void put_Label(std::string_view s) override;
  hm::MenuItemListPtr get_Items() override;
  void putref_Items(const hm::MenuItemListPtr& l) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  std::optional<std::string> label;
  hm::MenuItemListPtr items;
};

class Method : public hm::IDDMethod, public ItemBase {
 public:
  TH_COUNTED
  explicit Method(std::shared_ptr<State> s);
  void put_Label(std::string_view s) override;
  void put_Help(std::string_view s) override;
  hm::MethodFlagSetPtr get_Class() override;
  bool get_Validity() override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  std::optional<std::string> label, help;
  hm::Ref<FlagSet> flags;
  bool validity = false;
};

class RelationItemList : public hm::IDDRelationItemList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::ItemRefPtr& ref) override;
  std::vector<hm::ItemRefPtr> refs;
};

class RefreshRelation : public hm::IDDRefreshRelation, public ItemBase {
 public:
  TH_COUNTED
  using ItemBase::ItemBase;
  hm::RelationItemListPtr get_UpdateItems() override;
  void putref_UpdateItems(const hm::RelationItemListPtr& l) override;
  hm::RelationItemListPtr get_WatchItems() override;
  void putref_WatchItems(const hm::RelationItemListPtr& l) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  hm::RelationItemListPtr updateItems, watchItems;
};

class ArrayElement : public hm::IDDArrayElement, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void put_Index(int16_t index) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  void put_Description(std::string_view s) override;
  void put_Help(std::string_view s) override;
  std::optional<int16_t> index;
  hm::ItemRefPtr itemRef;
  std::optional<std::string> description, help;
};

class ArrayElementList : public hm::IDDArrayElementList, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  void Add(const hm::ArrayElementPtr& e, hm::AddPosition pos, int32_t reserved) override;
  std::vector<hm::ArrayElementPtr> items;
};

class ItemArray : public hm::IDDItemArray, public ItemBase {
 public:
  TH_COUNTED
  using ItemBase::ItemBase;
  hm::ArrayElementListPtr get_Elements() override;
  void putref_Elements(const hm::ArrayElementListPtr& l) override;
  void put_Label(std::string_view s) override;
  void put_Help(std::string_view s) override;
  void putref_ItemRef(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr get_AsItem() override;
  hm::ArrayElementListPtr elements;
  std::optional<std::string> label, help;
};

class Opaque : public hm::IHartCollection,
               public hm::IDDEditDisplay,
               public hm::IDDUnitRelation,
               public hm::IDDWriteAsOneRelation,
               public Object {
 public:
  TH_COUNTED
  using Object::Object;
};

class MethodContext : public hm::IDDMethodContext, public hm::IDDBuiltins, public Object {
 public:
  TH_COUNTED
  MethodContext(std::shared_ptr<State> s, std::string method) : Object(std::move(s)), method(std::move(method)) {}
  int16_t GetIntValue(const std::string& name) override;
  bool PutIntValue(const std::string& name, int16_t v) override;
  int32_t GetLongValue(const std::string& name) override;
  bool PutLongValue(const std::string& name, int32_t v) override;
  double GetFloatValue(const std::string& name) override;
  bool PutFloatValue(const std::string& name, float v) override;
  bool AssignValue(const std::string& dest, const std::string& source) override;
  int32_t SendCommand(int16_t number) override;
  int32_t SaveValues() override;
  bool GetAborted() override;
  std::vector<hm::ItemRefPtr> AbortMethods() override;
  void SetCommStatusHandling(uint8_t mask, int32_t action) override;
  void SetResponseCodeHandling(int32_t action) override;
  void SetDeviceStatusHandling(uint8_t mask, int32_t action) override;
  hm::BuiltinsPtr QueryBuiltins() override;
  Variant CallBuiltin(int32_t& id, Variant& argument) override;

  std::string method;
  std::map<std::string, Variant> overlay;  // this run's values until SaveValues

 private:
  Variant current(const std::string& name) const;
  void call(const char* member, std::vector<std::string> args);
  int events() const;
};

class Kernel : public hm::IDDKernel, public Object {
 public:
  TH_COUNTED
  using Object::Object;
  hm::VariablePtr GetVariable(const hm::ItemRefPtr& ref) override;
  hm::ItemArrayPtr GetItemArray(const hm::ItemRefPtr& ref) override;
  hm::ItemPtr GetArrayElement(const hm::ItemArrayPtr& array, const Variant& index) override;
  hm::MethodPtr GetMethod(const hm::ItemRefPtr& ref) override;
};

class ComponentModel : public hm::IComponentModel, public Object {
 public:
  TH_COUNTED
  explicit ComponentModel(std::shared_ptr<State> s);
  hm::MethodContextPtr GetMethodContext(hm::ItemPtr& obj, std::string& name) override;
  hm::ItemCollectionPtr get_Items() override;
  hm::LogPtr get_Log() override;
  hm::Ref<ItemCollection> items;
  hm::Ref<Log> log;
  hm::Ref<MethodContext> lastContext;
};

class Factory : public hm::IHostFactory {
 public:
  explicit Factory(std::shared_ptr<State> s) : st(std::move(s)) {}
  hm::ItemRefPtr NewItemRef() override;
  hm::ReferenceListPtr NewReferenceList() override;
  hm::VariablePtr NewVariable() override;
  hm::TypeDescriptorPtr NewTypeDescriptor() override;
  hm::EnumEntryPtr NewEnumEntry() override;
  hm::BitEnumEntryPtr NewBitEnumEntry() override;
  hm::StatusClassPtr NewStatusClass() override;
  hm::OutputClassListPtr NewOutputClassList() override;
  hm::OutputClassPtr NewOutputClass() override;
  hm::CommandPtr NewCommand() override;
  hm::TransactionPtr NewTransaction() override;
  hm::DataItemListPtr NewDataItemList() override;
  hm::DataItemPtr NewDataItem() override;
  hm::ResponseCodeListPtr NewResponseCodeList() override;
  hm::ResponseCodePtr NewResponseCode() override;
  hm::MenuPtr NewMenu() override;
  hm::MenuItemListPtr NewMenuItemList() override;
  hm::MenuItemPtr NewMenuItem() override;
  hm::MethodPtr NewMethod() override;
  hm::RefreshRelationPtr NewRefreshRelation() override;
  hm::RelationItemListPtr NewRelationItemList() override;
  hm::ItemArrayPtr NewItemArray() override;
  hm::ArrayElementListPtr NewArrayElementList() override;
  hm::ArrayElementPtr NewArrayElement() override;

 private:
  void created(const char* cls, int id);
  std::shared_ptr<State> st;
};

// One stand-in host: state, factory, kernel, component model and the two lists of Init.
struct TestHost {
  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;
  std::shared_ptr<State> state;
  Factory factory;
  hm::Ref<Kernel> kernel;
  hm::Ref<ComponentModel> model;
  hm::Ref<ReferenceList> commandList, relationList;

  void set(const std::string& name, Variant v) { state->values[name] = std::move(v); }
  // The object registered under a name and kind (latest registration), or null.
  template <class T>
  hm::Ref<T> find(hm::ItemKind kind, const std::string& name) const {
    auto it = state->registered.find({static_cast<int>(kind), name});
    return it == state->registered.end() ? nullptr : hm::Ref<T>(static_cast<T*>(it->second.get()));
  }
  std::vector<std::string> traceLines() const;
  void clearTrace() { state->trace.clear(); }
};

}  // namespace th
