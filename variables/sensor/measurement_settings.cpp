// The measurement unit and the measurement settings: mains filter, sensor-switch set point,
// drift and corrosion monitoring.
#include <string>

#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;
using hm::VariableClass::Local;

namespace {

// Sets whether the sensor-switch set point and the drift mode are writable. Both inputs need a
// sensor type other than NoSensor.
Cond bothSensorsPresent() {
  return allOf(
      {ne("ST_SensorType_1", codes::SensorType::NoSensor), ne("ST_SensorType_2", codes::SensorType::NoSensor)});
}
// Sets whether the drift alarm category and the drift set point are writable; the drift mode must
// not be Off.
Cond driftMonitored() { return ne("MS_DriftMode_1", codes::DriftMode::Off); }

// The drift set point is a difference: the same span in °C, K, mV and Ohm, times 1.8 in °F
// and °R. The units are tested in the order of the difference quantities.
struct DriftSpan {
  // A unit code compared against MS_Unit_1.
  int64_t unit;
  // The bounds of the set point when that unit is selected.
  double lower, upper;
};
// Each span adds one case to both lists, each case a unit test paired with a constant. The lower
// and upper bounds therefore test the units in the same order as the array.
Limits driftLimits() {
  using namespace codes::UnitCode;
  // For °F, 1 * 1.8 = 1.8 and 999 * 1.8 = 1798.2.
  const DriftSpan spans[] = {{DegC, 1, 999},      {DegF, 1.8, 1798.2}, {Kelvin, 1, 999},
                             {Millivolt, 1, 999}, {Ohm, 1, 999},       {DegR, 1.8, 1798.2}};
  std::vector<std::pair<Cond, Num>> lower, upper;
  for (auto& s : spans) {
    lower.push_back({eq("MS_Unit_1", s.unit), lit(s.lower)});
    upper.push_back({eq("MS_Unit_1", s.unit), lit(s.upper)});
  }
  return {chosen(std::move(lower)), chosen(std::move(upper))};
}

// A 4-wire resistance sensor on input 1, or a thermocouple on either input.
Cond corrosionDetectable() {
  // Nested anyOf/allOf: a resistance type together with four-wire on input 1, or a thermocouple on
  // input 1, or a thermocouple on input 2. A four-wire resistance sensor on input 2 does not
  // qualify.
  return anyOf({anyOf({allOf({in("ST_SensorType_1", codes::ResistanceSensorTypes),
                              eq("ST_SensorConnection_1", codes::SensorConnection::FourWire)}),
                       in("ST_SensorType_1", codes::ThermocoupleSensorTypes)}),
                in("ST_SensorType_2", codes::ThermocoupleSensorTypes)});
}

}  // namespace

std::vector<VarDef> measurementSettingVariables() {
  using namespace codes::AlarmCategory;
  DeviceVars v;

  // Selections come from the measurement unit list, with 37 as the enumeration's first argument.
  auto unit = enumerated("MS_Unit_1", "Unit|de|Einheit",
                         "Selection of the unit for all measured values.|de|Auswahl der Maßeinheit für alle Messwerte.",
                         Contained, writable(), 1, unitEntries(37, units::measurementSelection()));
  // Offline the unit change comes in four pieces, run first to last.
  unit.actions.preEdit = {{"pre_edit_MS_Unit_1_offline", "pre_edit_MS_Unit_1_online"}};
  // After writing, only the online step runs, and it is listed under a post_edit name.
  unit.actions.postEdit = {{"post_edit_MS_Unit_1_offline", "post_edit_MS_Unit_1_2_offline",
                            "post_edit_MS_Unit_1_3_offline", "post_edit_MS_Unit_1_4_offline"}};
  unit.actions.postWrite = {{"post_edit_MS_Unit_1_online"}};
  v.push_back(std::move(unit));

  v.push_back(
      enumerated("MS_MainsFilter_1", "Mains filter|de|Netzfrequenzfilter",
                 "Selection of the mains filter for the A/D converter.|de|Auswahl des Netzfilters für A/D-Wandlung.",
                 Contained, writable(), 1, {1, {{0, "50 Hz"}, {1, "60 Hz"}}}));

  // Writable only while both inputs have a sensor.
  auto threshold = floating("MS_ThresholdValue_1", "Sensor switch set point|de|Sensorumschaltung Grenzwert",
                            "Define the threshold value for sensor switching.|de|Einstellen des Schwellwertes zur "
                            "Sensorumschaltung.",
                            Contained, writableIf(bothSensorsPresent()), ".2f", ".2f");
  // The limits are read from the device-variable-6 limit variables, so the set point follows them.
  threshold.limits = Limits{fromVar("DV_Var6_LowerLimit_1"), fromVar("DV_Var6_UpperLimit_1")};
  threshold.unit = units::measurement();
  v.push_back(std::move(threshold));

  // The first argument is 12, and the three entries use the drift mode codes.
  v.push_back(enumerated(
      "MS_DriftMode_1", "Drift/difference mode|de|Drift/Differenzüberwachung",
      "Selection of wether the device reacts to an over- or undercut of the drift/difference Setting of point.|de|"
      "Auswahl, ob das Gerät auf eine Über- oder Unterschreitung  des Drift-/Differenzgrenzwerts reagiert.",
      Contained, writableIf(bothSensorsPresent()), 1,
      {12,
       {{codes::DriftMode::Off, "Off|de|Aus"},
        {codes::DriftMode::OutBand, "Out band (drift)|de|Überschreitung (Drift)"},
        {codes::DriftMode::InBand, "In band|de|Unterschreitung"}}}));

  // Offers three categories and no Off entry.
  v.push_back(enumerated(
      "MS_DriftAlarmCategory_1", "Drift/difference alarm category|de|Drift/Differenz Alarm Kategorie",
      "Selection of the category (status signal) how the device reacts if a drift/difference is detected.|de|"
      "Auswahl der Kategorie (Statussignal), wie das Gerät bei  Drift-/Differenzerkennung zwischen Sensor 1 und "
      "Sensor 2, reagiert.",
      Contained, writableIf(driftMonitored()), 1,
      {8,
       {codes::alarmCategory(OutOfSpecification), codes::alarmCategory(MaintenanceRequired),
        codes::alarmCategory(Failure)}}));

  auto drift = floating(
      "MS_DriftValue_1", "Drift/difference set point|de|Drift/Differenzgrenzwert",
      "Define the max. permitted measured value deviation between sensor 1 and sensor 2.|de|Einstellen der max. "
      "zulässigen Messwertabweichung zwischen Sensor 1 und Sensor 2, die zu einer Drift-/Differenzerkennung führt.",
      Contained, writableIf(driftMonitored()), ".2f", ".2f");
  // The bounds depend on the selected unit, as driftLimits builds them.
  drift.limits = driftLimits();
  drift.unit = units::measurementDifference();
  v.push_back(std::move(drift));

  // Offers two categories, and is writable only when corrosionDetectable holds.
  v.push_back(enumerated(
      "MS_CorrosionDetection_1", "Corrosion detection|de|Korrosionserkennung",
      "Selection of the category (status signal) how the device reacts if a corrosion is detected on the sensor "
      "wires.|de|Auswahl der Kategorie (Statussignal), die bei Korrosionserkennung der Sensoranschlussleitungen, "
      "angezeigt wird.",
      Contained, writableIf(corrosionDetectable()), 1,
      {4, {codes::alarmCategory(MaintenanceRequired), codes::alarmCategory(Failure)}}));

  // Working copies of the device-variable-6 limits that the methods keep; nothing of the device.
  v.push_back(floating("MS_EDDOnlyThresholdMaxValue_1", "EDDOnlyThresholdMaxValue", std::nullopt, Local, readOnly(),
                       ".2f", ""));
  // Local and read-only, with no help text; the display format only.
  v.push_back(floating("MS_EDDOnlyThresholdMinValue_1", "EDDOnlyThresholdMinValue", std::nullopt, Local, readOnly(),
                       ".2f", ""));
  return canonical(std::move(v));
}

}  // namespace defs
