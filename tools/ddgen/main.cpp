// ddgen: lays the variable and command definitions out as constant data. It runs every builder,
// as the definitions are written next to their siblings, and prints a C++ source that holds the
// same definitions as constant aggregates, so that the component builds none of them at run time:
//
//   ddgen > generated/definitions.cpp
//
// Objects that several definitions share (conditions, unit selections, lists) are written once.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "protocol/command_model.h"

namespace {

using namespace eng;

std::string literal(std::string_view s) {
  if (s.find('\0') != s.npos) throw std::logic_error("a text holds a NUL byte");
  std::string out = "\"";
  for (unsigned char ch : s) {
    if (ch >= 0x20 && ch != 0x7f && ch != '"' && ch != '\\') {  // UTF-8 as it stands
      out += static_cast<char>(ch);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", ch);  // three digits: never runs into what follows
      out += esc;
    }
  }
  return out + "\"";
}

std::string number(int64_t v) {
  if (v == INT64_MIN) return "(-9223372036854775807LL - 1)";
  return std::to_string(v) + (v > INT32_MAX || v < INT32_MIN ? "LL" : "");
}

std::string number(double v) {
  if (!std::isfinite(v)) throw std::logic_error("a definition holds a number that is not finite");
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;  // shortest form that reads back exactly
  std::string s(buf, end);
  if (s.find_first_of(".e") == s.npos) s += ".0";  // a double, and -0 stays negative
  return s;
}

class Writer {
 public:
  // The variables in catalogue order, their steps one after the other in one array: a pass over
  // the variables reads the steps front to back.
  std::string variables(std::vector<VarDef> defs) {
    auto position = [](const VarDef& d) { return cat::kVariableIndex.find(d.name); };
    std::stable_sort(defs.begin(), defs.end(), [&](auto& a, auto& b) { return position(a) < position(b); });
    std::string steps, out;
    size_t at = 0;
    for (auto& d : defs) {
      for (auto& s : d.steps) steps += "    " + step(s) + ",\n";
      out += "    {" + literal(d.name) + ", " + flag(d.deviceSpecific) + ", List<Step>(kSteps + " + std::to_string(at) +
             ", " + std::to_string(d.steps.size()) + "), " + flag(d.descriptorEachWrite) + "},\n";
      at += d.steps.size();
    }
    decls_ += "constexpr Step kSteps[] = {\n" + steps + "};\n";
    return out;
  }
  std::string commands(const std::vector<cat::CommandDef>& defs) {
    std::string out;
    for (auto& d : defs) {
      if (d.attrs != proto::computeTable) throw std::logic_error("command " + d.name.str() + " is not a table");
      const auto& t = *static_cast<const proto::CommandTable*>(d.data);
      const auto name = object(&t, "proto::CommandTable", "command", [&] {
        return "{" + text(t.name) + ", " + std::to_string(t.number) + ", static_cast<hm::CommandOperation>(" +
               std::to_string(static_cast<int>(t.operation)) + "), " + dataItems(t.request) + ", " +
               dataItems(t.reply) + ", " + responseCodes(t.responseCodes) + "}";
      });
      out += "    {" + text(d.name) + ", proto::computeTable, &" + name + "},\n";
    }
    return out;
  }
  const std::string& declarations() const { return decls_; }

 private:
  static std::string flag(bool b) { return b ? "true" : "false"; }
  static std::string text(const Text& t) { return literal(t.view()); }

  // Shared objects and lists are recognised by their address: everything a definition points to
  // is static or kept for the life of the program, so no address is used twice.
  // A constant array of `type` named once per distinct list; empty lists are written as {}.
  template <class T, class F>
  std::string array(const char* type, const char* prefix, std::span<const T> items, F element) {
    if (items.empty()) return "{}";
    const auto key = std::make_pair(static_cast<const void*>(items.data()), items.size());
    if (auto it = arrays_.find(key); it != arrays_.end()) return it->second;
    std::string body;
    for (auto& i : items) body += "    " + element(i) + ",\n";
    return arrays_[key] = declare(std::string("constexpr ") + type + " ", prefix, "[] = {\n" + body + "};\n");
  }
  // A constant object named once per address.
  std::string object(const void* at, const char* type, const char* prefix, const std::function<std::string()>& init) {
    if (auto it = objects_.find(at); it != objects_.end()) return it->second;
    const std::string value = init();
    return objects_[at] = declare(std::string("constexpr ") + type + " ", prefix, " = " + value + ";\n");
  }
  std::string declare(const std::string& head, const char* prefix, const std::string& tail) {
    const std::string name = prefix + std::to_string(counts_[prefix]++);
    decls_ += head + name + tail;
    return name;
  }

  std::string cond(const Cond& c) {
    static const char* const ops[] = {"Eq", "Ne", "Or", "And", "In"};
    return "{Cond::Op::" + std::string(ops[static_cast<int>(c.op)]) + ", " + text(c.var) + ", " + number(c.literal) +
           ", " + array<Cond>("Cond", "cond", c.parts, [&](const Cond& p) { return cond(p); }) + ", " +
           array<int64_t>("int64_t", "codes", c.codes, [](int64_t v) { return number(v); }) + "}";
  }
  std::string when(const When& w) {
    if (!w) return "{}";
    return "When(&" + object(&*w, "Cond", "when", [&] { return cond(*w); }) + ")";
  }
  std::string access(const Access& a) {
    static const char* const kinds[] = {"ReadOnly", "Writable", "WritableIf"};
    return "{Access::Kind::" + std::string(kinds[static_cast<int>(a.kind)]) + ", " + when(a.when) + "}";
  }
  std::string num(const Num& n) { return "{" + number(n.literal) + ", " + text(n.var) + "}"; }
  std::string bound(const Bound& b) {
    return "Bound{" +
           array<std::pair<Cond, Num>>(
               "std::pair<Cond, Num>", "choice", b.alternatives,
               [&](const std::pair<Cond, Num>& a) { return "{" + cond(a.first) + ", " + num(a.second) + "}"; }) +
           ", " + num(b.value) + "}";
  }
  std::string entries(std::span<const Entry> es) {
    return array<Entry>("Entry", "entries", es, [&](const Entry& e) {
      return "{" + std::to_string(e.value) + ", " + text(e.text) + ", " + when(e.when) + ", " + text(e.help) + ", " +
             text(e.copyFrom) + "}";
    });
  }
  std::string statusClass(const StatusClass& s) {
    return "StatusClass{" +
           array<OutputClass>("OutputClass", "outputs", s.outputs,
                              [](const OutputClass& o) {
                                return "{static_cast<hm::OutputClassKind>(" + std::to_string(static_cast<int>(o.kind)) +
                                       "), " + flag(o.manual) + ", " + flag(o.bad) + "}";
                              }) +
           ", " + array<int32_t>("int32_t", "flags", s.flags, [](int32_t f) { return std::to_string(f); }) + "}";
  }
  std::string selection(const UnitSelection& s) {
    return object(&s, "UnitSelection", "selection", [&] {
      return "{" + text(s.var) + ", " +
             array<UnitCase>("UnitCase", "cases", s.cases,
                             [&](const UnitCase& c) {
                               return "{" + number(c.code) + ", " + text(c.text) + ", " +
                                      (c.nested ? "&" + selection(*c.nested) : std::string("nullptr")) + "}";
                             }) +
             "}";
    });
  }
  std::string methods(const MethodList& l) {
    if (!l) return "std::nullopt";
    return "List<Text>(" + array<Text>("Text", "methods", *l, [](const Text& t) { return text(t); }) + ")";
  }
  std::string arithmetic(const step::Arithmetic& a) {
    if (a.display().empty() && a.edit().empty()) return "step::Arithmetic{}";
    const auto key = std::make_pair(std::string(a.display()), std::string(a.edit()));
    auto it = formats_.find(key);
    if (it == formats_.end())
      it = formats_
               .emplace(key, declare("constexpr std::pair<Text, Text> ", "formats",
                                     "{" + text(a.display()) + ", " + text(a.edit()) + "};\n"))
               .first;
    return "step::Arithmetic(&" + it->second + ")";
  }

  std::string step(const Step& s) {
    return std::visit(
        [&](const auto& st) -> std::string {
          using T = std::decay_t<decltype(st)>;
          if constexpr (std::is_same_v<T, step::Validity>) {
            return "step::Validity{}";
          } else if constexpr (std::is_same_v<T, step::Label>) {
            return "step::Label{" + text(st.text) + "}";
          } else if constexpr (std::is_same_v<T, step::Help>) {
            return "step::Help{" + text(st.text) + "}";
          } else if constexpr (std::is_same_v<T, step::Class>) {
            std::string flags;
            for (int32_t f : st) flags += (flags.empty() ? "" : ", ") + std::to_string(f);
            return "step::Class{" + flags + "}";
          } else if constexpr (std::is_same_v<T, step::Handling>) {
            return "step::Handling{" + access(st.access) + "}";
          } else if constexpr (std::is_same_v<T, step::Type>) {
            return "step::Type{static_cast<hm::VariableType>(" + std::to_string(static_cast<int>(st.code)) + "), " +
                   std::to_string(st.size) + "}";
          } else if constexpr (std::is_same_v<T, step::Arithmetic>) {
            return arithmetic(st);
          } else if constexpr (std::is_same_v<T, step::Limits>) {
            const auto& l = *st.limits;
            const auto name = object(&l, "Limits", "limits", [&] {
              return "{" + (l.min ? bound(*l.min) : std::string("std::nullopt")) + ", " + bound(l.max) + "}";
            });
            return "step::Limits{Apart<Limits>(&" + name + "), static_cast<hm::VariableType>(" +
                   std::to_string(static_cast<int>(st.type)) + ")}";
          } else if constexpr (std::is_same_v<T, step::Enum>) {
            return "step::Enum{" + std::to_string(st.upperBound()) + ", " + entries(st.entries()) + "}";
          } else if constexpr (std::is_same_v<T, step::BitEnum>) {
            const auto& e = *st.e;
            const auto name = object(&e, "BitEnumeration", "bits", [&] {
              return "{" + std::to_string(e.upperBound) + ", " +
                     array<BitEntry>("BitEntry", "bitEntries", e.bits,
                                     [&](const BitEntry& b) {
                                       return "{" + std::to_string(b.mask) + ", " + text(b.text) + ", " +
                                              text(b.copyFrom) + ", " +
                                              (b.status ? statusClass(*b.status) : std::string("std::nullopt")) + "}";
                                     }) +
                     "}";
            });
            return "step::BitEnum{Apart<BitEnumeration>(&" + name + ")}";
          } else if constexpr (std::is_same_v<T, step::Unit>) {
            const auto& u = *st.unit;
            const auto name = object(&u, "Unit", "unit", [&] {
              return "{" + (u.fixed ? text(*u.fixed) : std::string("std::nullopt")) + ", " +
                     (u.selection ? "&" + selection(*u.selection) : std::string("nullptr")) + "}";
            });
            return "step::Unit{Apart<Unit>(&" + name + ")}";
          } else {
            static_assert(std::is_same_v<T, step::Actions>);
            const auto& a = *st.actions;
            const auto name = object(&a, "Actions", "actions", [&] {
              return "{" + methods(a.preEdit) + ", " + methods(a.postEdit) + ", " + methods(a.postRead) + ", " +
                     methods(a.postWrite) + ", " + flag(a.gated) + "}";
            });
            return "step::Actions{Apart<Actions>(&" + name + ")}";
          }
        },
        s);
  }
  std::string dataItems(std::span<const proto::DataItem> items) {
    return array<proto::DataItem>("proto::DataItem", "items", items, [&](const proto::DataItem& i) {
      return "{" + text(i.var) + ", " + std::to_string(i.mask) + ", " +
             (i.constant ? "int16_t{" + std::to_string(*i.constant) + "}" : std::string("std::nullopt")) + ", " +
             (i.lookup ? "&" + lookup(*i.lookup) : std::string("nullptr")) + ", " + flag(i.isIndex) + "}";
    });
  }
  std::string lookup(const proto::Lookup& l) {
    return object(&l, "proto::Lookup", "lookup", [&] {
      return "{" + text(l.array) + ", " + text(l.indexVar) + ", {" + text(l.at.file) + ", " +
             std::to_string(l.at.line) + ", " + std::to_string(l.at.column) + "}}";
    });
  }
  std::string responseCodes(std::span<const proto::ResponseCode> codes) {
    return array<proto::ResponseCode>("proto::ResponseCode", "responses", codes, [&](const proto::ResponseCode& r) {
      return "{" + std::to_string(r.code) + ", static_cast<hm::ResponseCodeClass>(" +
             std::to_string(static_cast<int>(r.cls)) + "), " + text(r.text) + "}";
    });
  }
  std::string decls_;
  std::map<std::string, int> counts_;
  std::map<std::pair<const void*, size_t>, std::string> arrays_;
  std::map<const void*, std::string> objects_;
  std::map<std::pair<std::string, std::string>, std::string> formats_;
};

}  // namespace

int main() {
  try {
    std::vector<VarDef> defs;
    for (auto provider : defs::kBuiltInVariableProviders)
      for (auto& d : provider()) defs.push_back(d);
    Writer w;
    const std::string variables = w.variables(defs);
    const std::string commands = w.commands(defs::commands());
    std::cout << "// Generated by ddgen from the variable and command definitions; do not edit. After changing a\n"
                 "// definition: build/native/ddgen > generated/definitions.cpp\n"
                 "// clang-format off\n"
                 "#include \"protocol/command_model.h\"\n\n"
                 "namespace eng {\nnamespace {\n\n"
              << w.declarations() << "\nconstexpr VarDef kVariables[] = {\n"
              << variables << "};\n\nconstexpr cat::CommandDef kCommands[] = {\n"
              << commands << "};\n\n}  // namespace\n}  // namespace eng\n\n"
              << "std::span<const eng::VarDef> defs::builtInVariables() { return eng::kVariables; }\n"
              << "std::span<const cat::CommandDef> defs::builtInCommands() { return eng::kCommands; }\n";
    return std::cout.good() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "ddgen: " << e.what() << "\n";
    return 1;
  }
}
