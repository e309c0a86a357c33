// Diagnostic settings and the counters the device keeps: configuration changes, operating time,
// calibration countdown and pending messages.
#include <string>

#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// Counted by the device, shown only.
DeviceVar counter(Text name, Text label, Text help, int16_t size, std::optional<Unit> unit = std::nullopt) {
  // Read-only, Dynamic and Unsigned of the given size. When no unit is passed, the unit stays
  // empty, as it does for the configuration counter and the diagnostics count.
  auto v =
      deviceVar(std::move(name), std::move(label), std::move(help), Dynamic, readOnly(), VariableType::Unsigned, size);
  v.unit = std::move(unit);
  return v;
}

// Set by the user, from 0 up to a maximum.
DeviceVar number(Text name, Text label, Text help, int16_t size, double max, Unit unit) {
  // Writable, Contained and Unsigned. The lower limit is fixed at 0 and the upper at max, with no
  // other check. For example, the alarm delay allows 0 to 5 s.
  auto v = deviceVar(std::move(name), std::move(label), std::move(help), Contained, writable(), VariableType::Unsigned,
                     size);
  v.limits = Limits{fixed(0), fixed(max)};
  v.unit = std::move(unit);
  return v;
}

}  // namespace

// Nine variables, pushed in display order, are then handed to canonical.
std::vector<VarDef> diagnosticSettingVariables() {
  using namespace codes::AlarmCategory;
  DeviceVars v;

  // A two-size counter with no unit.
  v.push_back(counter("DS_StaticRevision_1", "Configuration counter|de|Konfigurationszähler",
                      "Indication of  the meter reading for changes of device parametres.|de|Anzeige des "
                      "Zählerstandes für Änderungen von Geräteparametern.",
                      2));
  // Off is this setting's own entry, outside the alarm categories.
  v.push_back(enumerated(
      "DS_DeviceTempAlarm_1", "Device temperature alarm|de|Gerätetemperatur Alarm",
      "Selection of the category (status signal) how the device reacts if the electronic temperature is out of "
      "specified range.|de|Auswahl der Kategorie (Statussignal), wie das Gerät bei Über-/ Unterschreitung der "
      "Elektroniktemperatur des Transmitters < -40 °C (-40 °F) oder > +85 °C (+185 °F) reagiert.",
      Contained, writable(), 1,
      {8, {{0, "Off|de|Aus"}, codes::alarmCategory(OutOfSpecification), codes::alarmCategory(Failure)}}));
  // One size wide, with a fixed limit of 0 to 5 s.
  v.push_back(number("DS_AlarmDelay_1", "Alarm delay|de|Alarmverzögerung",
                     "Setting of the delay time in which a diagnosis signal is suppressed before this is at "
                     "the output.|de|Einstellen der Verzögerungzeit, um die ein Diagnosesignal unterdrückt "
                     "wird, bevor diese ausgegeben wird.",
                     1, 5, units::fixed("s")));
  // At size 4, the widest counter in this list, counting in hours.
  v.push_back(counter("DS_OperatingTime_1", "Operating time|de|Betriebszeit",
                      "Indicate the period of time the device has been in operation up to now.|de|Anzeige "
                      "der Zeitdauer, die das Gerät bis zum jetzigen Zeitpunkt in Betrieb ist.",
                      4, units::fixed("h")));
  // 2 is not offered.
  v.push_back(enumerated(
      "DS_CalibCounterCntrl_1", "Calibration counter start|de|Kalibrierzähler Start",
      "Selection of the mode of the calibration counter.|de|Auswahl, um den Kalibrierzähler zu steuern.", Contained,
      writable(), 1, {3, {{0, "Off|de|Aus"}, {1, "On|de|An"}, {3, "Reset + Run|de|Zurücksetzen + Starten"}}}));
  // Allows 0 to 365 days. The countdown that follows is read in the same unit, days.
  v.push_back(number("DS_CalibCounterInit_1", "Calibration counter start value|de|Kalibrierzähler Startwert",
                     "Setting of the start value of the calibration counter.|de|Einstellen des Startwertes "
                     "für den Kalibrierzähler.",
                     2, 365, units::fixed("d")));
  // Read-only; the device lowers it from the start value set above.
  v.push_back(counter("DS_CalibCounter_1", "Calibration countdown|de|Countdown Kalibrierung",
                      "Indication of the remaining time up to the next calibration.|de|Anzeige der "
                      "verbleibenden Zeit bis zur nächsten Kalibrierung.",
                      2, units::fixed("d")));
  // Offers only two alarm categories and no Off entry. The first argument is 4.
  v.push_back(enumerated(
      "DS_CalibCounterAlarm_1", "Calibration alarm category|de|Kalibrierzähler Alarm Kategorie",
      "Selection of the category (status signal) how the device reacts if the calibration counter expires.|de|"
      "Auswahl der Kategorie (Statussignal), wie das Gerät beim Ablauf des eingestellten Kalibriercountdowns "
      "reagiert.",
      Contained, writable(), 1, {4, {codes::alarmCategory(MaintenanceRequired), codes::alarmCategory(Failure)}}));
  // One size wide, with no unit.
  v.push_back(counter("DS_ActualDiagCount_1", "Actual diagnostics  count|de|Anzahl aktueller Diagnosemeldungen ",
                      "Indication of the number of status messages currently pending in the device.|de|"
                      "Anzeige der Anzahl der aktuell im Gerät anliegenden Diagnosemeldungen.",
                      1));
  return canonical(std::move(v));
}

}  // namespace defs
