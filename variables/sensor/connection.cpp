// Sensor connection, wire compensation and reference junction of both inputs.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;

namespace {

std::vector<VarDef> connection(int sensor) {
  using namespace codes;
  const std::string n = std::to_string(sensor);
  const std::string type = "ST_SensorType_" + n;
  const bool first = sensor == 1;
  std::vector<VarDef> out;

  DeviceVar conn;
  conn.name = "ST_SensorConnection_" + n;
  conn.label = "Connection type " + n + "|de|Anschlußart " + n;
  conn.help = "Selection of of the sensor connection mode|de|Auswahl der Anschlussart des Sensors";
  conn.access = writableIf(in(type, ResistanceSensorTypes));
  conn.type = VariableType::Enumerated;
  conn.size = 1;
  conn.enumeration = Enumeration{
      3, {{SensorConnection::TwoWire, "2- wire|de|2- Leiter"}, {SensorConnection::ThreeWire, "3- wire|de|3- Leiter"}}};
  if (first) {  // only input 1 has the terminals for four wires
    conn.enumeration->upperBound = 4;
    conn.enumeration->entries.push_back({SensorConnection::FourWire, "4- wire|de|4- Leiter"});
  }
  conn.actions.postEdit = {{"post_edit_" + conn.name + "_offline"}};
  conn.actions.postWrite = {{"post_edit_" + conn.name + "_online"}};
  out.push_back(canonical(conn));

  DeviceVar comp;
  comp.name = "ST_WireCompensation_" + n;
  comp.label = "2-wire compensation " + n + "|de|2-Leiter Kompensation " + n;
  comp.help =
      "Setting of the resistance for the 2-wire RTD compensation.|de|Festlegen des Widerstandswertes für die "
      "Zwei-Leiter-Kompensation bei RTDs.";
  comp.access = writableIf(allOf({in(type, ResistanceSensorTypes), eq(conn.name, SensorConnection::TwoWire)}));
  comp.type = VariableType::Float;
  comp.displayFormat = comp.editFormat = ".2f";
  comp.limits = Limits{fixed(0), fixed(30)};
  comp.unit = units::fixed("Ohm");
  out.push_back(canonical(comp));

  DeviceVar rj;
  rj.name = "ST_RjType_" + n;
  rj.label = "Reference junction " + n + "|de|Vergleichsstelle " + n;
  rj.help =
      "Selection of reference junction measurement for temperature compensation in thermocouples.|de|Auswahl der "
      "Vergleichsstellenmessung bei der Temperaturkompensation von Thermoelementen (TC).";
  rj.access = writableIf(in(type, ThermocoupleSensorTypes));
  rj.type = VariableType::Enumerated;
  rj.size = 1;
  rj.enumeration = Enumeration{3,
                               {{RjType::NoCompensation, "No compensation|de|Keine Kompensation"},
                                {RjType::Internal, "Internal measurement|de|Interne Messung"},
                                {RjType::FixedValue, "Fixed Value|de|Vorgabewert"}}};
  if (first) {  // sensor 2 can serve as sensor 1's reference junction
    rj.enumeration->upperBound = 4;
    rj.enumeration->entries.push_back(
        {RjType::Sensor2Value, "Sensor 2 value|de|Wert Sensor 2", ne("ST_SensorType_2", SensorType::NoSensor)});
  }
  out.push_back(canonical(rj));

  // One range, -50 to 87 °C, in the device-temperature unit.
  auto preset = [](double degC, double degF, double kelvin, double degR) {
    using namespace UnitCode;
    const char* u = "TRJ_DeviceTempUnit_1";
    return chosen(
        {{eq(u, DegC), lit(degC)}, {eq(u, DegF), lit(degF)}, {eq(u, Kelvin), lit(kelvin)}, {eq(u, DegR), lit(degR)}});
  };
  DeviceVar fixedRj;
  fixedRj.name = "ST_FixedRjValue_" + n;
  fixedRj.label = "RJ preset value |de|Vergleichstelle Vorgabewert ";
  fixedRj.help =
      "Setting of the value for the external temperature compensation|de|Festlegen des fixen Vorgabewerts für die "
      "Temperaturkompensation";
  fixedRj.access = writableIf(allOf({in(type, ThermocoupleSensorTypes), eq(rj.name, RjType::FixedValue)}));
  fixedRj.type = VariableType::Float;
  fixedRj.displayFormat = fixedRj.editFormat = ".2f";
  fixedRj.limits = Limits{preset(-50, -58, 223.15, 401.67), preset(87, 188.6, 360.15, 648.27)};
  fixedRj.unit = units::deviceTemperature();
  out.push_back(canonical(fixedRj));

  return out;
}

}  // namespace

std::vector<VarDef> sensorConnectionVariables() {
  auto v = connection(1);
  for (auto& d : connection(2)) v.push_back(std::move(d));
  return v;
}

}  // namespace defs
