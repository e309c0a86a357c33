/*
 * Turns a variable's definition into writes on a host variable object. Texts, conditions and entry
 * tables given when definitions are built are moved into kept storage, so definitions hold views
 * and pointers into it. canonical lays a DeviceVar out as an ordered list of steps, and
 * computeAttrs runs each step through Writer, which shares one type descriptor handle across the
 * steps of a call. Conditions, bounds, units and copied entry texts read other variables' current
 * values from the kernel on every computation.
 */
#include "catalogue/engine.h"

#include <ostream>

namespace eng {

using hm::need;

Text::Text(const std::string& s) : Text(std::string_view(s)) {}
// An empty text still points somewhere.
Text::Text(std::string_view s) : v_(s.empty() ? std::string_view("") : std::string_view(keep(std::string(s)))) {}
std::ostream& operator<<(std::ostream& os, const Text& t) { return os << t.v_; }

// The condition is moved into kept storage and only its address is stored; a missing condition
// stores a null pointer.
When::When(Cond c) : c_(&keep(std::move(c))) {}
When::When(std::optional<Cond> c) : c_(c ? &keep(std::move(*c)) : nullptr) {}

Cond anyOf(std::vector<Cond> parts) { return {Cond::Op::Or, {}, 0, std::move(parts)}; }
Cond allOf(std::vector<Cond> parts) { return {Cond::Op::And, {}, 0, std::move(parts)}; }
// The codes are copied into the condition, so the caller's vector need not outlive it.
Cond in(Text var, const std::vector<int64_t>& codes) { return {Cond::Op::In, var, 0, {}, List<int64_t>(codes)}; }

// Each read makes a fresh reference and asks the kernel again: reading one variable twice makes
// two lookups.
Variant readValue(const Ctx& c, std::string_view var) {
  auto ref = cat::newRef(c, var, hm::ItemKind::Variable);
  auto v = need(c.kernel, "Kernel").GetVariable(ref);
  return need(v, "variable", var).get_Value();
}

bool holds(const Ctx& c, const Cond& cond) {
  switch (cond.op) {
    case Cond::Op::Eq:
      return readValue(c, cond.var).equalsInt(cond.literal);
    case Cond::Op::Ne:
      return !readValue(c, cond.var).equalsInt(cond.literal);
    case Cond::Op::Or: {
      bool r = false;
      for (auto& p : cond.parts) r = holds(c, p) || r;  // every operand is read
      return r;
    }
    // The variable is read once per code, even after a match: a list of 13 codes means 13 host
    // reads.
    case Cond::Op::In: {
      bool r = false;
      for (auto code : cond.codes) r = readValue(c, cond.var).equalsInt(code) || r;
      return r;
    }
    // holds comes first in each && so every part is evaluated and read, even once one is false.
    case Cond::Op::And: {
      bool r = true;
      for (auto& p : cond.parts) r = holds(c, p) && r;
      return r;
    }
  }
  return false;
}

// Walks from the named table variable through its item and variable views to its type descriptor,
// then takes the entry whose key is `key`.
std::string CopyEntryText(const Ctx& c, std::string_view table, int32_t key) {
  auto ref = cat::newRef(c, table, hm::ItemKind::Variable);
  auto var = need(c.kernel, "Kernel").GetVariable(ref);
  auto item = need(var, "table", table).get_AsItem();
  auto view = need(item, "table", table, " AsItem").get_AsVariable();
  auto td = need(view, "table", table, " AsVariable").get_TypeDescriptor();
  auto entry = need(td, "table", table, " TypeDescriptor").get_EnumValue(key);
  // The host answers nothing for a key its table does not hold: say which, rather than read on.
  if (!entry)
    throw hm::HostError("copied entry text: table " + std::string(table) + " has no entry " + std::to_string(key));
  return entry->get_Description();
}

// A Num with an empty variable name stands for its literal; one that names a variable is read at
// computation time.
Num lit(double v) { return {v, {}}; }
Num valueOf(Text var) { return {0, var}; }
Bound fixed(double v) { return {{}, lit(v)}; }
Bound fromVar(Text var) { return {{}, valueOf(var)}; }
// A chosen bound holds only alternatives; its first condition that holds picks the number.
Bound chosen(std::vector<std::pair<Cond, Num>> alternatives) { return {std::move(alternatives), {}}; }

Unit fixedUnit(Text text) { return {text, nullptr}; }
// The selection is moved into kept storage; the other overload takes one already kept and stores
// its address.
Unit selectUnit(UnitSelection s) { return {std::nullopt, &keep(std::move(s))}; }
Unit selectUnit(const UnitSelection* kept) { return {std::nullopt, kept}; }

// The entries are moved into kept storage, so the step holds views of them.
step::Enum::Enum(Enumeration e) : Enum(e.upperBound, keep(std::move(e.entries))) {}

step::Arithmetic::Arithmetic(Text display, Text edit) {
  // With both formats empty nothing is kept for the step.
  if (!display.empty() || !edit.empty()) own_ = &keep(std::pair{display, edit});
}

Access readOnly() { return {Access::Kind::ReadOnly, {}}; }
Access writable() { return {Access::Kind::Writable, {}}; }
Access writableIf(Cond c) { return {Access::Kind::WritableIf, When(std::move(c))}; }

// Fixes the step order: Validity, Label, Help, Class, Handling unless handlingLast, Type,
// Arithmetic, Limits, Enum, BitEnum, Unit, Handling when last, Actions.
VarDef canonical(DeviceVar v) {
  using namespace step;
  std::vector<Step> s;
  const bool arithmetic =
      v.type == hm::VariableType::Float || v.type == hm::VariableType::Integer || v.type == hm::VariableType::Unsigned;
  auto& a = v.actions;
  const bool actions = a.preEdit || a.postEdit || a.postRead || a.postWrite;
  // The reserve counts exactly the steps pushed below: a float with help, limits and a unit takes
  // 5 + 1 + 1 + 1 + 1 = 9.
  s.reserve(5 + v.help.has_value() + arithmetic + v.limits.has_value() + (v.enumeration || v.viewedEnumeration) +
            v.bits.has_value() + v.unit.has_value() + actions);
  s.push_back(Validity{});
  s.push_back(Label{std::move(v.label)});
  if (v.help) s.push_back(Help{std::move(*v.help)});
  s.push_back(Class{v.classFlag});
  if (!v.handlingLast) s.push_back(Handling{std::move(v.access)});
  s.push_back(Type{v.type, v.size});
  if (arithmetic) s.push_back(Arithmetic{std::move(v.displayFormat), std::move(v.editFormat)});
  if (v.limits) s.push_back(step::Limits{std::move(*v.limits), v.type});
  if (v.enumeration) s.push_back(Enum{std::move(*v.enumeration)});
  if (v.viewedEnumeration) s.push_back(Enum{v.viewedEnumeration->upperBound, v.viewedEnumeration->entries});
  if (v.bits) s.push_back(BitEnum{std::move(*v.bits)});
  if (v.unit) s.push_back(step::Unit{std::move(*v.unit)});
  if (v.handlingLast) s.push_back(Handling{std::move(v.access)});
  if (actions) s.push_back(step::Actions{std::move(a)});
  // Every definition built here is marked device-specific, so computeValidity writes its validity.
  return {v.name, true, std::move(s)};
}

// The element gets its index, a fresh reference to the variable, empty description and help, and
// is appended last.
void AppendArrayElement(const Ctx& c, hm::IDDItemArray& array, int16_t index, std::string_view var) {
  auto element = c.factory.NewArrayElement();
  auto& e = need(element, "new array element");
  e.put_Index(index);
  e.putref_ItemRef(cat::newRef(c, var, hm::ItemKind::Variable));
  e.put_Description("");
  e.put_Help("");
  need(array.get_Elements(), "Elements").Add(element, hm::AddPosition::Append, 0);
}

// Every class index from 0 up to Count − 1 is cleared before any flag is set.
void ClearVarClassFlags(const Ctx&, hm::IDDFlagSet& flags) {
  for (int32_t i = 0; i < hm::VariableClass::Count; ++i) flags.put_Flag(i, false);
}
void ClearVarHandling(const Ctx&, hm::IDDVariable& var) {
  var.put_Handling(hm::HandlingFlag::Write, false);
  var.put_Handling(hm::HandlingFlag::Read, false);
}
void ClearMethodClassFlags(const Ctx&, hm::IDDMethodFlagSet& flags) {
  for (int32_t i = 0; i < hm::MethodClass::Count; ++i) flags.put_Flag(i, false);
}

namespace {

// When eachWrite is set, descriptor() fetches the host's descriptor anew for every write instead
// of reusing td.
struct Writer {
  const Ctx& c;
  hm::IDDVariable& obj;
  hm::TypeDescriptorPtr td;
  bool eachWrite = false;

  hm::IDDTypeDescriptor& descriptor() {
    if (!td || eachWrite) td = obj.get_TypeDescriptor();
    return need(td, "TypeDescriptor");
  }

  void operator()(const step::Validity&) { obj.put_Validity(true); }
  void operator()(const step::Label& s) { obj.put_Label(s.text); }
  void operator()(const step::Help& s) { obj.put_Help(s.text); }
  // Clearing first means only this definition's flags remain set, whatever the host object held.
  void operator()(const step::Class& s) {
    ClearVarClassFlags(c, need(obj.get_Class(), "Class"));
    for (int32_t f : s) need(obj.get_Class(), "Class").put_Flag(f, true);
  }
  void operator()(const step::Handling& s) {
    ClearVarHandling(c, obj);
    // Read is always granted; Write only for Writable, or for WritableIf when its condition holds
    // at this computation.
    bool write = s.access.kind == Access::Kind::Writable ||
                 (s.access.kind == Access::Kind::WritableIf && holds(c, *s.access.when));
    obj.put_Handling(hm::HandlingFlag::Read, true);
    if (write) obj.put_Handling(hm::HandlingFlag::Write, true);
  }
  void operator()(const step::Type& s) {
    // Float and Integer get a fresh descriptor attached to the object; other types write into the
    // descriptor the object already holds.
    if (s.code == hm::VariableType::Float || s.code == hm::VariableType::Integer) {
      td = c.factory.NewTypeDescriptor();
      need(td, "new type descriptor");
      obj.putref_TypeDescriptor(td);
    }
    descriptor().put_TypeCode(static_cast<int32_t>(s.code));
    if (s.code != hm::VariableType::Float) descriptor().put_Size(s.size);
  }
  // Defaults are written first (scaling 1, "%G" formats, option 0) and then overwritten by any
  // format the definition gives.
  void operator()(const step::Arithmetic& s) {
    auto& d = descriptor();
    d.put_ScalingFactor(Variant::i2(1));
    d.put_DisplayFormat("%G");
    d.put_EditFormat("%G");
    d.put_ArithmeticOption(0);
    if (!s.display().empty()) d.put_DisplayFormat(s.display());
    if (!s.edit().empty()) d.put_EditFormat(s.edit());
  }
  double number(const Num& n) { return n.var.empty() ? n.literal : readValue(c, n.var).toDouble(); }
  // Float bounds widen by 0.001 at run time, in double precision; integer bounds stand as they are.
  Variant bound(const Bound& b, hm::VariableType type, double widen) {
    const Num* n = &b.value;
    if (!b.alternatives.empty()) {
      n = nullptr;
      for (auto& [when, num] : b.alternatives)
        if (holds(c, when)) {
          n = &num;
          break;
        }
      // With no alternative holding, the bound is the 2-byte integer 1.
      if (!n) return Variant::i2(1);
    }
    double v = number(*n);
    // A float bound is widened: min 0 becomes −0.001 and max 100 becomes 100.001.
    if (type == hm::VariableType::Float) return Variant::r8(v + widen);
    // A host value that no 64-bit integer holds fails the call instead of converting undefined.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
      throw hm::HostError("overflow: limit out of integer range");
    // The cast truncates toward zero: a read value of 2.7 gives the limit 2.
    return Variant::integer(static_cast<int64_t>(v));
  }
  void operator()(const step::Limits& s) {
    // The minimum is written only when the definition has one; the maximum always is.
    if (s.limits->min) descriptor().put_MinValue(0, bound(*s.limits->min, s.type, -0.001));
    descriptor().put_MaxValue(0, bound(s.limits->max, s.type, +0.001));
  }
  void operator()(const step::Enum& s) {
    readAhead(s.entries().data());
    descriptor().put_EnumUpperBound(s.upperBound());
    for (auto& e : s.entries()) {
      readAhead(&e + 1);
      // An entry whose condition fails at this computation is left out of the descriptor.
      if (e.when && !holds(c, *e.when)) continue;
      auto entry = c.factory.NewEnumEntry();
      auto& en = need(entry, "new enumeration entry");
      en.put_Value(e.value);
      // A copied text is looked up in the named table under this entry's own value.
      if (e.copyFrom.empty())
        en.put_Description(e.text);
      else
        en.put_Description(CopyEntryText(c, e.copyFrom, e.value));
      en.put_Help(e.help);
      descriptor().putref_EnumValue(e.value, entry);
    }
  }
  void operator()(const step::BitEnum& s) {
    auto& d = descriptor();
    d.put_BitEnumUpperBound(s.e->upperBound);
    for (auto& b : s.e->bits) {
      auto entry = c.factory.NewBitEnumEntry();
      auto& en = need(entry, "new bit-enumeration entry");
      en.put_Value(b.mask);
      if (b.copyFrom.empty())
        en.put_Description(b.text);
      else
        en.put_Description(CopyEntryText(c, b.copyFrom, b.mask));
      // Help is written empty, and action and class are cleared, on every bit entry.
      en.put_Help("");
      en.putref_Action(nullptr);
      en.putref_Class(nullptr);
      if (b.status)
        statusClass(en, *b.status);
      else
        en.putref_StatusClass(nullptr);
      d.putref_BitEnumValue(b.mask, entry);
    }
  }
  // The status class is reached again through the entry for every write after it is set.
  void statusClass(hm::IDDBitEnumEntry& en, const StatusClass& s) {
    auto sc = c.factory.NewStatusClass();
    need(sc, "new status class");
    en.putref_StatusClass(sc);
    auto list = c.factory.NewOutputClassList();
    need(list, "new output-class list");
    need(en.get_StatusClass(), "StatusClass").putref_OutputClasses(list);
    // Each output class is added through the status class the entry now holds, in the definition's
    // order.
    for (auto& o : s.outputs) {
      auto oc = c.factory.NewOutputClass();
      auto& out = need(oc, "new output class");
      out.put_OutputKind(static_cast<int32_t>(o.kind));
      out.put_Flag(hm::OutputClassFlag::Manual, o.manual);
      out.put_Flag(hm::OutputClassFlag::Bad, o.bad);
      need(need(en.get_StatusClass(), "StatusClass").get_OutputClasses(), "OutputClasses").Add(oc);
    }
    for (auto f : s.flags) need(en.get_StatusClass(), "StatusClass").put_Flag(f, true);
  }
  // The first case whose code equals the variable's current value wins; a nested selection reads
  // its own variable, and no match writes nothing.
  void select(const UnitSelection& sel) {
    Variant v = readValue(c, sel.var);
    for (auto& uc : sel.cases) {
      if (!v.equalsInt(uc.code)) continue;
      if (uc.nested)
        select(*uc.nested);
      else
        obj.put_ConstantUnit(uc.text);
      return;
    }
  }
  void operator()(const step::Unit& s) {
    if (s.unit->fixed) {
      obj.put_ConstantUnit(*s.unit->fixed);
      return;
    }
    // The unit is cleared first, so a selection that matches no case leaves it empty.
    obj.put_ConstantUnit("");
    select(*s.unit->selection);
  }
  hm::ReferenceListPtr list(const List<Text>& methods, bool gated) {
    auto l = c.factory.NewReferenceList();
    auto& rl = need(l, "new reference list");
    // A gated list stays empty while STD_UDLOperationCode_1 equals 33426. Adding from the back to
    // the front keeps the given order: a, b, c is added as c, b, a, giving a, b, c.
    if (!gated || !readValue(c, "STD_UDLOperationCode_1").equalsInt(33426))
      for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        rl.Add(cat::newRef(c, *it, hm::ItemKind::Method), hm::AddPosition::Front, 0);
    return l;
  }
  void operator()(const step::Actions& s) {
    // Only the lists the definition has are written; each one gets a reference list of its own.
    auto& a = *s.actions;
    if (a.preEdit) obj.putref_PreEditActions(list(*a.preEdit, a.gated));
    if (a.postEdit) obj.putref_PostEditActions(list(*a.postEdit, a.gated));
    if (a.postRead) obj.putref_PostReadActions(list(*a.postRead, a.gated));
    if (a.postWrite) obj.putref_PostWriteActions(list(*a.postWrite, a.gated));
  }
};

}  // namespace

// Runs the step's writer in place: a chain of index tests that the compiler turns into one jump,
// rather than std::visit's call through a table, with a frame of its own, per step.
template <size_t... I>
void write(Writer& w, const Step& s, std::index_sequence<I...>) {
  (void)((s.index() == I && (w(*std::get_if<I>(&s)), true)) || ...);
}

void computeAttrs(const Ctx& c, const VarDef& def, hm::IDDVariable& obj) {
  // A Writer per call starts each computation with no descriptor handle.
  Writer w{c, obj, nullptr, def.descriptorEachWrite};
  for (auto& s : def.steps) {
    readAhead(&s + 1);
    write(w, s, std::make_index_sequence<std::variant_size_v<Step>>());
  }
}

void computeValidity(const Ctx&, const VarDef& def, hm::IDDVariable& obj) {
  // Definitions not marked device-specific leave the object's validity as it came.
  if (def.deviceSpecific) obj.put_Validity(true);
}

}  // namespace eng
