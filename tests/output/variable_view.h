#pragma once
// Reading a computed variable the way the host sees it: list names, entries, limits.
#include <optional>
#include <string>
#include <vector>

#include "tests/support.h"

namespace view {

inline th::TypeDescriptor& td(const th::Variable& v) { return dynamic_cast<th::TypeDescriptor&>(*v.typeDescriptor); }

// The method names of an action list in host order; nullopt while the list was never set.
inline std::optional<std::vector<std::string>> names(const hm::ReferenceListPtr& list) {
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (auto& r : dynamic_cast<th::ReferenceList&>(*list).refs) out.push_back(r->get_Name());
  return out;
}

inline std::vector<int32_t> entryValues(const th::Variable& v) {
  std::vector<int32_t> out;
  for (auto& [value, e] : td(v).entries) out.push_back(value);
  return out;
}

inline std::string entryText(const th::Variable& v, int32_t value) {
  for (auto& [val, e] : td(v).entries)
    if (val == value) return dynamic_cast<th::EnumEntry&>(*e).description.value_or("");
  return "<no entry>";
}

inline bool writable(const th::Variable& v) { return v.handlingRead == true && v.handlingWrite == true; }
inline bool readOnly(const th::Variable& v) { return v.handlingRead == true && v.handlingWrite == false; }

}  // namespace view
