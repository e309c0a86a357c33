// Sensor limits, offset and trim of both inputs.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;

namespace {

const char* const kUpperLimitHelp =
    "Setting of the upper calculation limit for customer spezific linearization or Indication of s the upper, "
    "physical sensor range.|de|Maximaler physikalischer Messbereichsendwert.";

namespace SensorTrimMode {
constexpr int32_t Factory = 0, User = 1;
}

DeviceVar floatVar(std::string name, std::string label, std::string help, Access access, const char* format) {
  DeviceVar v;
  v.name = std::move(name);
  v.label = std::move(label);
  v.help = std::move(help);
  v.access = std::move(access);
  v.type = VariableType::Float;
  v.displayFormat = v.editFormat = format;
  v.unit = units::measurement();
  return v;
}

// The offset is a difference: 10 in °C, K, mV and Ohm, 18 in °F and °R.
Bound offsetBound(double sign) {
  using namespace codes::UnitCode;
  const char* u = "MS_Unit_1";
  return chosen({{eq(u, DegC), lit(sign * 10)},
                 {eq(u, DegF), lit(sign * 18)},
                 {eq(u, Kelvin), lit(sign * 10)},
                 {eq(u, Millivolt), lit(sign * 10)},
                 {eq(u, Ohm), lit(sign * 10)},
                 {eq(u, DegR), lit(sign * 18)}});
}

std::vector<VarDef> limitsAndTrim(int sensor) {
  using namespace codes;
  const std::string n = std::to_string(sensor);
  const std::string type = "ST_SensorType_" + n;
  const std::string lower = "ST_SensorLowerLimit_" + n;
  const std::string upper = "ST_SensorUpperLimit_" + n;
  const std::string trim = "ST_SensorTrim_" + n;
  std::vector<VarDef> out;

  // Editable only where the user supplies the linearization; otherwise the sensor's physical range.
  const Access userLinearized = writableIf(in(type, UserLinearizationSensorTypes));
  const Limits unbounded{fixed(-1E20), fixed(1E20)};

  auto up = floatVar(upper, "Sensor " + n + " upper limit|de|Obere Sensorgrenze " + n, kUpperLimitHelp, userLinearized,
                     ".2f");
  up.limits = unbounded;
  out.push_back(canonical(up));

  auto low = floatVar(lower, "Sensor " + n + " lower limit|de|Untere Sensorgrenze " + n,
                      "Setting of the lower calculation limit for customer spezific linearization or Indication of s "
                      "the lower, physical sensor range.|de|Minimaler physikalischer Messbereichsendwert.",
                      userLinearized, ".2f");
  low.limits = unbounded;
  out.push_back(canonical(low));

  auto offset = floatVar("ST_SensorOffset_" + n, "Sensor offset " + n + "|de|Sensor Offset " + n,
                         "Setting of the zero adjustment of the measured sensor value.|de|Einstellen der "
                         "Nullpunktkorrektur des Sensormesswertes.",
                         writableIf(ne(type, SensorType::NoSensor)), ".2f");
  offset.limits = Limits{offsetBound(-1), offsetBound(+1)};
  offset.unit = units::measurementDifference();
  out.push_back(canonical(offset));

  // Trim points: only online, only in user trim, and only inside the sensor's current limits.
  const Access userTrim = writableIf(allOf({online(), eq(trim, SensorTrimMode::User)}));
  const Limits withinSensor{fromVar(lower), fromVar(upper)};

  auto hi = floatVar("ST_SensorTrimHi_" + n, "Sensor trimming upper value|de|Sensor Trimmung Endwert", kUpperLimitHelp,
                     userTrim, ".2f");
  hi.limits = withinSensor;
  out.push_back(canonical(hi));

  auto lo = floatVar("ST_SensorTrimLo_" + n, "Sensor trimming lower value|de|Sensor Trimmung Anfangswert",
                     "Setting of the lower point for linear characteristic calibration (this affects offset and "
                     "slope).|de|Unterer Punkt für linearen Kennlinienabgleich (Offset und Steigung werden dadurch "
                     "beeinflusst).",
                     userTrim, ".3f");
  lo.limits = withinSensor;
  out.push_back(canonical(lo));

  auto span = floatVar("ST_SensorTrimMinSpan_" + n, "Sensor trimming min span|de|Sensor Trimmung Min Spanne",
                       "Inidcates the span of the measurement range, depending on the sensor type Setting.|de|Anzeige "
                       "der minimal möglichen Spanne zwischen Sensor Trimmung Anfangs- und Endwert.",
                       readOnly(), ".2f");
  span.editFormat.clear();  // read-only: keeps the default edit format
  out.push_back(canonical(span));

  DeviceVar mode;
  mode.name = trim;
  mode.label = "Sensor trimming|de|Sensor Trimmung";
  mode.help =
      "Selection of the sensor linearization method used for the connected sensor.|de|Auswahl welche "
      "Linearisierungsmethode für den angeschlossenen Sensor verwendet wird.";
  mode.access = writableIf(online());
  mode.type = VariableType::Enumerated;
  mode.size = 1;
  mode.enumeration = Enumeration{SensorTrimMode::User,
                                 {{SensorTrimMode::Factory, "Factory trim settings|de|Werkseinstellung"},
                                  {SensorTrimMode::User, "User trim settings|de|Kundenspezifisch"}}};
  out.push_back(canonical(mode));

  return out;
}

}  // namespace

std::vector<VarDef> sensorLimitVariables() {
  auto v = limitsAndTrim(1);
  for (auto& d : limitsAndTrim(2)) v.push_back(std::move(d));
  return v;
}

}  // namespace defs
