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

UnitSelection measurementSelection() {
  return {"MS_Unit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}, {37, "Ohm"}, {36, "mV"}}};
}
UnitSelection measurementDifferenceSelection() {
  return {"MS_Unit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {36, "mV"}, {37, "Ohm"}, {34, "°R"}}};
}
UnitSelection deviceTemperatureSelection() {
  return {"TRJ_DeviceTempUnit_1", {{32, "°C"}, {33, "°F"}, {35, "K"}, {34, "°R"}}};
}

eng::Unit measurement() { return eng::selectUnit(measurementSelection()); }
eng::Unit measurementDifference() { return eng::selectUnit(measurementDifferenceSelection()); }
eng::Unit deviceTemperature() { return eng::selectUnit(deviceTemperatureSelection()); }
eng::Unit fixed(const char* text) { return eng::fixedUnit(text); }

eng::Unit rawValue(const std::string& sensorTypeVar) {
  UnitSelection s{sensorTypeVar, {}};
  auto add = [&](std::initializer_list<int64_t> codes, const char* text) {
    for (auto c : codes) s.cases.push_back({c, text});
  };
  add({129}, "mV");
  add({2, 1, 3, 243, 244, 245, 247, 72, 248, 73, 249, 240}, "Ohm");
  add({251}, "");
  add({242, 12, 22, 15, 13, 241, 14}, "Ohm");
  add({131, 132, 133, 134, 136, 137, 142, 138, 139, 140, 141, 143}, "mV");
  return eng::selectUnit(std::move(s));
}

eng::Unit assigned(const std::string& assignmentVar) {
  auto m = std::make_shared<const UnitSelection>(measurementSelection());
  auto d = std::make_shared<const UnitSelection>(measurementDifferenceSelection());
  auto t = std::make_shared<const UnitSelection>(deviceTemperatureSelection());
  UnitSelection s{assignmentVar, {}};
  for (auto [code, nested] : std::initializer_list<std::pair<int64_t, std::shared_ptr<const UnitSelection>>>{
           {3, m}, {7, m}, {5, m}, {2, t}, {4, d}, {0, m}, {1, m}, {6, m}})
    s.cases.push_back({code, "", nested});
  return eng::selectUnit(std::move(s));
}

}  // namespace units
