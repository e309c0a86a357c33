// Linearization coefficients and sensor identification of both inputs.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;

namespace {

// Describes one coefficient variable without its input suffix; coefficient appends the input
// number and uses r0 to choose format, limits and unit.
struct Coefficient {
  const char* name;
  const char* label;
  const char* help;
  // Only the entries marked r0 get the ".3f" format, the 40 to 1050 limits and the Ohm unit; the
  // others use ".5e" and ±1E20.
  bool r0;  // the base resistance: three decimals, 40 to 1050 Ohm
};

// Callendar/van Dusen table: A, B, C and R0; only R0 is flagged r0, and these labels carry no
// German part.
const std::vector<Coefficient> kCallendarVanDusen = {
    {"ST_CalVandusenA_", "Call./v. Dusen coeff. A",
     "Setting of the Callendar/van Dusen coefficient A for the linearization based on the Callendar-Van Dusen "
     "method.|de|Einstellen des Koeffizienten A für die Sensorlinearisierung nach der Callendar/Van Dusen Methode.",
     false},
    {"ST_CalVandusenB_", "Call./v. Dusen coeff. B",
     "Setting of the Callendar/van Dusen coefficient B for the linearization based on the Callendar-Van Dusen "
     "method.|de|Einstellen des Koeffizienten B für die Sensorlinearisierung nach der Callendar/Van Dusen Methode.",
     false},
    {"ST_CalVandusenC_", "Call./v. Dusen coeff. C",
     "Setting of the Callendar/van Dusen coefficient C for the linearization based on the Callendar-Van Dusen "
     "method.|de|Einstellen des Koeffizienten C für die Sensorlinearisierung nach der Callendar/Van Dusen Methode.",
     false},
    {"ST_CalVandusenR0_", "Call./v. Dusen coeff. R0",
     "Setting of the R0 value for the linearization based on the Callendar-Van Dusen method.|de|Einstellen des "
     "R0-Werts für die Linearisierung mit dem Callendar/Van Dusen Polynom.",
     true},
};

// Polynomial table for copper/nickel sensors: A, B and R0, again with only R0 flagged.
const std::vector<Coefficient> kPolynomial = {
    {"ST_PolyNickelCopperA_", "Polynomial coeff. A|de|Polynom Koeff. A",
     "Setting of the Polynomial coefficient A for Sensor linearization of copper/nickel resistance thermometers "
     "(RTD).|de|Einstellen des Koeffizienten A für die Sensorlinearisierung von Kupfer-/Nickelwiderstandsthermometer.",
     false},
    {"ST_PolyNickelCopperB_", "Polynomial coeff. B|de|Polynom Koeff. B",
     "Setting of the Polynomial coefficient B for Sensor linearization of copper/nickel resistance thermometers "
     "(RTD).|de|Einstellen des Koeffizienten B für die Sensorlinearisierung von Kupfer-/Nickelwiderstandsthermometer.",
     false},
    {"ST_PolyNickelCopperR0_", "Polynomial coeff. R0|de|Polynom Koeff. R0",
     "Setting of the R0 value for Sensor linearization of copper/nickel resistance thermometers (RTD).|de|Einstellen "
     "des R0-Werts für die Linearisierung von Nickel/Kupfer Sensoren.",
     true},
};

// Appends the input number to the stem, e.g. "ST_CalVandusenA_" with "2" gives
// "ST_CalVandusenA_2". The chosen format is passed for both format arguments, and the variable
// becomes writable only under writableWhen.
DeviceVar coefficient(const Coefficient& c, const std::string& n, Cond writableWhen) {
  const char* format = c.r0 ? ".3f" : ".5e";
  auto v = floating(c.name + n, c.label, c.help, Contained, writableIf(std::move(writableWhen)), format, format);
  if (c.r0) {
    v.limits = Limits{fixed(40), fixed(1050)};
    v.unit = units::fixed("Ohm");
  } else {
    v.limits = Limits{fixed(-1E20), fixed(1E20)};
  }
  return v;
}

// Builds one input's list: the coefficient sets, each writable only for its own sensor types, then
// the sensor serial number and instance number. Every condition refers to "ST_SensorType_"
// followed by this input's number.
std::vector<VarDef> coefficients(int sensor) {
  using namespace codes;
  const std::string n = std::to_string(sensor);
  const Text type = "ST_SensorType_" + n;
  DeviceVars out;

  // Callendar/van Dusen coefficients are writable only while the sensor type equals
  // CallendarVanDusen; polynomial ones only while it is in PolynomialSensorTypes.
  for (auto& c : kCallendarVanDusen) out.push_back(coefficient(c, n, eq(type, SensorType::CallendarVanDusen)));
  for (auto& c : kPolynomial) out.push_back(coefficient(c, n, in(type, PolynomialSensorTypes)));

  // Sensor serial number is a 12-character string, writable only while a sensor is fitted on this
  // input.
  out.push_back(deviceVar("ST_SensorSerialNumber_" + n, "Serial no. sensor|de|Seriennummer Sensor",
                          "Setting of an unique serial number for the connected sensor.|de|Eingabe der Seriennummer "
                          "des angeschlossenen Sensors. Zahlen- und Texteingabe bis zu 12 Stellen.",
                          Contained, writableIf(ne(type, SensorType::NoSensor)), VariableType::Ascii, 12));
  // Instance number is read-only, one unsigned byte, with no help.
  out.push_back(deviceVar("ST_InstanceNumber_" + n, "InstanceNumber", std::nullopt, Contained, readOnly(),
                          VariableType::Unsigned, 1));
  return canonical(std::move(out));
}

}  // namespace

// Hands the per-input builder, which takes the input number, to bothInputs.
std::vector<VarDef> sensorCoefficientVariables() { return bothInputs(coefficients); }

}  // namespace defs
