// Sensor connection, wire compensation and reference junction of both inputs.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;

namespace {

// Builds one input's list in order: connection type, two-wire compensation, reference junction
// type and fixed reference value. Later conditions refer to the earlier variables by name.
std::vector<VarDef> connection(int sensor) {
  using namespace codes;
  const std::string n = std::to_string(sensor);
  const Text type = "ST_SensorType_" + n;
  // For input 1 this adds a four-wire entry and a reference junction taken from sensor 2.
  const bool first = sensor == 1;
  DeviceVars out;

  // Connection type is writable only for resistance sensor types; it starts with two- and
  // three-wire entries and a first member of 3.
  auto conn = enumerated(
      "ST_SensorConnection_" + n, "Connection type " + n + "|de|Anschlußart " + n,
      "Selection of of the sensor connection mode|de|Auswahl der Anschlussart des Sensors", Contained,
      writableIf(in(type, ResistanceSensorTypes)), 1,
      {3,
       {{SensorConnection::TwoWire, "2- wire|de|2- Leiter"}, {SensorConnection::ThreeWire, "3- wire|de|3- Leiter"}}});
  // Raising upperBound to 4 keeps it in step with the added FourWire entry.
  if (first) {  // only input 1 has the terminals for four wires
    conn.enumeration->upperBound = 4;
    conn.enumeration->entries.push_back({SensorConnection::FourWire, "4- wire|de|4- Leiter"});
  }
  // Both action names come from the variable name; the offline one runs after editing, the online
  // one after writing.
  conn.actions.postEdit = {{"post_edit_" + conn.name + "_offline"}};
  conn.actions.postWrite = {{"post_edit_" + conn.name + "_online"}};
  // The name is copied before conn is moved into the list, so the compensation condition can still
  // refer to it.
  const Text connName = conn.name;
  out.push_back(std::move(conn));

  // Compensation is writable only for a resistance sensor connected two-wire, and is limited to 0
  // to 30 Ohm.
  auto comp =
      floating("ST_WireCompensation_" + n, "2-wire compensation " + n + "|de|2-Leiter Kompensation " + n,
               "Setting of the resistance for the 2-wire RTD compensation.|de|Festlegen des Widerstandswertes "
               "für die Zwei-Leiter-Kompensation bei RTDs.",
               Contained, writableIf(allOf({in(type, ResistanceSensorTypes), eq(connName, SensorConnection::TwoWire)})),
               ".2f", ".2f");
  comp.limits = Limits{fixed(0), fixed(30)};
  comp.unit = units::fixed("Ohm");
  out.push_back(std::move(comp));

  // Reference junction is writable only for thermocouple types; its first member is 3.
  auto rj = enumerated("ST_RjType_" + n, "Reference junction " + n + "|de|Vergleichsstelle " + n,
                       "Selection of reference junction measurement for temperature compensation in thermocouples.|de|"
                       "Auswahl der Vergleichsstellenmessung bei der Temperaturkompensation von Thermoelementen (TC).",
                       Contained, writableIf(in(type, ThermocoupleSensorTypes)), 1,
                       {3,
                        {{RjType::NoCompensation, "No compensation|de|Keine Kompensation"},
                         {RjType::Internal, "Internal measurement|de|Interne Messung"},
                         {RjType::FixedValue, "Fixed Value|de|Vorgabewert"}}});
  // Input 1 gets upperBound 4 and a Sensor2Value entry, which is offered only while input 2 has a
  // sensor fitted.
  if (first) {  // sensor 2 can serve as sensor 1's reference junction
    rj.enumeration->upperBound = 4;
    rj.enumeration->entries.push_back(
        {RjType::Sensor2Value, "Sensor 2 value|de|Wert Sensor 2", ne("ST_SensorType_2", SensorType::NoSensor)});
  }
  // Kept like connName, so the fixed value's condition can name the reference junction variable
  // after it has been moved.
  const Text rjName = rj.name;
  out.push_back(std::move(rj));

  // One range, -50 to 87 °C, in the device-temperature unit.
  auto preset = [](double degC, double degF, double kelvin, double degR) {
    using namespace UnitCode;
    // Chooses the literal that matches the unit in TRJ_DeviceTempUnit_1, e.g. -50 °C becomes -58
    // °F, 223.15 K or 401.67 °R.
    const char* u = "TRJ_DeviceTempUnit_1";
    return chosen(
        {{eq(u, DegC), lit(degC)}, {eq(u, DegF), lit(degF)}, {eq(u, Kelvin), lit(kelvin)}, {eq(u, DegR), lit(degR)}});
  };
  // Fixed reference value is writable only for a thermocouple whose reference junction is set to
  // FixedValue.
  auto fixedRj = floating(
      "ST_FixedRjValue_" + n, "RJ preset value |de|Vergleichstelle Vorgabewert ",
      "Setting of the value for the external temperature compensation|de|Festlegen des fixen Vorgabewerts "
      "für die Temperaturkompensation",
      Contained, writableIf(allOf({in(type, ThermocoupleSensorTypes), eq(rjName, RjType::FixedValue)})), ".2f", ".2f");
  // Upper limit traced the same way: 87 °C is 87 × 1.8 + 32 = 188.6 °F, 87 + 273.15 = 360.15 K and
  // 360.15 × 1.8 = 648.27 °R.
  fixedRj.limits = Limits{preset(-50, -58, 223.15, 401.67), preset(87, 188.6, 360.15, 648.27)};
  fixedRj.unit = units::deviceTemperature();
  out.push_back(std::move(fixedRj));

  return canonical(std::move(out));
}

}  // namespace

// Hands the per-input builder to bothInputs.
std::vector<VarDef> sensorConnectionVariables() { return bothInputs(connection); }

}  // namespace defs
