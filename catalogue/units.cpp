/*
 * Supplies the display texts of the alarm categories and the engineering units of the catalogue's
 * variables. A fixed unit is plain text. The others are selections keyed by a selector variable's
 * value. The measurement and device temperature selections are built once as function-local
 * statics and shared. assigned() nests them inside one selection per assignment selector, which it
 * caches under a mutex.
 */
#include <mutex>
#include <stdexcept>
#include <string>

#include "catalogue/codes.h"

namespace codes {

eng::Entry alarmCategory(int64_t code) {
  using namespace AlarmCategory;
  switch (code) {
    case OutOfSpecification:
      return {OutOfSpecification, "Out of specification (S)|de|Außerhalb der Spezifikation (S)"};
    case MaintenanceRequired:
      return {MaintenanceRequired, "Maintenance required (M)|de|Wartungsbedarf (M)"};
    case Failure:
      return {Failure, "Failure (F)|de|Ausfall (F)"};
  }
  throw std::logic_error("no alarm category " + std::to_string(code));
}

}  // namespace codes

namespace units {

using eng::UnitCase;
using eng::UnitSelection;

const UnitSelection& measurementSelection() {
  static const UnitSelection s{"MS_Unit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {37, "Ohm"}, {36, "mV"}}};
  return s;
}
const UnitSelection& measurementDifferenceSelection() {
  static const UnitSelection s{"MS_Unit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {36, "mV"}, {37, "Ohm"}, {34, "°R"}}};
  return s;
}
const UnitSelection& deviceTemperatureSelection() {
  static const UnitSelection s{"TRJ_DeviceTempUnit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}}};
  return s;
}

eng::Unit measurement() { return eng::selectUnit(&measurementSelection()); }
eng::Unit measurementDifference() { return eng::selectUnit(&measurementDifferenceSelection()); }
eng::Unit deviceTemperature() { return eng::selectUnit(&deviceTemperatureSelection()); }
eng::Unit fixed(const char* text) { return eng::fixedUnit(text); }

eng::Unit rawValue(eng::Text sensorTypeVar) {
  struct Group {
    std::initializer_list<int64_t> codes;
    const char* text;
  };
  static const Group kGroups[] = {
      {{129}, "mV"},
      {{2, 1, 3, 243, 244, 245, 247, 72, 248, 73, 249, 240}, "Ohm"},
      {{251}, ""},
      {{242, 12, 22, 15, 13, 241, 14}, "Ohm"},
      {{131, 132, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143}, "mV"},
  };
  // Counts every code first so the case vector fills without regrowth. The selection is built anew
  // on each call, one case per code in the groups' order.
  size_t n = 0;
  for (auto& g : kGroups) n += g.codes.size();
  std::vector<eng::UnitCase> cases;
  cases.reserve(n);
  for (auto& g : kGroups)
    for (auto c : g.codes) cases.push_back({c, g.text});
  return eng::selectUnit(UnitSelection{sensorTypeVar, std::move(cases)});
}

// The selection of each assignment selector is made once; its cases nest the shared selections.
eng::Unit assigned(eng::Text assignmentVar) {
  static std::mutex lock;
  static std::vector<const UnitSelection*> made;
  std::lock_guard<std::mutex> hold(lock);
  // A selector seen before reuses its selection, found by comparing the selector variable.
  for (auto* s : made)
    if (s->var == assignmentVar) return eng::selectUnit(s);
  const UnitSelection* m = &measurementSelection();
  const UnitSelection* d = &measurementDifferenceSelection();
  const UnitSelection* t = &deviceTemperatureSelection();
  // No case carries a text of its own; each nests a shared selection. Code 4 nests the difference
  // units, code 2 the device temperature units, and the rest the measurement units.
  UnitSelection s{assignmentVar,
                  {{3, "", m}, {7, "", m}, {5, "", m}, {2, "", t}, {4, "", d}, {0, "", m}, {1, "", m}, {6, "", m}}};
  auto unit = eng::selectUnit(std::move(s));
  // The cache keeps the selection the returned unit points at, so a later call with the same
  // selector reuses that same selection.
  made.push_back(unit.selection);
  return unit;
}

}  // namespace units
