#pragma once
// Reading back what an attribute procedure wrote into the stand-in host's variable.
#include <string>
#include <vector>

#include "tests/support.h"

namespace probe {

inline th::TypeDescriptor& type(const th::Variable& v) {
  auto* td = dynamic_cast<th::TypeDescriptor*>(v.typeDescriptor.get());
  if (!td) throw std::runtime_error("no type descriptor");
  return *td;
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

struct Entry {
  int32_t value;
  std::string description, help;
  bool operator==(const Entry&) const = default;
};
inline std::vector<Entry> entries(const th::Variable& v) {
  std::vector<Entry> out;
  for (auto& [value, e] : type(v).entries) {
    auto& en = dynamic_cast<th::EnumEntry&>(*e);
    out.push_back({value, en.description.value_or("<none>"), en.help.value_or("<none>")});
  }
  return out;
}
inline std::vector<int32_t> values(const th::Variable& v) {
  std::vector<int32_t> out;
  for (auto& e : entries(v)) out.push_back(e.value);
  return out;
}

// Method names of an action list in the host's run order; nullopt when the list was never set.
inline std::optional<std::vector<std::string>> methods(const hm::ReferenceListPtr& list) {
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (auto& r : dynamic_cast<th::ReferenceList&>(*list).refs) out.push_back(dynamic_cast<th::ItemRef&>(*r).name);
  return out;
}

// How often a procedure read a variable's value.
inline size_t reads(const std::vector<std::string>& trace, const std::string& var) {
  return test::filter(trace, "IDDKernel.GetVariable(IDDItemRef(" + var + ",0))").size();
}

}  // namespace probe
