#pragma once
// Shared helpers for tests that drive the component through the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "testhost/session.h"

namespace test {

// A host with every item registered, its trace cleared.
struct Loaded : th::Session {
  Loaded() {
    initAll();
    host.clearTrace();
  }
  // Trace lines of one member call, rendered "Iface.member(args)".
  std::vector<std::string> traceOf(const std::string& var) {
    host.clearTrace();
    computeVar(var);
    return host.traceLines();
  }
};

inline std::vector<std::string> filter(const std::vector<std::string>& lines, const std::string& needle) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  return out;
}

inline std::string json(const th::Variable& v) {
  th::Json j;
  th::writeVariable(j, v);
  return j.text();
}

// ---- reading back what a procedure wrote into a host variable ----
inline th::TypeDescriptor& td(const th::Variable& v) {
  auto* d = dynamic_cast<th::TypeDescriptor*>(v.typeDescriptor.get());
  if (!d) throw std::runtime_error("no type descriptor");
  return *d;
}
// Entry values in the order first stored.
inline std::vector<int32_t> offered(const th::Variable& v) {
  std::vector<int32_t> out;
  for (auto& [value, e] : td(v).entries) out.push_back(value);
  return out;
}
struct Entry {
  int32_t value;
  std::string description, help;
  bool operator==(const Entry&) const = default;
};
inline std::vector<Entry> entries(const th::Variable& v) {
  std::vector<Entry> out;
  for (auto& [value, e] : td(v).entries) {
    auto& en = dynamic_cast<th::EnumEntry&>(*e);
    out.push_back({value, en.description.value_or("<none>"), en.help.value_or("<none>")});
  }
  return out;
}
inline std::string entryText(const th::Variable& v, int32_t value) {
  for (auto& e : entries(v))
    if (e.value == value) return e.description;
  return "<not offered>";
}
// Method names of an action list in the host's run order; nullopt while the list was never set.
inline std::optional<std::vector<std::string>> methods(const hm::ReferenceListPtr& list) {
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (auto& r : dynamic_cast<th::ReferenceList&>(*list).refs) out.push_back(dynamic_cast<th::ItemRef&>(*r).name);
  return out;
}
inline bool writable(const th::Variable& v) {
  return v.handlingRead.value_or(false) && v.handlingWrite.value_or(false);
}
inline bool readOnly(const th::Variable& v) {
  return v.handlingRead.value_or(false) && !v.handlingWrite.value_or(true);
}
// The class flags left set.
inline std::vector<int32_t> classFlags(const th::Variable& v) {
  std::vector<int32_t> out;
  for (auto& [flag, on] : v.flags->flags)
    if (on) out.push_back(flag);
  return out;
}
// How often a procedure read a variable's value.
inline size_t reads(const std::vector<std::string>& trace, const std::string& var) {
  return filter(trace, "IDDKernel.GetVariable(IDDItemRef(" + var + ",0))").size();
}

// Runs ddhost with arguments; answers stdout and sets the exit code.
std::string ddhost(const std::string& args, int* exitCode = nullptr);

}  // namespace test
