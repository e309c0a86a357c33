// The local display.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;

namespace {

namespace DV = codes::DisplayValue;

// Builds the selector's variable name, e.g. n = 2 gives "DISPLAY_ValSelector2_1"; decimalPlaces
// calls this too, so its writability condition names exactly the variable that valueSelector
// creates.
std::string selectorName(int n) { return "DISPLAY_ValSelector" + std::to_string(n) + "_1"; }

// Selector 1 cannot be switched off; a sensor is offered only while one is fitted.
DeviceVar valueSelector(int n) {
  // The same name is used for the variable itself and for both post-edit action names below.
  const std::string name = selectorName(n);
  const std::string nth = std::to_string(n);
  std::string help =
      "Selection of the measured value that is shown on the local display|de|Auswahl eines auf der "
      "Vor-Ort-Anzeige dargestellten Messwerts.";
  if (n == 1) help += " ";
  // The first member is set to DV::ProcessValue and the entry list starts empty; entries are
  // appended below in the order the selection shows them.
  Enumeration e{DV::ProcessValue, {}};
  // Off is offered only for selectors 2 and 3, so display value 1 always shows some measured
  // value.
  if (n != 1) e.entries.push_back({DV::Off, "Off|de|Aus"});
  e.entries.push_back({DV::ProcessValue, "Process value|de|Prozesswert"});
  // The two sensor entries carry a condition: each is offered only while the matching
  // ST_SensorType_1 or ST_SensorType_2 differs from NoSensor.
  e.entries.push_back({DV::Sensor1, "Sensor 1|de|Sensor 1", ne("ST_SensorType_1", codes::SensorType::NoSensor)});
  e.entries.push_back({DV::Sensor2, "Sensor 2|de|Sensor 2", ne("ST_SensorType_2", codes::SensorType::NoSensor)});
  e.entries.push_back({DV::OutputCurrent, "Output current |de|Ausgangsstrom "});
  e.entries.push_back({DV::PercentOfRange, "Percent of range|de|% Messspanne"});
  e.entries.push_back({DV::DeviceTemperature, "Device temperature|de|Gerätetemperatur"});
  // One-byte enumeration, writable without condition.
  auto v = enumerated(name, "Value " + nth + " display|de|" + nth + ". Anzeigewert", std::move(help), Contained,
                      writable(), 1, std::move(e));
  // Two action names are derived from the variable name, an offline and an online variant, e.g.
  // "post_edit_DISPLAY_ValSelector1_1_offline".
  v.actions.postEdit = std::vector<eng::Text>{"post_edit_" + name + "_offline", "post_edit_" + name + "_online"};
  return v;
}

// The decimal places of a value that is switched off cannot be set.
DeviceVar decimalPlaces(int n) {
  const std::string nth = std::to_string(n);
  // The help carries the number only for n > 1. Value 1 is always writable, because its selector
  // offers no Off; values 2 and 3 become writable only while their selector is not Off. The
  // enumeration's first member is 255, the code of Automatic, and codes 0 to 4 give the number of
  // digits after the point.
  return enumerated(
      "DISPLAY_DecimalPlaces" + nth + "_1", "Decimal places " + nth + "|de|" + nth + ". Nachkommastellen",
      "Selection of the number of decimal places for the display value" + (n == 1 ? "" : " " + nth) +
          ". For the selction 'Auto' the maximum numbers of decimal places possible always appears on the "
          "display.|de|Festlegen der Anzahl an Nachkommastellen für den " +
          nth +
          ". Anzeigewert. Diese Einstellung beeinflusst nicht die Mess- oder Rechengenauigkeit des Geräts.  Bei "
          "der Auswahl 'Auto' wird auf dem Display immer die maximal mögliche Anzahl der Nachkommastellen "
          "angezeigt.",
      Contained, n == 1 ? writable() : writableIf(ne(selectorName(n), DV::Off)), 1,
      {255, {{255, "Automatic|de|Automatisch"}, {0, "x"}, {1, "x.x"}, {2, "x.xx"}, {3, "x.xxx"}, {4, "x.xxxx"}}});
}

}  // namespace

// Collects the interval, the format and three selector/decimal-places pairs, then passes the list
// to canonical.
std::vector<VarDef> displayVariables() {
  DeviceVars v;

  // Unsigned one-byte value in seconds, held to 4 to 20 by the fixed limits.
  auto interval = deviceVar(
      "DISPLAY_AlternatingTime_1", "Display interval|de|Intervall Anzeige",
      "Define the length of time the measured values are displayed if the values alternate on the display. This "
      "type of alternating display only occurs automatically if more than one measured value is defined.|de|"
      "Einstellen der Anzeigedauer von Messwerten auf der Vor-Ort-Anzeige, wenn diese alternierend angezeigt "
      "werden. Ein solcher Wechsel wird nur automatisch erzeugt, wenn mehr Messwerte festgelegt werden.",
      Contained, writable(), VariableType::Unsigned, 1);
  interval.limits = eng::Limits{fixed(4), fixed(20)};
  interval.unit = units::fixed("s");
  v.push_back(std::move(interval));

  v.push_back(enumerated(
      "DISPLAY_Format_1", "Format display|de|Format Anzeige",
      "Selection of how the measured value is shown on the local display. The display format 'Measured value' or "
      "'Measured value + bargraph' can be selected.|de|Auswahl der Messwertdarstellung auf der Vor-Ort-Anzeige. Die "
      "Darstellungformen 'Messwert' oder 'Messwert mit Bargraph' können gewählt werden.",
      Contained, writable(), 1, {1, {{0, "Value only|de|Wert"}, {1, "Value + Bargraph|de|Wert + Bargraph"}}}));

  // Each selector is pushed directly before its own decimal-places variable, so n = 1, 2, 3 give
  // six variables in pairs.
  for (int n = 1; n <= 3; ++n) {
    v.push_back(valueSelector(n));
    v.push_back(decimalPlaces(n));
  }
  return canonical(std::move(v));
}

}  // namespace defs
