// Measured values, drag indicators and the device temperature.
#include <string>

#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// The drag indicators declare the widest range; widening leaves it as it is.
const Limits kIndicatorRange{fixed(-1E20), fixed(1E20)};

DeviceVar readOnlyFloat(std::string name, std::string label, std::optional<std::string> help, int32_t classFlag,
                        Unit unit) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.classFlag = classFlag;
  v.access = readOnly();
  v.type = VariableType::Float;
  v.displayFormat = ".2f";
  v.unit = std::move(unit);
  return v;
}

// The maximum indicators keep their own edit format; the minimum ones keep the default.
DeviceVar indicator(std::string name, std::string label, std::string help, Unit unit, bool ownEditFormat) {
  auto v = readOnlyFloat(std::move(name), std::move(label), std::move(help), Dynamic, std::move(unit));
  if (ownEditFormat) v.editFormat = ".2f";
  v.limits = kIndicatorRange;
  return v;
}

DeviceVar resetRequest(std::string name, std::string label, Cond writableWhile) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.classFlag = Contained;
  v.access = writableIf(std::move(writableWhile));
  v.type = VariableType::Enumerated;
  v.size = 1;
  v.enumeration = Enumeration{1, {{0, "No|de|Nein"}, {1, "Yes|de|Ja"}}};
  return v;
}

// Both sensors share everything but the number in the label and the type their raw value follows.
void addSensor(std::vector<VarDef>& out, int sensor) {
  const std::string n = std::to_string(sensor);
  const std::string s = "_" + n;
  out.push_back(canonical(readOnlyFloat(
      "ST_SensorValue" + s, "Sensor " + n + " value|de|Wert Sensor " + n,
      "Indication of s the measured value at the sensor input.|de|Anzeige des aktuellen Messwerts am  Sensoreingang.",
      Dynamic, units::measurement())));
  out.push_back(canonical(readOnlyFloat(
      "ST_SensorRawValue" + s, "Sensor " + n + " raw value|de|Sensor " + n + " Rohwert",
      "Indication of s the non linearized mV/Ohm value.|de|Anzeige des nicht linearisierten mV/Ohm-Werts am "
      "Sensoreingang.",
      Dynamic, units::rawValue("ST_SensorType" + s))));
  out.push_back(
      canonical(indicator("ST_SensorMaxIndicator" + s, "Sensor " + n + " max value|de|Sensor " + n + " Max-Wert",
                          "Indication of s the maximum measured temperature in the past.|de|Maximale in der "
                          "Vergangenheit gemessene Temperatur am Sensoreingang.",
                          units::measurement(), true)));
  out.push_back(
      canonical(indicator("ST_SensorMinIndicator" + s, "Sensor " + n + " min value|de|Sensor " + n + " Min-Wert",
                          "Indication of s the minimum measured temperature in the past.|de|Minimale in der "
                          "Vergangenheit gemessene Temperatur am Sensoreingang.",
                          units::measurement(), false)));
}

}  // namespace

std::vector<VarDef> measuredValueVariables() {
  std::vector<VarDef> v;

  addSensor(v, 1);
  // One request resets the indicators of both inputs. The online mode is compared twice, as the
  // device description has it; the result is the same.
  v.push_back(canonical(resetRequest("ST_ResetMinMaxValues_1", "ST_ResetMinMaxValues",
                                     allOf({eq("ST_InstanceNumber_1", 1), codes::online(), codes::online()}))));
  addSensor(v, 2);

  v.push_back(canonical(resetRequest("TRJ_ResetDevTempMinMax_1", "TRJ_ResetDevTempMinMax", codes::online())));
  v.push_back(canonical(readOnlyFloat("TRJ_DeviceTempValue_1", "Device temperature|de|Gerätetemperatur",
                                      "Indication of the current temperature of the electronics.|de|Anzeige der "
                                      "aktuellen Elektroniktemperatur.",
                                      Dynamic, units::deviceTemperature())));
  v.push_back(canonical(indicator("TRJ_DeviceTempMax_1", "Device temperature max.|de|Gerätetemperatur Max.",
                                  "Indication of the maximum measured electronic temperature in the past.|de|Anzeige "
                                  "der maximalen in der Vergangenheit gemessenen Elektroniktemperatur (Schleppzeiger).",
                                  units::deviceTemperature(), true)));
  v.push_back(canonical(indicator("TRJ_DeviceTempMin_1", "Device temperature min.|de|Gerätetemperatur Min.",
                                  "Indication of the minimum measured electronic temperature in the past.|de|Anzeige "
                                  "der minimalen in der Vergangenheit gemessenen Elektroniktemperatur (Schleppzeiger).",
                                  units::deviceTemperature(), true)));

  DeviceVar unit;
  unit.name = "TRJ_DeviceTempUnit_1";
  unit.label = "TRJ_DeviceTempUnit";
  unit.classFlag = Contained;
  unit.access = writable();
  unit.type = VariableType::Enumerated;
  unit.size = 1;
  // The selector offers exactly the texts its unit rule shows, in the same order.
  unit.enumeration = Enumeration{35, {}};
  for (auto& c : units::deviceTemperatureSelection().cases)
    unit.enumeration->entries.push_back({static_cast<int32_t>(c.code), c.text});
  v.push_back(canonical(unit));

  v.push_back(canonical(readOnlyFloat("TRJ_DeviceTempUpperLimit_1", "DeviceTempUpperLimit", std::nullopt, Contained,
                                      units::deviceTemperature())));
  v.push_back(canonical(readOnlyFloat("TRJ_DeviceTempLowerLimit_1", "DeviceTempLowerLimit", std::nullopt, Contained,
                                      units::deviceTemperature())));
  return v;
}

}  // namespace defs
