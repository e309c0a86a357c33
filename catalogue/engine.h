#pragma once
// Variables are data: a definition lists the attribute steps in the order they are written, and
// one engine walks it and makes the host calls.
#include <array>
#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/context.h"

namespace eng {

using cat::Ctx;
using hm::Variant;

// Keeps a value made while the definitions are built, for the life of the program.
template <class T>
const T& keep(T value) {
  static std::mutex lock;
  static std::deque<T> kept;
  std::lock_guard<std::mutex> hold(lock);
  return kept.emplace_back(std::move(value));
}

// A text of a definition, held as a view: literals and static tables are viewed where they
// stand; a text put together while the definitions are built is kept once, for the life of the
// program, so that definitions copy and build without copying their texts.
class Text {
 public:
  constexpr Text() = default;
  constexpr Text(const char* s) : v_(s) {}  // a literal or a static table's text
  Text(const std::string& s);
  Text(std::string_view s);
  constexpr operator std::string_view() const { return v_; }
  constexpr std::string_view view() const { return v_; }
  std::string str() const { return std::string(v_); }
  constexpr bool empty() const { return v_.empty(); }
  friend constexpr bool operator==(const Text& a, const Text& b) { return a.v_ == b.v_; }
  friend constexpr bool operator==(const Text& a, std::string_view b) { return a.v_ == b; }
  friend constexpr bool operator==(const Text& a, const char* b) { return a.v_ == b; }
  // Names put together from a text while the definitions are built.
  friend std::string operator+(std::string a, const Text& b) { return a.append(b.v_); }
  friend std::string operator+(const Text& a, std::string_view b) { return std::string(a.v_).append(b); }
  friend std::ostream& operator<<(std::ostream& os, const Text& t);

 private:
  std::string_view v_;
};

// A list in a definition, viewed where it stands: a constant array, or a list put together while
// the definitions are built, kept for the life of the program. Copies share the items.
template <class T>
class List : public std::span<const T> {
 public:
  constexpr List() = default;
  constexpr List(const T* first, size_t count) : std::span<const T>(first, count) {}
  template <size_t N>
  constexpr List(const T (&items)[N]) : std::span<const T>(items) {}
  List(std::initializer_list<T> items) : List(std::vector<T>(items)) {}
  List(std::vector<T> items) {
    if (items.empty()) return;
    const auto& kept = keep(std::move(items));
    *this = List(kept.data(), kept.size());
  }
};

// The host's work between two reads of a definition pushes the next item (an entry, a step) out of
// the cache: the walks ask for it before the host works, and find it there after.
inline void readAhead(const void* item) { __builtin_prefetch(item); }

// ---- conditions: compare current values with integer literals ----
struct Cond {
  enum class Op { Eq, Ne, Or, And, In };
  Op op = Op::Eq;
  Text var;
  int64_t literal = 0;
  List<Cond> parts;
  std::span<const int64_t> codes;  // In: var equal to each code in turn, joined by or
};
constexpr Cond eq(Text var, int64_t literal) { return {Cond::Op::Eq, var, literal, {}}; }
constexpr Cond ne(Text var, int64_t literal) { return {Cond::Op::Ne, var, literal, {}}; }
Cond anyOf(std::vector<Cond> parts);  // or, left to right
Cond allOf(std::vector<Cond> parts);  // and, left to right
// One equality per code, in the order given, joined by or: the variable is read once per code.
// Codes in static storage are viewed where they stand; a list put together is kept.
constexpr Cond in(Text var, std::span<const int64_t> codes) { return {Cond::Op::In, var, 0, {}, codes}; }
Cond in(Text var, const std::vector<int64_t>& codes);

// Reads a variable's current value: new reference, GetVariable, Value.
Variant readValue(const Ctx& c, std::string_view var);
// Evaluates every operand (no short cut); holds when the result is not zero.
bool holds(const Ctx& c, const Cond& cond);

// The description of a table variable's entry under a key, looked up anew through the kernel.
// A table or entry the host does not hand out fails the call.
std::string CopyEntryText(const Ctx& c, std::string_view table, int32_t key);

// ---- limits ----
struct Num {
  double literal = 0;
  Text var;  // when set: the variable's current value
};
Num lit(double v);
Num valueOf(Text var);

struct Bound {
  List<std::pair<Cond, Num>> alternatives;         // first that holds; none: integer 1
  Num value;                                       // used when there are no alternatives
};
Bound fixed(double v);
Bound fromVar(Text var);
Bound chosen(std::vector<std::pair<Cond, Num>> alternatives);

struct Limits {
  std::optional<Bound> min;  // none: only the maximum is written
  Bound max;
};

// ---- enumerations ----
// The condition of an entry, kept apart from the entry (entries stay small and plain to copy).
class When {
 public:
  constexpr When() = default;
  constexpr When(std::nullopt_t) {}
  constexpr explicit When(const Cond* kept) : c_(kept) {}
  When(Cond c);
  When(std::optional<Cond> c);
  explicit operator bool() const { return c_ != nullptr; }
  const Cond& operator*() const { return *c_; }
  const Cond* operator->() const { return c_; }

 private:
  const Cond* c_ = nullptr;
};

struct Entry {
  int32_t value = 0;
  Text text;
  When when;  // offered only while it holds
  Text help;
  Text copyFrom;  // when set: the text is that table variable's entry text under the same key
};
struct Enumeration {
  int32_t upperBound = 0;
  std::vector<Entry> entries;
};
// What a status bit means to the host: status-class flags, and the outputs it affects.
struct OutputClass {
  hm::OutputClassKind kind = hm::OutputClassKind::DynamicVariable;
  bool manual = false, bad = false;
};
struct StatusClass {
  List<OutputClass> outputs;
  List<int32_t> flags;  // StatusClassFlag numbers, written true
};
struct BitEntry {
  int32_t mask = 0;
  Text text;
  Text copyFrom;                      // when set: the text is that table's entry text under the mask
  std::optional<StatusClass> status;  // none: the entry's status class is set to nothing
};
struct BitEnumeration {
  int32_t upperBound = 0;
  List<BitEntry> bits;
};

// ---- unit texts ----
// Selections are read-only and shared by every variable that shows the same one.
struct UnitCase;
struct UnitSelection {
  Text var;
  List<UnitCase> cases;  // compared in order; the first equal one decides
};
struct UnitCase {
  int64_t code = 0;
  Text text;
  const UnitSelection* nested = nullptr;  // a further selection instead of a text
};
struct Unit {
  std::optional<Text> fixed;
  const UnitSelection* selection = nullptr;  // writes the empty text first
};
Unit fixedUnit(Text text);
// A selection made while the definitions are built is kept once; a kept one is shared.
Unit selectUnit(UnitSelection s);
Unit selectUnit(const UnitSelection* kept);

// ---- access ----
struct Access {
  enum class Kind { ReadOnly, Writable, WritableIf } kind = Kind::ReadOnly;
  When when;
};
Access readOnly();
Access writable();
Access writableIf(Cond c);

// ---- action lists: method names in the host's run order ----
using MethodList = std::optional<List<Text>>;
struct Actions {
  MethodList preEdit, postEdit, postRead, postWrite;
  bool gated = true;  // filled only while STD_UDLOperationCode_1 is not 33426
};

// ---- the steps ----
// A large part of a step, held apart so that every step stays small.
template <class T>
class Apart {
 public:
  Apart(T value) : p_(&keep(std::move(value))) {}
  constexpr explicit Apart(const T* kept) : p_(kept) {}
  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_; }

 private:
  const T* p_;
};

namespace step {
struct Validity {};
struct Label {
  Text text;
};
struct Help {
  Text text;
};
// The class flags a variable sets, in order, held in place.
class Class {
 public:
  constexpr Class(std::initializer_list<int32_t> flags) : Class(flags.begin(), flags.end()) {}
  Class(const std::vector<int32_t>& flags) : Class(flags.data(), flags.data() + flags.size()) {}
  const int8_t* begin() const { return flags_.data(); }
  const int8_t* end() const { return flags_.data() + count_; }

 private:
  constexpr Class(const int32_t* from, const int32_t* to) {
    for (; from != to; ++from) {
      if (count_ == flags_.size() || *from < 0 || *from >= hm::VariableClass::Count)
        throw std::logic_error("class flags out of range");
      flags_[count_++] = static_cast<int8_t>(*from);
    }
  }
  std::array<int8_t, hm::VariableClass::Count> flags_{};
  uint8_t count_ = 0;
};
struct Handling {
  Access access;
};
// A Float writes no size.
struct Type {
  hm::VariableType code;
  int16_t size = 0;
};
// The defaults, then the own formats where given, held apart.
class Arithmetic {
 public:
  Arithmetic() = default;
  Arithmetic(Text display, Text edit);
  constexpr explicit Arithmetic(const std::pair<Text, Text>* own) : own_(own) {}
  Text display() const { return own_ ? own_->first : Text(); }
  Text edit() const { return own_ ? own_->second : Text(); }

 private:
  const std::pair<Text, Text>* own_ = nullptr;
};
struct Limits {
  Apart<eng::Limits> limits;
  hm::VariableType type;
};
// The entries are viewed where they stand: a static table's in place, an enumeration built at
// run time kept apart for the life of the program.
class Enum {
 public:
  Enum(Enumeration e);
  constexpr Enum(int32_t upperBound, std::span<const Entry> entries)
      : first_(entries.data()), count_(static_cast<uint32_t>(entries.size())), upperBound_(upperBound) {}
  constexpr int32_t upperBound() const { return upperBound_; }
  constexpr std::span<const Entry> entries() const { return {first_, count_}; }

 private:
  const Entry* first_ = nullptr;
  uint32_t count_ = 0;
  int32_t upperBound_ = 0;
};
struct BitEnum {
  Apart<BitEnumeration> e;
};
struct Unit {
  Apart<eng::Unit> unit;
};
struct Actions {
  Apart<eng::Actions> actions;
};
}  // namespace step
using Step = std::variant<step::Validity, step::Label, step::Help, step::Class, step::Handling, step::Type,
                          step::Arithmetic, step::Limits, step::Enum, step::BitEnum, step::Unit, step::Actions>;
static_assert(sizeof(Step) <= 24, "steps stay small: large parts are held apart");

struct VarDef {
  Text name;
  bool deviceSpecific = false;  // writes its validity; its validity procedure sets it true
  List<Step> steps;
  // Asks the variable for its type descriptor before every write through it, rather than once.
  bool descriptorEachWrite = false;
};

// A device-specific variable's attributes; canonical() lays them out in the fixed order.
struct DeviceVar {
  Text name;
  Text label;
  std::optional<Text> help;
  int32_t classFlag = hm::VariableClass::Contained;
  Access access;
  hm::VariableType type = hm::VariableType::Unsigned;
  int16_t size = 0;
  Text displayFormat, editFormat;  // own formats, without "%"
  std::optional<eng::Limits> limits;
  std::optional<Enumeration> enumeration;
  const Enumeration* viewedEnumeration = nullptr;  // in static storage: viewed where it stands
  std::optional<BitEnumeration> bits;
  std::optional<eng::Unit> unit;
  Actions actions;
  bool handlingLast = false;  // handling after the type (one host variable does this)
};
VarDef canonical(DeviceVar v);

// The attribute procedure and the validity procedure of a variable.
void computeAttrs(const Ctx& c, const VarDef& def, hm::IDDVariable& obj);
void computeValidity(const Ctx& c, const VarDef& def, hm::IDDVariable& obj);

// Item arrays: a new element naming a variable, with empty texts, appended to the array's
// element list.
void AppendArrayElement(const Ctx& c, hm::IDDItemArray& array, int16_t index, std::string_view var);

// Shared flag resets.
void ClearVarClassFlags(const Ctx& c, hm::IDDFlagSet& flags);
void ClearVarHandling(const Ctx& c, hm::IDDVariable& var);
void ClearMethodClassFlags(const Ctx& c, hm::IDDMethodFlagSet& flags);

}  // namespace eng
