/*
 * Ties a TestHost to the data model it drives. The constructor puts three callbacks into the
 * shared State, so that host objects can start a computation in the middle of a call: a command
 * before it is sent, an array before its first element lookup, and a variable handed out
 * uncomputed. The destructor removes them again. compute is the common path. Inside a HostScope it
 * finds or makes the object and copies the name, kernel and model; then, inside a MemberCall, it
 * calls the model member; then, back in a HostScope, it drops its own references. The write
 * functions turn host objects and the State's run record into JSON.
 */
#include "testhost/session.h"

#include "catalogue/names.h"

namespace th {

Session::Session() {
  // MethodContext::SendCommand calls this hook to get the command it sends.
  host.state->computeCommand = [this](int number) { return computeForSend(number); };
  host.state->computeArray = [this](const hm::Ref<ItemArray>& a) {
    hm::ItemArrayPtr p = a;
    std::string n = a->name();
    MemberCall call;
    // p refers to the array that was passed in, so the model fills that same object.
    // Kernel::GetArrayElement uses this hook when the array's elements are still null.
    driven->ComputeArrayAttrs(host.kernel, host.model, n, p);
  };
  // The result is dropped. computeVar finds the registered variable that asked and fills it in
  // place.
  host.state->computeVariable = [this](const std::string& name) { computeVar(name); };
}

// Host objects may outlive the session; none of them may call back into it.
Session::~Session() {
  // State is shared and may outlive the Session, so a hook left in place could run on a destroyed
  // Session.
  host.state->computeCommand = nullptr;
  host.state->computeArray = nullptr;
  host.state->computeVariable = nullptr;
}

hm::Ref<Command> Session::computeForSend(int number) {
  auto& st = *host.state;
  // The first call builds the number-to-name map. If no command sets a number, the map stays empty
  // and the pass runs again on the next call.
  if (commandByNumber.empty()) {
    // Which command has which number: each computed once on a scratch object, unseen.
    const bool tracing = st.tracing;
    const size_t logged = st.errors.size();
    // Without the array hook, the scratch computations leave arrays uncomputed, so the real
    // computation still fills them later; tracing is also switched off during this pass.
    auto computeArray = std::move(st.computeArray);  // arrays stay for the real computation
    st.computeArray = nullptr;
    st.tracing = false;
    // The destructor runs on normal exit and also when a computation throws. It drops errors
    // logged during the pass, then restores the tracing flag and the hook. It is declared after
    // the local hook it refers to, so it is destroyed first.
    struct Restore {
      State& st;
      bool tracing;
      size_t logged;
      std::function<void(const hm::Ref<ItemArray>&)>& computeArray;
      ~Restore() {
        st.errors.resize(logged);
        st.tracing = tracing;
        st.computeArray = std::move(computeArray);
      }
    } restore{st, tracing, logged, computeArray};
    // The loop runs over a copy, so items registered during these computations cannot invalidate
    // it.
    for (auto& [kind, name] : std::vector(st.registrationOrder)) {
      if (kind != static_cast<int>(hm::ItemKind::Command)) continue;
      // The scratch command gets its own ItemRef with the same name and kind: the model sees the
      // name, and the registered object stays untouched.
      auto scratch = make<Command>(host.state);
      auto ref = make<ItemRef>(host.state);
      ref->name = name;
      ref->kind = kind;
      scratch->itemRef = ref;
      hm::CommandPtr p = scratch;
      std::string n = name;
      MemberCall call;
      driven->ComputeCmdAttrs(host.kernel, host.model, n, p);
      // Only commands that set a number go into the map. If two commands share a number, emplace
      // keeps the one registered first.
      if (scratch->number) commandByNumber.emplace(*scratch->number, name);
    }
  }
  auto it = commandByNumber.find(number);
  // Null when the number is unknown or its name is no longer registered as a command.
  if (it == commandByNumber.end() || !host.find<Command>(hm::ItemKind::Command, it->second)) return nullptr;
  // A "Host" trace record marks this computation as the host's. It carries the name only while
  // tracing and counts toward the emptyAt and failAt call numbers.
  st.record("Host", 0, "ComputeCmdAttrs",
            st.tracing ? std::vector<std::string>{fmt(it->second)} : std::vector<std::string>{});
  // The registered command is computed again, so the sender reads its current transactions.
  return computeCmd(it->second);
}

void Session::initAll() {
  auto& h = host;
  // One MemberCall spans all eight, so inMemberCall stays true between them as well.
  MemberCall calls;  // the eight, back to back
  driven->InitVariables(h.model, h.commandList, h.relationList);
  driven->InitCommands(h.model, h.commandList, h.relationList);
  driven->InitCollections(h.model, h.commandList, h.relationList);
  driven->InitMenus(h.model, h.commandList, h.relationList);
  driven->InitEditDisplays(h.model, h.commandList, h.relationList);
  driven->InitMethods(h.model, h.commandList, h.relationList);
  driven->InitRelations(h.model, h.commandList, h.relationList);
  driven->InitArrays(h.model, h.commandList, h.relationList);
}

template <class T>
hm::Ref<T> Session::objectFor(hm::ItemKind kind, const std::string& name, hm::Ref<T> fresh) {
  // The fresh object is built by the caller either way and is simply dropped when a registered one
  // exists.
  if (auto o = host.find<T>(kind, name)) return o;
  // Not registered as this kind: a fresh object that carries only the name.
  auto ref = make<ItemRef>(host.state);
  ref->name = name;
  ref->kind = static_cast<int>(kind);
  fresh->itemRef = ref;
  return fresh;
}

// The host's share of a computation: finding the object and handing over the name, the kernel
// and the model. What it hands over it makes and lets go of inside its own scope; the references
// go in moved, so the component takes them over without counting.
template <class T, class Ptr, class Member>
hm::Ref<T> Session::compute(hm::ItemKind kind, const std::string& name, Member member) {
  // Declared outside the two blocks so they live through both scopes and the model call.
  hm::Ref<T> obj;
  Ptr p;
  std::string n;
  hm::KernelPtr kernel;
  hm::ComponentModelPtr model;
  {
    HostScope hosted;
    obj = objectFor(kind, name, make<T>(host.state));
    // Marked before the call, so Variable::get_TypeDescriptor on this object during the
    // computation does not start a second computation through the hook.
    if constexpr (std::is_same_v<T, Variable>) obj->computed = true;  // its own computation
    p = obj;
    n = name;
    kernel = host.kernel;
    model = host.model;
  }
  {
    // Kernel and model are moved in and are empty afterwards; n and p are passed as lvalues and
    // stay held here until the host scope below.
    MemberCall call;
    (driven->*member)(std::move(kernel), std::move(model), n, p);
  }
  HostScope hosted;
  // Swapping with an empty string frees the buffer now, inside the host scope, instead of at
  // function exit.
  std::string().swap(n);
  // The Release this triggers runs inside the scope, so it counts as host work.
  p = nullptr;
  return obj;
}

hm::Ref<Variable> Session::computeVar(const std::string& name) {
  // Each wrapper pairs an item kind with the pointer type its model member takes; the returned
  // object is the one that member filled.
  return compute<Variable, hm::VariablePtr>(hm::ItemKind::Variable, name, &frame::DataModel::ComputeVarAttrs);
}
hm::Ref<Command> Session::computeCmd(const std::string& name) {
  return compute<Command, hm::CommandPtr>(hm::ItemKind::Command, name, &frame::DataModel::ComputeCmdAttrs);
}
hm::Ref<Menu> Session::computeMenu(const std::string& name) {
  return compute<Menu, hm::MenuPtr>(hm::ItemKind::Menu, name, &frame::DataModel::ComputeMenuAttrs);
}
hm::Ref<Method> Session::computeMethod(const std::string& name) {
  return compute<Method, hm::MethodPtr>(hm::ItemKind::Method, name, &frame::DataModel::ComputeMethodAttrs);
}
hm::Ref<RefreshRelation> Session::computeRelation(const std::string& name) {
  return compute<RefreshRelation, hm::RefreshRelationPtr>(hm::ItemKind::RefreshRelation, name,
                                                          &frame::DataModel::ComputeRefreshSpecifier);
}
hm::Ref<ItemArray> Session::computeArray(const std::string& name) {
  return compute<ItemArray, hm::ItemArrayPtr>(hm::ItemKind::ItemArray, name, &frame::DataModel::ComputeArrayAttrs);
}
namespace {
template <size_t N, class R>
void computeEach(Session& s, const std::array<std::string_view, N>& names,
                 R (Session::*compute)(const std::string&)) {
  for (auto n : names) {
    // The name's allocation happens inside a HostScope; only the compute call itself runs outside
    // one.
    std::string name;
    {
      HostScope host;
      name = n;
    }
    R obj = (s.*compute)(name);
    HostScope host;
    // Only this reference is dropped; a registered object stays alive in the registry.
    obj.reset();
    std::string().swap(name);  // frees it here, not after the scope ends
  }
}
}  // namespace

void Session::computeEvery(hm::ItemKind kind) {
  using K = hm::ItemKind;
  // There is no default case, so a kind not listed here computes nothing.
  switch (kind) {
    case K::Variable:
      return computeEach(*this, cat::kVariableNames, &Session::computeVar);
    case K::Command:
      return computeEach(*this, cat::kCommandNames, &Session::computeCmd);
    case K::Menu:
      return computeEach(*this, cat::kMenuNames, &Session::computeMenu);
    case K::Method:
      return computeEach(*this, cat::kMethodNames, &Session::computeMethod);
    case K::RefreshRelation:
      return computeEach(*this, cat::kRelationNames, &Session::computeRelation);
    case K::ItemArray:
      return computeEach(*this, cat::kArrayNames, &Session::computeArray);
  }
}

void Session::computeEveryItem() {
  // Kinds are computed in this fixed order, each one through its catalogue list.
  for (auto kind : {hm::ItemKind::Variable, hm::ItemKind::Command, hm::ItemKind::Menu, hm::ItemKind::Method,
                    hm::ItemKind::RefreshRelation, hm::ItemKind::ItemArray})
    computeEvery(kind);
}

bool Session::varValidity(const std::string& name) {
  // Looked up like compute, but with no HostScope and without setting computed; the bool comes
  // straight from the model member.
  hm::VariablePtr p = objectFor(hm::ItemKind::Variable, name, make<Variable>(host.state));
  std::string n = name;
  MemberCall call;
  return driven->ComputeVarValidity(host.kernel, host.model, n, p);
}
bool Session::methodValidity(const std::string& name) {
  hm::MethodPtr p = objectFor(hm::ItemKind::Method, name, make<Method>(host.state));
  std::string n = name;
  MemberCall call;
  return driven->ComputeMethodValidity(host.kernel, host.model, n, p);
}
void Session::run(const std::string& method, bool inAbort) {
  auto m = objectFor(hm::ItemKind::Method, method, make<Method>(host.state));
  // The method is wrapped as an item with kind code 4, the same code Method::get_AsItem uses, and
  // shares the method's reference.
  hm::ItemPtr item = make<GenericItem>(host.state, m, 4, m->itemRef);
  std::string n = method;
  MemberCall call;
  driven->ExecuteMethodBody(host.kernel, host.model, n, item, inAbort);
}

// ---- JSON ----
namespace {
std::string refName(const hm::ItemRefPtr& r) {
  // An empty name when the reference is null or not this host's ItemRef.
  auto* ref = dynamic_cast<ItemRef*>(r.get());
  return ref ? ref->name : std::string();
}
void flagList(Json& j, const std::map<int32_t, bool>& flags) {
  j.beginArray();
  // Only flags set to true are written, by index in ascending key order: {1:true, 3:false, 5:true}
  // gives [1, 5].
  for (auto& [k, v] : flags)
    if (v) j.integer(k);
  j.endArray();
}
void refList(Json& j, const std::vector<hm::ItemRefPtr>& refs) {
  j.beginArray();
  for (auto& r : refs) j.str(refName(r));
  j.endArray();
}
void optStr(Json& j, const char* k, const std::optional<std::string>& s) {
  // An absent value leaves out the key entirely, so absent and empty strings stay distinct.
  if (s) j.key(k).str(*s);
}
}  // namespace

void writeVariable(Json& j, const Variable& v) {
  j.beginObject();
  j.key("name").str(v.name());
  // validityWritten keeps a default false from being shown as if the component had set it.
  if (v.validityWritten) j.key("validity").boolean(v.validity);
  optStr(j, "label", v.label);
  optStr(j, "help", v.help);
  if (v.flags->written) {
    j.key("class");
    flagList(j, v.flags->flags);
  }
  if (v.handlingRead || v.handlingWrite) {
    j.key("handling").beginObject();
    if (v.handlingRead) j.key("read").boolean(*v.handlingRead);
    if (v.handlingWrite) j.key("write").boolean(*v.handlingWrite);
    j.endObject();
  }
  // The type block appears only after some setter ran on the descriptor; get_EnumValue reads do
  // not count as setters.
  if (auto* td = dynamic_cast<TypeDescriptor*>(v.typeDescriptor.get()); td && td->touched) {
    j.key("type").beginObject();
    if (td->typeCode) j.key("code").integer(*td->typeCode);
    if (td->size) j.key("size").integer(*td->size);
    if (td->scaling) j.key("scaling").value(*td->scaling);
    optStr(j, "display_format", td->displayFormat);
    optStr(j, "edit_format", td->editFormat);
    if (td->arithmeticOption) j.key("arithmetic_option").integer(*td->arithmeticOption);
    if (td->minValue) j.key("min").value(*td->minValue);
    if (td->maxValue) j.key("max").value(*td->maxValue);
    if (td->enumUpperBound) j.key("enum_upper_bound").integer(*td->enumUpperBound);
    if (!td->entries.empty()) {
      j.key("entries").beginArray();
      // Entries appear in the order first put; a repeated putref for the same value replaced its
      // entry in place.
      for (auto& [value, e] : td->entries) {
        auto* en = dynamic_cast<EnumEntry*>(e.get());
        j.beginObject().key("value").integer(value);
        if (en) {
          // An entry of another type writes only its value. A missing description is written as
          // "".
          j.key("description").str(en->description.value_or(""));
          optStr(j, "help", en->help);
        }
        j.endObject();
      }
      j.endArray();
    }
    if (td->bitEnumUpperBound) j.key("bit_enum_upper_bound").integer(*td->bitEnumUpperBound);
    if (!td->bitEntries.empty()) {
      j.key("bit_entries").beginArray();
      for (auto& [mask, e] : td->bitEntries) {
        auto* en = dynamic_cast<BitEnumEntry*>(e.get());
        j.beginObject().key("value").integer(mask);
        if (en) {
          j.key("description").str(en->description.value_or(""));
          optStr(j, "help", en->help);
          j.key("status_class");
          auto* sc = dynamic_cast<StatusClass*>(en->statusClass.get());
          if (!sc) {
            // A bit entry without a status class shows null, so the key is always present for a
            // recognised entry.
            j.null();
          } else {
            j.beginObject().key("flags");
            flagList(j, sc->flags);
            j.key("output_classes").beginArray();
            if (auto* ocl = dynamic_cast<OutputClassList*>(sc->outputClasses.get()))
              for (auto& oc : ocl->items) {
                auto* o = dynamic_cast<OutputClass*>(oc.get());
                j.beginObject();
                if (o) {
                  if (o->kind) j.key("kind").integer(*o->kind);
                  j.key("flags");
                  flagList(j, o->flags);
                }
                j.endObject();
              }
            j.endArray().endObject();
          }
        }
        j.endObject();
      }
      j.endArray();
    }
    j.endObject();
  }
  optStr(j, "unit", v.unit);
  if (v.preEdit || v.postEdit || v.postRead || v.postWrite) {
    j.key("actions").beginObject();
    // A list that is null or of another type leaves out its key, even inside a written actions
    // object.
    auto list = [&](const char* k, const hm::ReferenceListPtr& l) {
      if (auto* rl = dynamic_cast<ReferenceList*>(l.get())) {
        j.key(k);
        refList(j, rl->refs);
      }
    };
    list("pre_edit", v.preEdit);
    list("post_edit", v.postEdit);
    list("post_read", v.postRead);
    list("post_write", v.postWrite);
    j.endObject();
  }
  j.endObject();
}

void writeCommand(Json& j, const Command& c) {
  j.beginObject();
  j.key("name").str(c.name());
  if (c.number) j.key("number").integer(*c.number);
  if (c.operation) j.key("operation").integer(*c.operation);
  // The constructor always makes a transaction list, so only its emptiness is checked.
  if (!c.transactions->items.empty()) {
    j.key("transactions").beginArray();
    for (auto& t : c.transactions->items) {
      auto* tr = dynamic_cast<Transaction*>(t.get());
      j.beginObject();
      if (tr) {
        if (tr->number) j.key("number").integer(*tr->number);
        auto items = [&](const char* k, const hm::DataItemListPtr& l) {
          auto* dl = dynamic_cast<DataItemList*>(l.get());
          if (!dl) return;
          j.key(k).beginArray();
          for (auto& d : dl->items) {
            auto* di = dynamic_cast<DataItem*>(d.get());
            j.beginObject();
            if (di) {
              if (di->type) j.key("type").integer(*di->type);
              // itemRefSet separates a putref of Nothing, which is written as null, from no putref
              // at all, which leaves out the key.
              if (di->itemRefSet) {
                j.key("item");
                if (di->itemRef)
                  j.str(refName(di->itemRef));
                else
                  j.null();
              }
              if (di->mask) j.key("mask").integer(*di->mask);
              if (di->constant) j.key("constant").value(*di->constant);
              if (di->isInfo) j.key("is_info").boolean(*di->isInfo);
              if (di->isIndex) j.key("is_index").boolean(*di->isIndex);
            }
            j.endObject();
          }
          j.endArray();
        };
        items("request", tr->request);
        items("reply", tr->reply);
      }
      j.endObject();
    }
    j.endArray();
  }
  // Response codes appear only after putref_ResponseCodes stored a list of this type.
  if (auto* rl = dynamic_cast<ResponseCodeList*>(c.responseCodes.get())) {
    j.key("response_codes").beginArray();
    for (auto& r : rl->items) {
      auto* rc = dynamic_cast<ResponseCode*>(r.get());
      j.beginObject();
      if (rc) {
        if (rc->code) j.key("code").integer(*rc->code);
        if (rc->type) j.key("type").integer(*rc->type);
        optStr(j, "description", rc->description);
        optStr(j, "help", rc->help);
      }
      j.endObject();
    }
    j.endArray();
  }
  j.endObject();
}

void writeMenu(Json& j, const Menu& m) {
  j.beginObject();
  j.key("name").str(m.name());
  optStr(j, "label", m.label);
  if (auto* l = dynamic_cast<MenuItemList*>(m.items.get())) {
    j.key("items").beginArray();
    for (auto& i : l->items) {
      auto* mi = dynamic_cast<MenuItem*>(i.get());
      // A menu item without a recognised reference is written as an empty object.
      auto* r = mi ? dynamic_cast<ItemRef*>(mi->itemRef.get()) : nullptr;
      j.beginObject();
      if (r) j.key("name").str(r->name).key("kind").integer(r->kind);
      j.endObject();
    }
    j.endArray();
  }
  j.endObject();
}

void writeMethod(Json& j, Method& m) {
  j.beginObject();
  j.key("name").str(m.name());
  optStr(j, "label", m.label);
  optStr(j, "help", m.help);
  if (m.flags->written) {
    j.key("class");
    flagList(j, m.flags->flags);
  }
  // Method validity is always written, as the stored value.
  j.key("validity").boolean(m.validity);
  j.endObject();
}

void writeRelation(Json& j, const RefreshRelation& r) {
  j.beginObject();
  j.key("name").str(r.name());
  if (auto* l = dynamic_cast<RelationItemList*>(r.updateItems.get())) {
    j.key("update_items");
    refList(j, l->refs);
  }
  if (auto* l = dynamic_cast<RelationItemList*>(r.watchItems.get())) {
    j.key("watch_items");
    refList(j, l->refs);
  }
  j.endObject();
}

void writeArray(Json& j, const ItemArray& a) {
  j.beginObject();
  j.key("name").str(a.name());
  optStr(j, "label", a.label);
  optStr(j, "help", a.help);
  if (auto* l = dynamic_cast<ArrayElementList*>(a.elements.get())) {
    j.key("elements").beginArray();
    for (auto& e : l->items) {
      auto* el = dynamic_cast<ArrayElement*>(e.get());
      j.beginObject();
      if (el) {
        if (el->index) j.key("index").integer(*el->index);
        j.key("item");
        if (el->itemRef)
          j.str(refName(el->itemRef));
        else
          j.null();
        optStr(j, "description", el->description);
        optStr(j, "help", el->help);
      }
      j.endObject();
    }
    j.endArray();
  }
  j.endObject();
}

void writeRun(Json& j, const State& s, const std::map<std::string, Variant>& before) {
  j.beginObject();
  j.key("calls").beginArray();
  // Every method context call in order, whether or not tracing was on.
  for (auto& c : s.contextCalls) {
    j.beginObject().key("call").str(c.call).key("args").beginArray();
    for (auto& a : c.args) j.str(a);
    j.endArray().endObject();
  }
  j.endArray();
  j.key("sent").beginArray();
  for (auto& c : s.sent) {
    j.beginObject().key("number").integer(c.number).key("values").beginObject();
    for (auto& [n, v] : c.values) j.key(n).value(v);
    j.endObject().endObject();
  }
  j.endArray();
  j.key("saved").integer(s.saves);
  j.key("values").beginObject();
  for (auto& [n, v] : s.committedChanges) {
    auto it = before.find(n);
    // A committed value is written only when it is new or differs from before; a value saved with
    // its old content is left out.
    if (it == before.end() || !(it->second == v)) j.key(n).value(v);
  }
  j.endObject();
  j.key("log").beginArray();
  for (auto& m : s.errors) j.str(m);
  j.endArray();
  j.endObject();
}

}  // namespace th
