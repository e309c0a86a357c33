/*
 * Builds device-specific variable descriptions. deviceVar fills the fields every definition
 * states, and enumerated, enumeratedFrom and floating start from it and set only what their type
 * adds. unitEntries turns a unit selection into enumeration entries, and canonical and bothInputs
 * turn lists of descriptions into laid-out definitions.
 */
#include "catalogue/definitions.h"

namespace eng {

DeviceVar deviceVar(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                    hm::VariableType type, int16_t size) {
  DeviceVar v;
  v.name = name;
  v.label = label;
  v.help = help;
  v.classFlag = classFlag;
  v.access = std::move(access);
  v.type = type;
  v.size = size;
  return v;
}

DeviceVar enumerated(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access, int16_t size,
                     Enumeration entries) {
  auto v = deviceVar(name, label, help, classFlag, std::move(access), hm::VariableType::Enumerated, size);
  v.enumeration = std::move(entries);
  return v;
}

DeviceVar enumeratedFrom(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                         int16_t size, const Enumeration& table) {
  // Only the table's address is stored here; the Enum step later views its upper bound and entries
  // through that address.
  auto v = deviceVar(name, label, help, classFlag, std::move(access), hm::VariableType::Enumerated, size);
  v.viewedEnumeration = &table;
  return v;
}

DeviceVar floating(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                   Text displayFormat, Text editFormat) {
  // A float writes no size.
  auto v = deviceVar(name, label, help, classFlag, std::move(access), hm::VariableType::Float, 0);
  v.displayFormat = displayFormat;
  v.editFormat = editFormat;
  return v;
}

// Entries keep the selection's case order, each code narrowed to int32_t: cases 32 °C and 33 °F
// become entries 32 and 33, in that order.
Enumeration unitEntries(int32_t upperBound, const UnitSelection& selection) {
  Enumeration e{upperBound, {}};
  e.entries.reserve(selection.cases.size());
  for (auto& c : selection.cases) e.entries.push_back({static_cast<int32_t>(c.code), c.text});
  return e;
}

std::vector<VarDef> canonical(std::vector<DeviceVar> vars) {
  std::vector<VarDef> out;
  out.reserve(vars.size());
  for (auto& v : vars) out.push_back(canonical(std::move(v)));
  return out;
}

// Per-input lists of 3 and 4 definitions give 7: input 1's at indices 0 to 2, then input 2's moved
// in behind them.
std::vector<VarDef> bothInputs(std::vector<VarDef> (*perInput)(int sensor)) {
  auto out = perInput(1);
  auto second = perInput(2);
  out.reserve(out.size() + second.size());
  for (auto& d : second) out.push_back(std::move(d));
  return out;
}

}  // namespace eng
