// The measurement unit and the measurement settings: mains filter, sensor-switch set point,
// drift and corrosion monitoring.
#include <string>

#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Local;

namespace {

DeviceVar setting(std::string name, std::string label, std::string help, Access access) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.classFlag = Contained;
  v.access = std::move(access);
  return v;
}

DeviceVar selector(std::string name, std::string label, std::string help, Access access, Enumeration e) {
  auto v = setting(std::move(name), std::move(label), std::move(help), std::move(access));
  v.type = VariableType::Enumerated;
  v.size = 1;
  v.enumeration = std::move(e);
  return v;
}

DeviceVar setPoint(std::string name, std::string label, std::string help, Access access, Limits limits, Unit unit) {
  auto v = setting(std::move(name), std::move(label), std::move(help), std::move(access));
  v.type = VariableType::Float;
  v.displayFormat = ".2f";
  v.editFormat = ".2f";
  v.limits = std::move(limits);
  v.unit = std::move(unit);
  return v;
}

// Working copies of the device-variable-6 limits that the methods keep; nothing of the device.
DeviceVar workingValue(std::string name, std::string label) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.classFlag = Local;
  v.access = readOnly();
  v.type = VariableType::Float;
  v.displayFormat = ".2f";
  return v;
}

Cond bothSensorsPresent() {
  return allOf(
      {ne("ST_SensorType_1", codes::SensorType::NoSensor), ne("ST_SensorType_2", codes::SensorType::NoSensor)});
}
Cond driftMonitored() { return ne("MS_DriftMode_1", codes::DriftMode::Off); }

// The drift set point is a difference: the same span in °C, K, mV and Ohm, times 1.8 in °F
// and °R. The units are tested in the order of the difference quantities.
struct DriftSpan {
  int64_t unit;
  double lower, upper;
};
Limits driftLimits() {
  using namespace codes::UnitCode;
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
  return anyOf({anyOf({allOf({in("ST_SensorType_1", codes::ResistanceSensorTypes),
                              eq("ST_SensorConnection_1", codes::SensorConnection::FourWire)}),
                       in("ST_SensorType_1", codes::ThermocoupleSensorTypes)}),
                in("ST_SensorType_2", codes::ThermocoupleSensorTypes)});
}

}  // namespace

std::vector<VarDef> measurementSettingVariables() {
  using namespace codes::AlarmCategory;
  std::vector<VarDef> v;

  // The selector offers exactly the texts its unit rule shows, in the same order.
  Enumeration unitCodes{37, {}};
  for (auto& c : units::measurementSelection().cases)
    unitCodes.entries.push_back({static_cast<int32_t>(c.code), c.text});
  auto unit = selector("MS_Unit_1", "Unit|de|Einheit",
                       "Selection of the unit for all measured values.|de|Auswahl der Maßeinheit für alle Messwerte.",
                       writable(), std::move(unitCodes));
  // Offline the unit change comes in four pieces, run first to last.
  unit.actions.preEdit = {{"pre_edit_MS_Unit_1_offline", "pre_edit_MS_Unit_1_online"}};
  unit.actions.postEdit = {{"post_edit_MS_Unit_1_offline", "post_edit_MS_Unit_1_2_offline",
                            "post_edit_MS_Unit_1_3_offline", "post_edit_MS_Unit_1_4_offline"}};
  unit.actions.postWrite = {{"post_edit_MS_Unit_1_online"}};
  v.push_back(canonical(unit));

  v.push_back(canonical(
      selector("MS_MainsFilter_1", "Mains filter|de|Netzfrequenzfilter",
               "Selection of the mains filter for the A/D converter.|de|Auswahl des Netzfilters für A/D-Wandlung.",
               writable(), {1, {{0, "50 Hz"}, {1, "60 Hz"}}})));

  v.push_back(
      canonical(setPoint("MS_ThresholdValue_1", "Sensor switch set point|de|Sensorumschaltung Grenzwert",
                         "Define the threshold value for sensor switching.|de|Einstellen des Schwellwertes zur "
                         "Sensorumschaltung.",
                         writableIf(bothSensorsPresent()),
                         {fromVar("DV_Var6_LowerLimit_1"), fromVar("DV_Var6_UpperLimit_1")}, units::measurement())));

  v.push_back(canonical(selector(
      "MS_DriftMode_1", "Drift/difference mode|de|Drift/Differenzüberwachung",
      "Selection of wether the device reacts to an over- or undercut of the drift/difference Setting of point.|de|"
      "Auswahl, ob das Gerät auf eine Über- oder Unterschreitung  des Drift-/Differenzgrenzwerts reagiert.",
      writableIf(bothSensorsPresent()),
      {12,
       {{codes::DriftMode::Off, "Off|de|Aus"},
        {codes::DriftMode::OutBand, "Out band (drift)|de|Überschreitung (Drift)"},
        {codes::DriftMode::InBand, "In band|de|Unterschreitung"}}})));

  v.push_back(canonical(selector(
      "MS_DriftAlarmCategory_1", "Drift/difference alarm category|de|Drift/Differenz Alarm Kategorie",
      "Selection of the category (status signal) how the device reacts if a drift/difference is detected.|de|"
      "Auswahl der Kategorie (Statussignal), wie das Gerät bei  Drift-/Differenzerkennung zwischen Sensor 1 und "
      "Sensor 2, reagiert.",
      writableIf(driftMonitored()),
      {8,
       {codes::alarmCategory(OutOfSpecification), codes::alarmCategory(MaintenanceRequired),
        codes::alarmCategory(Failure)}})));

  v.push_back(canonical(setPoint(
      "MS_DriftValue_1", "Drift/difference set point|de|Drift/Differenzgrenzwert",
      "Define the max. permitted measured value deviation between sensor 1 and sensor 2.|de|Einstellen der max. "
      "zulässigen Messwertabweichung zwischen Sensor 1 und Sensor 2, die zu einer Drift-/Differenzerkennung führt.",
      writableIf(driftMonitored()), driftLimits(), units::measurementDifference())));

  v.push_back(canonical(selector(
      "MS_CorrosionDetection_1", "Corrosion detection|de|Korrosionserkennung",
      "Selection of the category (status signal) how the device reacts if a corrosion is detected on the sensor "
      "wires.|de|Auswahl der Kategorie (Statussignal), die bei Korrosionserkennung der Sensoranschlussleitungen, "
      "angezeigt wird.",
      writableIf(corrosionDetectable()),
      {4, {codes::alarmCategory(MaintenanceRequired), codes::alarmCategory(Failure)}})));

  v.push_back(canonical(workingValue("MS_EDDOnlyThresholdMaxValue_1", "EDDOnlyThresholdMaxValue")));
  v.push_back(canonical(workingValue("MS_EDDOnlyThresholdMinValue_1", "EDDOnlyThresholdMinValue")));
  return v;
}

}  // namespace defs
