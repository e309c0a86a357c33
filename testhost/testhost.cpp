#include "testhost/testhost.h"

#include <charconv>
#include <atomic>
#include <cmath>

#include "testhost/json.h"

namespace th {

using hm::HostError;

// ---- formatting of trace arguments ----
// Texts are quoted as JSON strings, so that every control character is escaped and a trace
// stays one line per host call.
std::string fmt(std::string_view s) { return quote(s); }
std::string fmt(bool b) { return b ? "true" : "false"; }

std::string fmt(const Variant& v) {
  char buf[64];
  switch (v.type()) {
    case Variant::Type::Empty:
      return "Empty";
    case Variant::Type::Bool:
      return std::string("Bool:") + fmt(v.as<bool>());
    case Variant::Type::Byte:
      return "Byte:" + std::to_string(v.as<uint8_t>());
    case Variant::Type::I2:
      return "I2:" + std::to_string(v.as<int16_t>());
    case Variant::Type::I4:
      return "I4:" + std::to_string(v.as<int32_t>());
    case Variant::Type::R4: {
      auto r = std::to_chars(buf, buf + sizeof buf, v.as<float>());
      return "R4:" + std::string(buf, r.ptr);
    }
    case Variant::Type::R8: {
      auto r = std::to_chars(buf, buf + sizeof buf, v.as<double>());
      return "R8:" + std::string(buf, r.ptr);
    }
    case Variant::Type::Str:
      return "Str:" + fmt(v.as<std::string>());
    case Variant::Type::Date: {
      auto r = std::to_chars(buf, buf + sizeof buf, v.as<hm::Date>().serial);
      return "Date:" + std::string(buf, r.ptr);
    }
  }
  // Reached only for a type value outside the listed cases.
  return "?";
}

// Object arguments show their interface, references their name and kind; identities are checked
// on the objects themselves, so that traces compare across runs.
template <class T>
static std::string objArg(const hm::Ref<T>& p, const char* iface) {
  // Only the interface name or "Nothing" is printed, never an id.
  return p ? iface : "Nothing";
}
static std::string refArg(const hm::ItemRefPtr& r) {
  if (!r) return "Nothing";
  auto* ref = dynamic_cast<ItemRef*>(r.get());
  // A reference of another type shows only its interface name.
  if (!ref) return "IDDItemRef";
  std::string name = quote(ref->name);
  // The name is escaped as a JSON string and its outer quotes are cut off: name a"b of kind 0
  // gives IDDItemRef(a\"b,0).
  return "IDDItemRef(" + name.substr(1, name.size() - 2) + "," + std::to_string(ref->kind) + ")";
}

std::string TraceEntry::str() const {
  // For example: IDDItemRef.Init("x", 0).
  std::string s = iface + "." + member + "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i];
  return s + ")";
}

void State::record(const char* iface, int id, const char* member, std::vector<std::string> args) {
  // The count goes up first, so emptyAt and failAt name a call by its running number among all
  // recorded calls.
  ++calls;
  // answerNothing holds for exactly that one call; the next record clears it.
  answerNothing = calls == emptyAt;
  if (tracing) trace.push_back({iface, id, member, std::move(args)});
  // The failing call is traced before the throw, so the trace shows which call failed.
  if (calls == failAt) throw HostError(std::string(iface) + "." + member + ": the host failed the call");
}

// Plain loads and stores of lock-free atomics: cheap, and whole when a signal handler reads them.
// One each for the process: the stand-in host runs on one thread (and a thread-local one is dear
// where thread-local storage is emulated).
static std::atomic<int> hostDepth{0}, memberDepth{0};
// Relaxed order is enough: only this thread writes the counters, and the signal fences below order
// them against the code they bracket.
static void setDepth(std::atomic<int>& a, int d) { a.store(d, std::memory_order_relaxed); }
static int depth(const std::atomic<int>& a) { return a.load(std::memory_order_relaxed); }

bool inHost() { return depth(hostDepth) > 0; }
bool inMemberCall() { return depth(memberDepth) > 0; }

HostScope::HostScope() {
  setDepth(hostDepth, depth(hostDepth) + 1);
  // The fence keeps the compiler from moving the scope's work above the increment, as a signal
  // handler on this thread would see it; the destructor fences before the decrement.
  std::atomic_signal_fence(std::memory_order_seq_cst);
}
HostScope::HostScope(State& s) : HostScope() {
  // The delegating constructor has already raised the depth, so 1 means no enclosing scope; nested
  // scopes are not counted.
  if (depth(hostDepth) == 1) ++s.hostCalls;  // the outermost call
}
HostScope::~HostScope() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  setDepth(hostDepth, depth(hostDepth) - 1);
}
MemberCall::MemberCall() {
  setDepth(memberDepth, depth(memberDepth) + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}
MemberCall::~MemberCall() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  setDepth(memberDepth, depth(memberDepth) - 1);
}
ComponentScope::ComponentScope() : depth_(depth(hostDepth)) {
  // Host depth drops to 0 while component code runs from inside a host call, and the saved depth
  // is restored on exit. This keeps the nested component work from counting as the host's.
  setDepth(hostDepth, 0);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}
ComponentScope::~ComponentScope() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  setDepth(hostDepth, depth_);
}

void Object::Release() {
  // Every release, and any deletion it causes, counts as host work.
  HostScope host;
  if (--refs_ == 0) delete this;
}

// The arguments are formatted only while a trace is kept.
#define ARGS(...) (st->tracing ? std::vector<std::string>{__VA_ARGS__} : std::vector<std::string>{})
// scope_ is an unbraced local, so the HostScope lasts to the end of the calling function; each
// function can use REC only once.
#define REC(iface, member, ...) \
  HostScope scope_(*st);        \
  st->record(iface, id, member, ARGS(__VA_ARGS__))

// ---- core ----
std::string ItemRef::get_Name() {
  REC("IDDItemRef", "get_Name");
  // On the call chosen by emptyAt, getters answer an empty value instead of their field.
  if (st->answerNothing) return {};
  return name;
}
void ItemRef::Init(std::string_view n, hm::ItemKind k) {
  REC("IDDItemRef", "Init", fmt(n), std::to_string(static_cast<int>(k)));
  name = n;
  kind = static_cast<int>(k);
}

void ReferenceList::Add(const hm::ItemRefPtr& ref, hm::AddPosition pos, int32_t reserved) {
  REC("IDDReferenceList", "Add", refArg(ref), std::to_string(static_cast<int>(pos)), std::to_string(reserved));
  // Front inserts at the start; any other position appends.
  if (pos == hm::AddPosition::Front)
    refs.insert(refs.begin(), ref);
  else
    refs.push_back(ref);
}

void FlagSet::put_Flag(int32_t index, bool value) {
  // The interface name comes from construction (IDDFlagSet or IDDMethodFlagSet), so the string
  // literal REC needs cannot be used here.
  HostScope scope_(*st);
  st->record(iface, id, "put_Flag", ARGS(std::to_string(index), fmt(value)));
  flags[index] = value;
  // written shows the class block even when every flag put was false.
  written = true;
}

void Log::LogError(const std::string& message) {
  REC("IDDLog", "LogError", fmt(message));
  // Messages kept here make up writeRun's log; computeForSend cuts back the ones logged during its
  // scratch pass.
  st->errors.push_back(message);
}

hm::ItemPtr ItemCollection::Item(const hm::ItemRefPtr& ref) {
  REC("IDDItemCollection", "Item", refArg(ref));
  if (st->answerNothing) return {};
  auto* r = dynamic_cast<ItemRef*>(ref.get());
  if (!r) throw HostError("IDDItemCollection.Item: no reference");
  // The search runs newest first, so when name and kind repeat, the item added last wins. The name
  // alone does not match.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* g = dynamic_cast<GenericItem*>(it->get());
    auto* gr = g ? dynamic_cast<ItemRef*>(g->ref.get()) : nullptr;
    if (gr && gr->name == r->name && gr->kind == r->kind) return *it;
  }
  return nullptr;
}
void ItemCollection::Add(const hm::ItemPtr& item) {
  REC("IDDItemCollection", "Add", objArg(item, "IDDItem"));
  if (!item) throw HostError("IDDItemCollection.Add: Nothing");
  // The item is stored before its reference is checked.
  items.push_back(item);
  auto* g = dynamic_cast<GenericItem*>(item.get());
  auto* r = g ? dynamic_cast<ItemRef*>(g->ref.get()) : nullptr;
  if (!r) throw HostError("IDDItemCollection.Add: item without a reference");
  // A second Add with the same kind and name replaces the registry entry but appears twice in
  // registrationOrder.
  st->registered[{r->kind, r->name}] = g->target;
  st->registrationOrder.push_back({r->kind, r->name});
}

// ---- variables ----
void EnumEntry::put_Value(int32_t v) {
  REC("IDDEnumEntry", "put_Value", std::to_string(v));
  value = v;
}
std::string EnumEntry::get_Description() {
  REC("IDDEnumEntry", "get_Description");
  if (st->answerNothing) return {};
  return description.value_or("");
}
void EnumEntry::put_Description(std::string_view s) {
  REC("IDDEnumEntry", "put_Description", fmt(s));
  description = s;
}
void EnumEntry::put_Help(std::string_view s) {
  REC("IDDEnumEntry", "put_Help", fmt(s));
  help = s;
}

void OutputClass::put_OutputKind(int32_t k) {
  REC("IDDOutputClass", "put_OutputKind", std::to_string(k));
  kind = k;
}
void OutputClass::put_Flag(int32_t index, bool value) {
  REC("IDDOutputClass", "put_Flag", std::to_string(index), fmt(value));
  flags[index] = value;
}
void OutputClassList::Add(const hm::OutputClassPtr& oc) {
  REC("IDDOutputClassList", "Add", objArg(oc, "IDDOutputClass"));
  items.push_back(oc);
}
hm::OutputClassListPtr StatusClass::get_OutputClasses() {
  REC("IDDStatusClass", "get_OutputClasses");
  if (st->answerNothing) return {};
  return outputClasses;
}
void StatusClass::putref_OutputClasses(const hm::OutputClassListPtr& list) {
  REC("IDDStatusClass", "putref_OutputClasses", objArg(list, "IDDOutputClassList"));
  outputClasses = list;
}
void StatusClass::put_Flag(int32_t index, bool value) {
  REC("IDDStatusClass", "put_Flag", std::to_string(index), fmt(value));
  flags[index] = value;
}

void BitEnumEntry::put_Value(int32_t mask) {
  REC("IDDBitEnumEntry", "put_Value", std::to_string(mask));
  value = mask;
}
void BitEnumEntry::put_Description(std::string_view s) {
  REC("IDDBitEnumEntry", "put_Description", fmt(s));
  description = s;
}
void BitEnumEntry::put_Help(std::string_view s) {
  REC("IDDBitEnumEntry", "put_Help", fmt(s));
  help = s;
}
void BitEnumEntry::putref_Class(const hm::FlagSetPtr& flags) {
  REC("IDDBitEnumEntry", "putref_Class", objArg(flags, "IDDFlagSet"));
}
hm::StatusClassPtr BitEnumEntry::get_StatusClass() {
  REC("IDDBitEnumEntry", "get_StatusClass");
  if (st->answerNothing) return {};
  return statusClass;
}
void BitEnumEntry::putref_StatusClass(const hm::StatusClassPtr& sc) {
  REC("IDDBitEnumEntry", "putref_StatusClass", objArg(sc, "IDDStatusClass"));
  statusClass = sc;
}
void BitEnumEntry::putref_Action(const hm::ItemRefPtr& ref) { REC("IDDBitEnumEntry", "putref_Action", refArg(ref)); }

// Like REC, but it also sets touched so writeVariable prints the type block; the read-only
// get_EnumValue uses plain REC.
#define TD(member, ...)                          \
  REC("IDDTypeDescriptor", member, __VA_ARGS__); \
  touched = true
void TypeDescriptor::put_TypeCode(int32_t code) {
  TD("put_TypeCode", std::to_string(code));
  typeCode = code;
}
void TypeDescriptor::put_Size(int16_t s) {
  TD("put_Size", std::to_string(s));
  size = s;
}
void TypeDescriptor::put_ArithmeticOption(int16_t o) {
  TD("put_ArithmeticOption", std::to_string(o));
  arithmeticOption = o;
}
void TypeDescriptor::put_MinValue(int32_t range, const Variant& v) {
  TD("put_MinValue", std::to_string(range), fmt(v));
  // The call is recorded before the range check, so a rejected range still shows in the trace and
  // counts toward emptyAt and failAt.
  if (range != 0) throw HostError("MinValue: only range 0 exists");
  minValue = v;
}
void TypeDescriptor::put_MaxValue(int32_t range, const Variant& v) {
  TD("put_MaxValue", std::to_string(range), fmt(v));
  if (range != 0) throw HostError("MaxValue: only range 0 exists");
  maxValue = v;
}
void TypeDescriptor::put_ScalingFactor(const Variant& v) {
  TD("put_ScalingFactor", fmt(v));
  scaling = v;
}
void TypeDescriptor::put_DisplayFormat(std::string_view s) {
  TD("put_DisplayFormat", fmt(s));
  displayFormat = s;
}
void TypeDescriptor::put_EditFormat(std::string_view s) {
  TD("put_EditFormat", fmt(s));
  editFormat = s;
}
void TypeDescriptor::put_EnumUpperBound(int32_t v) {
  TD("put_EnumUpperBound", std::to_string(v));
  enumUpperBound = v;
}
void TypeDescriptor::put_BitEnumUpperBound(int32_t v) {
  TD("put_BitEnumUpperBound", std::to_string(v));
  bitEnumUpperBound = v;
}
hm::EnumEntryPtr TypeDescriptor::get_EnumValue(int32_t value) {
  REC("IDDTypeDescriptor", "get_EnumValue", std::to_string(value));
  if (st->answerNothing) return {};
  for (auto& [v, e] : entries)
    if (v == value) return e;
  return nullptr;
}
void TypeDescriptor::putref_EnumValue(int32_t value, const hm::EnumEntryPtr& entry) {
  TD("putref_EnumValue", std::to_string(value), objArg(entry, "IDDEnumEntry"));
  // A value put again replaces its entry in place and keeps its position; a new value is appended.
  for (auto& [v, e] : entries)
    if (v == value) {
      e = entry;
      return;
    }
  entries.emplace_back(value, entry);
}
void TypeDescriptor::putref_BitEnumValue(int32_t mask, const hm::BitEnumEntryPtr& entry) {
  TD("putref_BitEnumValue", std::to_string(mask), objArg(entry, "IDDBitEnumEntry"));
  // Bit entries are keyed by mask in the same way: a mask put again replaces its entry in place.
  for (auto& [v, e] : bitEntries)
    if (v == mask) {
      e = entry;
      return;
    }
  bitEntries.emplace_back(mask, entry);
}

// ---- generic item ----
hm::ItemRefPtr GenericItem::get_ItemRef() {
  REC("IDDItem", "get_ItemRef");
  if (st->answerNothing) return {};
  return ref;
}
hm::VariablePtr GenericItem::get_AsVariable() {
  REC("IDDItem", "get_AsVariable");
  if (st->answerNothing) return {};
  // The kind codes match those the get_AsItem members pass: 0 variable, 4 method, 8 array. The
  // static_cast depends on the kind matching the target type.
  return kind == 0 ? hm::Ref<Variable>(static_cast<Variable*>(target.get())) : nullptr;
}
hm::MethodPtr GenericItem::get_AsMethod() {
  REC("IDDItem", "get_AsMethod");
  if (st->answerNothing) return {};
  return kind == 4 ? hm::Ref<Method>(static_cast<Method*>(target.get())) : nullptr;
}
hm::ItemArrayPtr GenericItem::get_AsItemArray() {
  REC("IDDItem", "get_AsItemArray");
  if (st->answerNothing) return {};
  return kind == 8 ? hm::Ref<ItemArray>(static_cast<ItemArray*>(target.get())) : nullptr;
}

std::string ItemBase::name() const {
  // An empty name when no reference of this type has been put.
  auto* r = dynamic_cast<ItemRef*>(itemRef.get());
  return r ? r->name : std::string();
}

// ---- variable ----
Variable::Variable(std::shared_ptr<State> s)
    : ItemBase(s), flags(make<FlagSet>(s, "IDDFlagSet")), typeDescriptor(make<TypeDescriptor>(s)) {}
hm::FlagSetPtr Variable::get_Class() {
  REC("IDDVariable", "get_Class");
  if (st->answerNothing) return {};
  return flags;
}
void Variable::put_ConstantUnit(std::string_view s) {
  REC("IDDVariable", "put_ConstantUnit", fmt(s));
  unit = s;
}
void Variable::put_Help(std::string_view s) {
  REC("IDDVariable", "put_Help", fmt(s));
  help = s;
}
void Variable::put_Label(std::string_view s) {
  REC("IDDVariable", "put_Label", fmt(s));
  label = s;
}
void Variable::putref_PreEditActions(const hm::ReferenceListPtr& l) {
  REC("IDDVariable", "putref_PreEditActions", objArg(l, "IDDReferenceList"));
  preEdit = l;
}
void Variable::putref_PostEditActions(const hm::ReferenceListPtr& l) {
  REC("IDDVariable", "putref_PostEditActions", objArg(l, "IDDReferenceList"));
  postEdit = l;
}
void Variable::putref_PostReadActions(const hm::ReferenceListPtr& l) {
  REC("IDDVariable", "putref_PostReadActions", objArg(l, "IDDReferenceList"));
  postRead = l;
}
void Variable::putref_PostWriteActions(const hm::ReferenceListPtr& l) {
  REC("IDDVariable", "putref_PostWriteActions", objArg(l, "IDDReferenceList"));
  postWrite = l;
}
hm::TypeDescriptorPtr Variable::get_TypeDescriptor() {
  // Handed out before it was ever computed: compute it first, so that its entries exist.
  if (handedOut && !computed && st->computeVariable) {
    computed = true;
    ComponentScope component;
    st->computeVariable(name());
  }
  // The record follows the computation, so the trace shows the computation's calls before this
  // one.
  REC("IDDVariable", "get_TypeDescriptor");
  if (st->answerNothing) return {};
  return typeDescriptor;
}
void Variable::putref_TypeDescriptor(const hm::TypeDescriptorPtr& td) {
  REC("IDDVariable", "putref_TypeDescriptor", objArg(td, "IDDTypeDescriptor"));
  typeDescriptor = td;
}
bool Variable::get_Validity() {
  REC("IDDVariable", "get_Validity");
  if (st->answerNothing) return {};
  return validity;
}
void Variable::put_Validity(bool v) {
  REC("IDDVariable", "put_Validity", fmt(v));
  validity = v;
  validityWritten = true;
}
void Variable::put_Handling(int32_t flag, bool value) {
  REC("IDDVariable", "put_Handling", std::to_string(flag), fmt(value));
  if (flag == hm::HandlingFlag::Read)
    handlingRead = value;
  else if (flag == hm::HandlingFlag::Write)
    handlingWrite = value;
  else
    throw HostError("Handling: no flag " + std::to_string(flag));
}
void Variable::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDVariable", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr Variable::get_AsItem() {
  REC("IDDVariable", "get_AsItem");
  if (st->answerNothing) return {};
  // Each call makes a new item with kind code 0 that shares this variable and its reference.
  return make<GenericItem>(st, hm::Ref(this), 0, itemRef);
}
Variant Variable::get_Value() {
  REC("IDDVariable", "get_Value");
  if (st->answerNothing) return {};
  // pending is set only while SendCommand recomputes a command. During that time, the sending
  // run's uncommitted values take precedence over committed ones.
  if (st->pending)
    if (auto p = st->pending->find(name()); p != st->pending->end()) return p->second;
  auto it = st->values.find(name());
  // A name with no value answers an Empty variant.
  return it == st->values.end() ? Variant() : it->second;
}

// ---- commands ----
void DataItem::put_Type(int32_t t) {
  REC("IDDDataItem", "put_Type", std::to_string(t));
  type = t;
}
void DataItem::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDDataItem", "putref_ItemRef", refArg(ref));
  itemRef = ref;
  // Set even when the reference is Nothing, so the writer can show null.
  itemRefSet = true;
}
void DataItem::put_Constant(const Variant& v) {
  REC("IDDDataItem", "put_Constant", fmt(v));
  constant = v;
}
void DataItem::put_Mask(int32_t m) {
  REC("IDDDataItem", "put_Mask", std::to_string(m));
  mask = m;
}
void DataItem::put_IsIndex(bool v) {
  REC("IDDDataItem", "put_IsIndex", fmt(v));
  isIndex = v;
}
void DataItem::put_IsInfo(bool v) {
  REC("IDDDataItem", "put_IsInfo", fmt(v));
  isInfo = v;
}
void DataItemList::Add(const hm::DataItemPtr& item, hm::AddPosition pos, int32_t reserved) {
  REC("IDDDataItemList", "Add", objArg(item, "IDDDataItem"), std::to_string(static_cast<int>(pos)),
      std::to_string(reserved));
  if (pos == hm::AddPosition::Front)
    items.insert(items.begin(), item);
  else
    items.push_back(item);
}
void Transaction::put_Number(int16_t n) {
  REC("IDDTransaction", "put_Number", std::to_string(n));
  number = n;
}
hm::DataItemListPtr Transaction::get_Request() {
  REC("IDDTransaction", "get_Request");
  if (st->answerNothing) return {};
  return request;
}
void Transaction::putref_Request(const hm::DataItemListPtr& l) {
  REC("IDDTransaction", "putref_Request", objArg(l, "IDDDataItemList"));
  request = l;
}
hm::DataItemListPtr Transaction::get_Reply() {
  REC("IDDTransaction", "get_Reply");
  if (st->answerNothing) return {};
  return reply;
}
void Transaction::putref_Reply(const hm::DataItemListPtr& l) {
  REC("IDDTransaction", "putref_Reply", objArg(l, "IDDDataItemList"));
  reply = l;
}
void TransactionList::Add(const hm::TransactionPtr& t) {
  REC("IDDTransactionList", "Add", objArg(t, "IDDTransaction"));
  items.push_back(t);
}
void ResponseCode::put_Code(int16_t c) {
  REC("IDDResponseCode", "put_Code", std::to_string(c));
  code = c;
}
void ResponseCode::put_Type(int32_t t) {
  REC("IDDResponseCode", "put_Type", std::to_string(t));
  type = t;
}
void ResponseCode::put_Description(std::string_view s) {
  REC("IDDResponseCode", "put_Description", fmt(s));
  description = s;
}
void ResponseCode::put_Help(std::string_view s) {
  REC("IDDResponseCode", "put_Help", fmt(s));
  help = s;
}
void ResponseCodeList::Add(const hm::ResponseCodePtr& rc) {
  REC("IDDResponseCodeList", "Add", objArg(rc, "IDDResponseCode"));
  items.push_back(rc);
}
// Each command starts with an empty transaction list, so get_Transactions has a list to answer
// before any transaction is added.
Command::Command(std::shared_ptr<State> s) : ItemBase(s), transactions(make<TransactionList>(s)) {}
void Command::put_Number(int16_t n) {
  REC("IHartCommand", "put_Number", std::to_string(n));
  number = n;
}
void Command::put_Operation(int32_t op) {
  REC("IHartCommand", "put_Operation", std::to_string(op));
  operation = op;
}
hm::TransactionListPtr Command::get_Transactions() {
  REC("IHartCommand", "get_Transactions");
  if (st->answerNothing) return {};
  return transactions;
}
hm::ResponseCodeListPtr Command::get_ResponseCodes() {
  REC("IHartCommand", "get_ResponseCodes");
  if (st->answerNothing) return {};
  return responseCodes;
}
void Command::putref_ResponseCodes(const hm::ResponseCodeListPtr& l) {
  REC("IHartCommand", "putref_ResponseCodes", objArg(l, "IDDResponseCodeList"));
  responseCodes = l;
}
void Command::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IHartCommand", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr Command::get_AsItem() {
  REC("IHartCommand", "get_AsItem");
  if (st->answerNothing) return {};
  // Kind code 1 marks a command item.
  return make<GenericItem>(st, hm::Ref(this), 1, itemRef);
}

// ---- menus ----
void MenuItem::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDMenuItem", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
void MenuItemList::Add(const hm::MenuItemPtr& item, hm::AddPosition pos, int32_t reserved) {
  REC("IDDMenuItemList", "Add", objArg(item, "IDDMenuItem"), std::to_string(static_cast<int>(pos)),
      std::to_string(reserved));
  if (pos == hm::AddPosition::Front)
    items.insert(items.begin(), item);
  else
    items.push_back(item);
}
void Menu::put_Label(std::string_view s) {
  REC("IDDMenu", "put_Label", fmt(s));
  label = s;
}
hm::MenuItemListPtr Menu::get_Items() {
  REC("IDDMenu", "get_Items");
  if (st->answerNothing) return {};
  return items;
}
void Menu::putref_Items(const hm::MenuItemListPtr& l) {
  REC("IDDMenu", "putref_Items", objArg(l, "IDDMenuItemList"));
  items = l;
}
void Menu::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDMenu", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr Menu::get_AsItem() {
  REC("IDDMenu", "get_AsItem");
  if (st->answerNothing) return {};
  // Kind code 2 marks a menu item.
  return make<GenericItem>(st, hm::Ref(this), 2, itemRef);
}

// ---- methods ----
Method::Method(std::shared_ptr<State> s) : ItemBase(s), flags(make<FlagSet>(s, "IDDMethodFlagSet")) {}
void Method::put_Label(std::string_view s) {
  REC("IDDMethod", "put_Label", fmt(s));
  label = s;
}
void Method::put_Help(std::string_view s) {
  REC("IDDMethod", "put_Help", fmt(s));
  help = s;
}
hm::MethodFlagSetPtr Method::get_Class() {
  REC("IDDMethod", "get_Class");
  if (st->answerNothing) return {};
  return flags;
}
bool Method::get_Validity() {
  REC("IDDMethod", "get_Validity");
  if (st->answerNothing) return {};
  return validity;
}
void Method::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDMethod", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr Method::get_AsItem() {
  REC("IDDMethod", "get_AsItem");
  if (st->answerNothing) return {};
  // Kind code 4, which get_AsMethod checks for.
  return make<GenericItem>(st, hm::Ref(this), 4, itemRef);
}

// ---- refresh relations ----
void RelationItemList::Add(const hm::ItemRefPtr& ref) {
  REC("IDDRelationItemList", "Add", refArg(ref));
  refs.push_back(ref);
}
hm::RelationItemListPtr RefreshRelation::get_UpdateItems() {
  REC("IDDRefreshRelation", "get_UpdateItems");
  if (st->answerNothing) return {};
  return updateItems;
}
void RefreshRelation::putref_UpdateItems(const hm::RelationItemListPtr& l) {
  REC("IDDRefreshRelation", "putref_UpdateItems", objArg(l, "IDDRelationItemList"));
  updateItems = l;
}
hm::RelationItemListPtr RefreshRelation::get_WatchItems() {
  REC("IDDRefreshRelation", "get_WatchItems");
  if (st->answerNothing) return {};
  return watchItems;
}
void RefreshRelation::putref_WatchItems(const hm::RelationItemListPtr& l) {
  REC("IDDRefreshRelation", "putref_WatchItems", objArg(l, "IDDRelationItemList"));
  watchItems = l;
}
void RefreshRelation::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDRefreshRelation", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr RefreshRelation::get_AsItem() {
  REC("IDDRefreshRelation", "get_AsItem");
  if (st->answerNothing) return {};
  // Kind code 5 marks a refresh relation item.
  return make<GenericItem>(st, hm::Ref(this), 5, itemRef);
}

// ---- item arrays ----
void ArrayElement::put_Index(int16_t i) {
  REC("IDDArrayElement", "put_Index", std::to_string(i));
  index = i;
}
void ArrayElement::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDArrayElement", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
void ArrayElement::put_Description(std::string_view s) {
  REC("IDDArrayElement", "put_Description", fmt(s));
  description = s;
}
void ArrayElement::put_Help(std::string_view s) {
  REC("IDDArrayElement", "put_Help", fmt(s));
  help = s;
}
void ArrayElementList::Add(const hm::ArrayElementPtr& e, hm::AddPosition pos, int32_t reserved) {
  REC("IDDArrayElementList", "Add", objArg(e, "IDDArrayElement"), std::to_string(static_cast<int>(pos)),
      std::to_string(reserved));
  if (pos == hm::AddPosition::Front)
    items.insert(items.begin(), e);
  else
    items.push_back(e);
}
hm::ArrayElementListPtr ItemArray::get_Elements() {
  REC("IDDItemArray", "get_Elements");
  if (st->answerNothing) return {};
  return elements;
}
void ItemArray::putref_Elements(const hm::ArrayElementListPtr& l) {
  REC("IDDItemArray", "putref_Elements", objArg(l, "IDDArrayElementList"));
  elements = l;
}
void ItemArray::put_Label(std::string_view s) {
  REC("IDDItemArray", "put_Label", fmt(s));
  label = s;
}
void ItemArray::put_Help(std::string_view s) {
  REC("IDDItemArray", "put_Help", fmt(s));
  help = s;
}
void ItemArray::putref_ItemRef(const hm::ItemRefPtr& ref) {
  REC("IDDItemArray", "putref_ItemRef", refArg(ref));
  itemRef = ref;
}
hm::ItemPtr ItemArray::get_AsItem() {
  REC("IDDItemArray", "get_AsItem");
  if (st->answerNothing) return {};
  // Kind code 8, which get_AsItemArray checks for.
  return make<GenericItem>(st, hm::Ref(this), 8, itemRef);
}

// ---- kernel ----
static std::pair<int, std::string> key(const hm::ItemRefPtr& ref, const char* who) {
  auto* r = dynamic_cast<ItemRef*>(ref.get());
  // who names the calling member in the error.
  if (!r) throw HostError(std::string(who) + ": no item reference");
  return {r->kind, r->name};
}
template <class T>
static hm::Ref<T> lookup(State& st, const hm::ItemRefPtr& ref, hm::ItemKind kind, const char* who) {
  auto k = key(ref, who);
  // A reference of another kind answers null without a registry lookup. The cast below depends on
  // the registry holding a T under that kind.
  if (k.first != static_cast<int>(kind)) return nullptr;
  auto it = st.registered.find(k);
  return it == st.registered.end() ? nullptr : hm::Ref<T>(static_cast<T*>(it->second.get()));
}
hm::VariablePtr Kernel::GetVariable(const hm::ItemRefPtr& ref) {
  REC("IDDKernel", "GetVariable", refArg(ref));
  if (st->answerNothing) return {};
  auto v = lookup<Variable>(*st, ref, hm::ItemKind::Variable, "GetVariable");
  // Marks the variable for lazy computation in get_TypeDescriptor.
  if (v) v->handedOut = true;
  return v;
}
hm::ItemArrayPtr Kernel::GetItemArray(const hm::ItemRefPtr& ref) {
  REC("IDDKernel", "GetItemArray", refArg(ref));
  if (st->answerNothing) return {};
  return lookup<ItemArray>(*st, ref, hm::ItemKind::ItemArray, "GetItemArray");
}
hm::ItemPtr Kernel::GetArrayElement(const hm::ItemArrayPtr& array, const Variant& index) {
  REC("IDDKernel", "GetArrayElement", objArg(array, "IDDItemArray"), fmt(index));
  if (st->answerNothing) return {};
  auto* a = dynamic_cast<ItemArray*>(array.get());
  if (!a) throw HostError("GetArrayElement: no item array");
  // A host holds its arrays computed: one never computed is computed before the first look.
  if (!a->elements && st->computeArray) {
    // This "Host" record counts as a call too, so emptyAt and failAt numbering includes it.
    st->record("Host", 0, "ComputeArrayAttrs", ARGS(fmt(a->name())));
    ComponentScope component;
    st->computeArray(hm::Ref(a));
  }
  auto* list = dynamic_cast<ArrayElementList*>(a->elements.get());
  if (!list) return nullptr;
  for (auto& e : list->items) {
    auto* el = dynamic_cast<ArrayElement*>(e.get());
    // The first element whose index equals a numeric index wins; a non-numeric index never
    // matches.
    if (el && el->index && index.isNumeric() && index.equalsInt(*el->index)) {
      auto* r = dynamic_cast<ItemRef*>(el->itemRef.get());
      if (!r) return nullptr;
      auto it = st->registered.find({r->kind, r->name});
      // An element whose reference is not registered answers null, as if no element matched.
      if (it == st->registered.end()) return nullptr;
      return make<GenericItem>(st, it->second, r->kind, el->itemRef);
    }
  }
  return nullptr;
}
hm::MethodPtr Kernel::GetMethod(const hm::ItemRefPtr& ref) {
  REC("IDDKernel", "GetMethod", refArg(ref));
  if (st->answerNothing) return {};
  return lookup<Method>(*st, ref, hm::ItemKind::Method, "GetMethod");
}

// ---- method context ----
void MethodContext::call(const char* member, std::vector<std::string> args) {
  HostScope scope_(*st);
  // Context calls are kept whether or not tracing is on, for writeRun. The arguments are copied
  // here because record takes them by move.
  st->contextCalls.push_back({member, args});
  st->record("IDDMethodContext", id, member, std::move(args));
}
Variant MethodContext::current(const std::string& name) const {
  // This run's uncommitted writes come before committed values.
  if (auto it = overlay.find(name); it != overlay.end()) return it->second;
  if (auto it = st->values.find(name); it != st->values.end()) return it->second;
  return Variant();
}
// The count of sent commands plus builtin calls, which GetAborted compares with abortAfter.
int MethodContext::events() const { return static_cast<int>(st->sent.size() + st->builtins.size()); }

int16_t MethodContext::GetIntValue(const std::string& name) {
  call("GetIntValue", {fmt(name)});
  if (st->answerNothing) return {};
  int64_t v = current(name).toInt64();
  // A value outside 16 bits throws instead of wrapping: 40000 fails, and -32768 passes.
  if (v < INT16_MIN || v > INT16_MAX) throw HostError("GetIntValue: overflow reading " + name);
  return static_cast<int16_t>(v);
}
bool MethodContext::PutIntValue(const std::string& name, int16_t v) {
  call("PutIntValue", {fmt(name), std::to_string(v)});
  if (st->answerNothing) return {};
  // Puts go only to this context's overlay; SaveValues commits them.
  overlay[name] = Variant::i2(v);
  return true;
}
int32_t MethodContext::GetLongValue(const std::string& name) {
  call("GetLongValue", {fmt(name)});
  if (st->answerNothing) return {};
  int64_t v = current(name).toInt64();
  if (v < INT32_MIN || v > INT32_MAX) throw HostError("GetLongValue: overflow reading " + name);
  return static_cast<int32_t>(v);
}
bool MethodContext::PutLongValue(const std::string& name, int32_t v) {
  call("PutLongValue", {fmt(name), std::to_string(v)});
  if (st->answerNothing) return {};
  overlay[name] = Variant::i4(v);
  return true;
}
double MethodContext::GetFloatValue(const std::string& name) {
  call("GetFloatValue", {fmt(name)});
  if (st->answerNothing) return {};
  return current(name).toDouble();
}
bool MethodContext::PutFloatValue(const std::string& name, float v) {
  call("PutFloatValue", {fmt(name), fmt(Variant::r4(v))});
  if (st->answerNothing) return {};
  overlay[name] = Variant::r4(v);
  return true;
}
bool MethodContext::AssignValue(const std::string& dest, const std::string& source) {
  call("AssignValue", {fmt(dest), fmt(source)});
  if (st->answerNothing) return {};
  // The source is read through current, so its uncommitted value is copied. A missing source gives
  // Empty.
  overlay[dest] = current(source);
  return true;
}
int32_t MethodContext::SendCommand(int16_t number) {
  call("SendCommand", {std::to_string(number)});
  // Unlike the other context members, sending does not check answerNothing.
  SentCommand c{number, {}};
  hm::Ref<Command> cmd;
  if (st->computeCommand) {
    // The host computes the command anew, seeing this run's uncommitted values.
    auto* outer = st->pending;
    // While the command is recomputed, Variable::get_Value sees this overlay. The outer pointer is
    // restored on both paths, so a throw does not leave it pointing at this overlay.
    st->pending = &overlay;
    try {
      ComponentScope component;
      cmd = st->computeCommand(number);
    } catch (...) {
      st->pending = outer;
      throw;
    }
    st->pending = outer;
  }
  // Only the command's last transaction decides what is carried.
  auto* t = cmd && !cmd->transactions->items.empty() ? dynamic_cast<Transaction*>(cmd->transactions->items.back().get())
                                                     : nullptr;
  // Collects the names of data items that carry a reference of this host's type, in list order.
  auto carried = [](const hm::DataItemListPtr& l) {
    std::vector<std::string> names;
    if (auto* list = dynamic_cast<DataItemList*>(l.get()))
      for (auto& d : list->items)
        if (auto* di = dynamic_cast<DataItem*>(d.get()))
          if (auto* r = dynamic_cast<ItemRef*>(di->itemRef.get())) names.push_back(r->name);
    return names;
  };
  std::vector<std::string> request = t ? carried(t->request) : std::vector<std::string>{};
  std::vector<std::string> reply = t ? carried(t->reply) : std::vector<std::string>{};
  // Each name is recorded once, request names first: request [a, b] and reply [b, c] give a, b, c
  // with their current values.
  for (auto* side : {&request, &reply})
    for (auto& n : *side) {
      bool seen = false;
      for (auto& [k, v] : c.values) seen = seen || k == n;
      if (!seen) c.values.emplace_back(n, current(n));
    }
  st->sent.push_back(std::move(c));
  // The device keeps what a write carries and answers what it holds.
  if (cmd && cmd->operation == static_cast<int32_t>(hm::CommandOperation::Write))
    for (auto& n : request) st->device[n] = {current(n)};
  for (auto& n : reply) {
    auto it = st->device.find(n);
    if (it == st->device.end() || it->second.empty()) continue;
    overlay[n] = it->second.front();
    // A reply takes the front of the queue and pops it only when more values follow, so the last
    // value repeats. The queue [1, 2] answers 1, then 2, then 2 again.
    if (it->second.size() > 1) it->second.pop_front();
  }
  // Always 0, whatever was found.
  return 0;
}
int32_t MethodContext::SaveValues() {
  call("SaveValues", {});
  if (st->answerNothing) return {};
  // The whole overlay is committed to values and to the change record, which writeRun compares
  // with the values from before the run.
  for (auto& [k, v] : overlay) {
    st->values[k] = v;
    st->committedChanges[k] = v;
  }
  overlay.clear();
  ++st->saves;
  return 0;
}
bool MethodContext::GetAborted() {
  call("GetAborted", {});
  if (st->answerNothing) return {};
  // An abortAfter of 0 or below never aborts. With 2, the run counts as aborted once sends plus
  // builtin calls reach 2.
  return st->abortAfter > 0 && events() >= st->abortAfter;
}
std::vector<hm::ItemRefPtr> MethodContext::AbortMethods() {
  call("AbortMethods", {});
  if (st->answerNothing) return {};
  std::vector<hm::ItemRefPtr> out;
  for (auto& n : st->abortMethods) {
    // Each name becomes a fresh method reference, not a registered object.
    auto r = make<ItemRef>(st);
    r->name = n;
    r->kind = static_cast<int>(hm::ItemKind::Method);
    out.push_back(r);
  }
  return out;
}
void MethodContext::SetCommStatusHandling(uint8_t mask, int32_t action) {
  // These handling settings are recorded only.
  call("SetCommStatusHandling", {std::to_string(mask), std::to_string(action)});
}
void MethodContext::SetResponseCodeHandling(int32_t action) {
  call("SetResponseCodeHandling", {std::to_string(action)});
}
void MethodContext::SetDeviceStatusHandling(uint8_t mask, int32_t action) {
  call("SetDeviceStatusHandling", {std::to_string(mask), std::to_string(action)});
}
// Answers this context as the builtins interface without recording a call.
hm::BuiltinsPtr MethodContext::QueryBuiltins() { return hm::Ref<hm::IDDBuiltins>(this); }
Variant MethodContext::CallBuiltin(int32_t& id, Variant& argument) {
  HostScope scope_(*st);
  // this->id is needed because the parameter id hides the member.
  st->contextCalls.push_back({"CallBuiltin", {std::to_string(id), fmt(argument)}});
  st->record("IDDBuiltins", this->id, "CallBuiltin", ARGS(std::to_string(id), fmt(argument)));
  if (st->answerNothing) return {};
  // The builtin call is kept so that it counts as an event for GetAborted; it answers Empty.
  st->builtins.push_back({id, argument});
  return Variant();
}

// ---- component model ----
ComponentModel::ComponentModel(std::shared_ptr<State> s)
    : Object(s), items(make<ItemCollection>(s)), log(make<Log>(s)) {}
hm::MethodContextPtr ComponentModel::GetMethodContext(hm::ItemPtr& obj, std::string& name) {
  REC("IComponentModel", "GetMethodContext", objArg(obj, "IDDItem"), fmt(name));
  if (st->answerNothing) return {};
  // Each request makes a new context with an empty overlay and replaces the last one kept.
  lastContext = make<MethodContext>(st, name);
  return lastContext;
}
hm::ItemCollectionPtr ComponentModel::get_Items() {
  REC("IComponentModel", "get_Items");
  if (st->answerNothing) return {};
  return items;
}
hm::LogPtr ComponentModel::get_Log() {
  REC("IComponentModel", "get_Log");
  if (st->answerNothing) return {};
  return log;
}

// ---- factory ----
void Factory::created(const char* cls, int id) { st->record("Factory", id, "New", ARGS(cls)); }
#define NEW(Iface, Cls, ...)             \
  HostScope scope_(*st);                 \
  auto p = make<Cls>(__VA_ARGS__);       \
  created(Iface, p->id);                 \
  if (st->answerNothing) return nullptr; \
  return p
hm::ItemRefPtr Factory::NewItemRef() { NEW("IDDItemRef", ItemRef, st); }
hm::ReferenceListPtr Factory::NewReferenceList() { NEW("IDDReferenceList", ReferenceList, st); }
hm::VariablePtr Factory::NewVariable() { NEW("IDDVariable", Variable, st); }
hm::TypeDescriptorPtr Factory::NewTypeDescriptor() { NEW("IDDTypeDescriptor", TypeDescriptor, st); }
hm::EnumEntryPtr Factory::NewEnumEntry() { NEW("IDDEnumEntry", EnumEntry, st); }
hm::BitEnumEntryPtr Factory::NewBitEnumEntry() { NEW("IDDBitEnumEntry", BitEnumEntry, st); }
hm::StatusClassPtr Factory::NewStatusClass() { NEW("IDDStatusClass", StatusClass, st); }
hm::OutputClassListPtr Factory::NewOutputClassList() { NEW("IDDOutputClassList", OutputClassList, st); }
hm::OutputClassPtr Factory::NewOutputClass() { NEW("IDDOutputClass", OutputClass, st); }
hm::CommandPtr Factory::NewCommand() { NEW("IHartCommand", Command, st); }
hm::TransactionPtr Factory::NewTransaction() { NEW("IDDTransaction", Transaction, st); }
hm::DataItemListPtr Factory::NewDataItemList() { NEW("IDDDataItemList", DataItemList, st); }
hm::DataItemPtr Factory::NewDataItem() { NEW("IDDDataItem", DataItem, st); }
hm::ResponseCodeListPtr Factory::NewResponseCodeList() { NEW("IDDResponseCodeList", ResponseCodeList, st); }
hm::ResponseCodePtr Factory::NewResponseCode() { NEW("IDDResponseCode", ResponseCode, st); }
hm::MenuPtr Factory::NewMenu() { NEW("IDDMenu", Menu, st); }
hm::MenuItemListPtr Factory::NewMenuItemList() { NEW("IDDMenuItemList", MenuItemList, st); }
hm::MenuItemPtr Factory::NewMenuItem() { NEW("IDDMenuItem", MenuItem, st); }
hm::MethodPtr Factory::NewMethod() { NEW("IDDMethod", Method, st); }
hm::RefreshRelationPtr Factory::NewRefreshRelation() { NEW("IDDRefreshRelation", RefreshRelation, st); }
hm::RelationItemListPtr Factory::NewRelationItemList() { NEW("IDDRelationItemList", RelationItemList, st); }
hm::ItemArrayPtr Factory::NewItemArray() { NEW("IDDItemArray", ItemArray, st); }
hm::ArrayElementListPtr Factory::NewArrayElementList() { NEW("IDDArrayElementList", ArrayElementList, st); }
hm::ArrayElementPtr Factory::NewArrayElement() { NEW("IDDArrayElement", ArrayElement, st); }

// ---- the host ----
TestHost::TestHost()
    : state(std::make_shared<State>()),
      factory(state),
      kernel(make<Kernel>(state)),
      model(make<ComponentModel>(state)),
      commandList(make<ReferenceList>(state)),
      relationList(make<ReferenceList>(state)) {}

// Registered objects point back at the state; let them go with the host.
TestHost::~TestHost() { state->registered.clear(); }

std::vector<std::string> TestHost::traceLines() const {
  std::vector<std::string> out;
  // Each entry becomes one line in its str() form, in recording order.
  out.reserve(state->trace.size());
  for (auto& t : state->trace) out.push_back(t.str());
  return out;
}

}  // namespace th
