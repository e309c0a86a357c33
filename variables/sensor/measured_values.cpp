// Measured values, drag indicators and the device temperature.
#include <string>

#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// The drag indicators declare the widest range; widening leaves it as it is.
const Limits kIndicatorRange{fixed(-1E20), fixed(1E20)};

// The maximum indicators keep their own edit format; the minimum ones keep the default.
DeviceVar indicator(Text name, Text label, Text help, Unit unit, bool ownEditFormat) {
  auto v = floating(std::move(name), std::move(label), std::move(help), Dynamic, readOnly(), ".2f",
                    ownEditFormat ? ".2f" : "");
  v.limits = kIndicatorRange;
  v.unit = std::move(unit);
  return v;
}

// A value shown as the device reports it, in its unit.
DeviceVar shown(Text name, Text label, std::optional<Text> help, int32_t classFlag, Unit unit) {
  auto v = floating(std::move(name), std::move(label), std::move(help), classFlag, readOnly(), ".2f", "");
  v.unit = std::move(unit);
  return v;
}

DeviceVar resetRequest(Text name, Text label, Cond writableWhile) {
  return enumerated(std::move(name), std::move(label), std::nullopt, Contained, writableIf(std::move(writableWhile)), 1,
                    {1, {{0, "No|de|Nein"}, {1, "Yes|de|Ja"}}});
}

// Both sensors share everything but the number in the label and the type their raw value follows.
void addSensor(DeviceVars& out, int sensor) {
  const std::string n = std::to_string(sensor);
  const std::string s = "_" + n;
  out.push_back(shown(
      "ST_SensorValue" + s, "Sensor " + n + " value|de|Wert Sensor " + n,
      "Indication of s the measured value at the sensor input.|de|Anzeige des aktuellen Messwerts am  Sensoreingang.",
      Dynamic, units::measurement()));
  out.push_back(
      shown("ST_SensorRawValue" + s, "Sensor " + n + " raw value|de|Sensor " + n + " Rohwert",
            "Indication of s the non linearized mV/Ohm value.|de|Anzeige des nicht linearisierten mV/Ohm-Werts am "
            "Sensoreingang.",
            Dynamic, units::rawValue("ST_SensorType" + s)));
  out.push_back(indicator("ST_SensorMaxIndicator" + s, "Sensor " + n + " max value|de|Sensor " + n + " Max-Wert",
                          "Indication of s the maximum measured temperature in the past.|de|Maximale in der "
                          "Vergangenheit gemessene Temperatur am Sensoreingang.",
                          units::measurement(), true));
  out.push_back(indicator("ST_SensorMinIndicator" + s, "Sensor " + n + " min value|de|Sensor " + n + " Min-Wert",
                          "Indication of s the minimum measured temperature in the past.|de|Minimale in der "
                          "Vergangenheit gemessene Temperatur am Sensoreingang.",
                          units::measurement(), false));
}

}  // namespace

std::vector<VarDef> measuredValueVariables() {
  DeviceVars v;

  addSensor(v, 1);
  // One request resets the indicators of both inputs. The online mode is compared twice, as the
  // device description has it; the result is the same.
  v.push_back(resetRequest("ST_ResetMinMaxValues_1", "ST_ResetMinMaxValues",
                           allOf({eq("ST_InstanceNumber_1", 1), codes::online(), codes::online()})));
  addSensor(v, 2);

  v.push_back(resetRequest("TRJ_ResetDevTempMinMax_1", "TRJ_ResetDevTempMinMax", codes::online()));
  v.push_back(shown("TRJ_DeviceTempValue_1", "Device temperature|de|Gerätetemperatur",
                    "Indication of the current temperature of the electronics.|de|Anzeige der "
                    "aktuellen Elektroniktemperatur.",
                    Dynamic, units::deviceTemperature()));
  v.push_back(indicator("TRJ_DeviceTempMax_1", "Device temperature max.|de|Gerätetemperatur Max.",
                        "Indication of the maximum measured electronic temperature in the past.|de|Anzeige "
                        "der maximalen in der Vergangenheit gemessenen Elektroniktemperatur (Schleppzeiger).",
                        units::deviceTemperature(), true));
  v.push_back(indicator("TRJ_DeviceTempMin_1", "Device temperature min.|de|Gerätetemperatur Min.",
                        "Indication of the minimum measured electronic temperature in the past.|de|Anzeige "
                        "der minimalen in der Vergangenheit gemessenen Elektroniktemperatur (Schleppzeiger).",
                        units::deviceTemperature(), true));

  v.push_back(enumerated("TRJ_DeviceTempUnit_1", "TRJ_DeviceTempUnit", std::nullopt, Contained, writable(), 1,
                         unitEntries(35, units::deviceTemperatureSelection())));

  v.push_back(
      shown("TRJ_DeviceTempUpperLimit_1", "DeviceTempUpperLimit", std::nullopt, Contained, units::deviceTemperature()));
  v.push_back(
      shown("TRJ_DeviceTempLowerLimit_1", "DeviceTempLowerLimit", std::nullopt, Contained, units::deviceTemperature()));
  return canonical(std::move(v));
}

}  // namespace defs
