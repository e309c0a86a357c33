// Sensor limits, offset and trim of both inputs.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;

namespace {

// Shared by the upper limit and the upper trim point, so both show the same help text.
const char* const kUpperLimitHelp =
    "Setting of the upper calculation limit for customer spezific linearization or Indication of s the upper, "
    "physical sensor range.|de|Maximaler physikalischer Messbereichsendwert.";

namespace SensorTrimMode {
// These are the values of ST_SensorTrim_n. User also serves as that selector's first argument.
constexpr int32_t Factory = 0, User = 1;
}

// A limit or trim point of this input: in the measurement unit, within the given limits.
DeviceVar inMeasurementUnit(Text name, Text label, Text help, Access access, const char* format, Limits limits) {
  // The same format is passed for display and for edit. The given limits replace any earlier ones,
  // and the unit follows the measurement unit.
  auto v = floating(std::move(name), std::move(label), std::move(help), Contained, std::move(access), format, format);
  v.limits = std::move(limits);
  v.unit = units::measurement();
  return v;
}

// The offset is a difference: 10 in °C, K, mV and Ohm, 18 in °F and °R.
Bound offsetBound(double sign) {
  using namespace codes::UnitCode;
  // Every case tests the unit variable and picks sign times the span. For example, sign -1 with °F
  // gives -18, so in °F the offset runs from -18 to +18, while in °C it runs from -10 to +10.
  const char* u = "MS_Unit_1";
  return chosen({{eq(u, DegC), lit(sign * 10)},
                 {eq(u, DegF), lit(sign * 18)},
                 {eq(u, Kelvin), lit(sign * 10)},
                 {eq(u, Millivolt), lit(sign * 10)},
                 {eq(u, Ohm), lit(sign * 10)},
                 {eq(u, DegR), lit(sign * 18)}});
}

// Builds seven variables for one input. Each name ends in the sensor number, so sensor 2 gives
// "ST_SensorUpperLimit_2".
std::vector<VarDef> limitsAndTrim(int sensor) {
  using namespace codes;
  const std::string n = std::to_string(sensor);
  const Text type = "ST_SensorType_" + n;
  const Text lower = "ST_SensorLowerLimit_" + n;
  const Text upper = "ST_SensorUpperLimit_" + n;
  const Text trim = "ST_SensorTrim_" + n;
  DeviceVars out;

  // Editable only where the user supplies the linearization; otherwise the sensor's physical range.
  const Access userLinearized = writableIf(in(type, UserLinearizationSensorTypes));
  // Fixed limits of ±1E20, so the limits themselves are not held to a range.
  const Limits unbounded{fixed(-1E20), fixed(1E20)};

  out.push_back(inMeasurementUnit(upper, "Sensor " + n + " upper limit|de|Obere Sensorgrenze " + n, kUpperLimitHelp,
                                  userLinearized, ".2f", unbounded));

  out.push_back(inMeasurementUnit(lower, "Sensor " + n + " lower limit|de|Untere Sensorgrenze " + n,
                                  "Setting of the lower calculation limit for customer spezific linearization or "
                                  "Indication of s the lower, physical sensor range.|de|Minimaler physikalischer "
                                  "Messbereichsendwert.",
                                  userLinearized, ".2f", unbounded));

  // Writable for any sensor type except NoSensor.
  auto offset = floating("ST_SensorOffset_" + n, "Sensor offset " + n + "|de|Sensor Offset " + n,
                         "Setting of the zero adjustment of the measured sensor value.|de|Einstellen der "
                         "Nullpunktkorrektur des Sensormesswertes.",
                         Contained, writableIf(ne(type, SensorType::NoSensor)), ".2f", ".2f");
  // The lower bound is the negative span and the upper bound is the positive span, both chosen
  // from the unit at the time of the check.
  offset.limits = Limits{offsetBound(-1), offsetBound(+1)};
  offset.unit = units::measurementDifference();
  out.push_back(std::move(offset));

  // Trim points: only online, only in user trim, and only inside the sensor's current limits.
  const Access userTrim = writableIf(allOf({online(), eq(trim, SensorTrimMode::User)}));
  // The limits are read from this input's lower and upper limit variables, so the trim points
  // follow whatever those variables hold.
  const Limits withinSensor{fromVar(lower), fromVar(upper)};

  out.push_back(inMeasurementUnit("ST_SensorTrimHi_" + n, "Sensor trimming upper value|de|Sensor Trimmung Endwert",
                                  kUpperLimitHelp, userTrim, ".2f", withinSensor));

  // Uses ".3f" for display and edit, while the other points here use ".2f".
  out.push_back(inMeasurementUnit("ST_SensorTrimLo_" + n, "Sensor trimming lower value|de|Sensor Trimmung Anfangswert",
                                  "Setting of the lower point for linear characteristic calibration (this affects "
                                  "offset and slope).|de|Unterer Punkt für linearen Kennlinienabgleich (Offset und "
                                  "Steigung werden dadurch beeinflusst).",
                                  userTrim, ".3f", withinSensor));

  // Read-only: keeps the default edit format.
  auto span = floating("ST_SensorTrimMinSpan_" + n, "Sensor trimming min span|de|Sensor Trimmung Min Spanne",
                       "Inidcates the span of the measurement range, depending on the sensor type Setting.|de|Anzeige "
                       "der minimal möglichen Spanne zwischen Sensor Trimmung Anfangs- und Endwert.",
                       Contained, readOnly(), ".2f", "");
  span.unit = units::measurement();
  out.push_back(std::move(span));

  // The first argument is User. The mode can be changed online only, and its value sets whether
  // the trim points above are writable.
  out.push_back(enumerated(trim, "Sensor trimming|de|Sensor Trimmung",
                           "Selection of the sensor linearization method used for the connected sensor.|de|"
                           "Auswahl welche Linearisierungsmethode für den angeschlossenen Sensor verwendet "
                           "wird.",
                           Contained, writableIf(online()), 1,
                           {SensorTrimMode::User,
                            {{SensorTrimMode::Factory, "Factory trim settings|de|Werkseinstellung"},
                             {SensorTrimMode::User, "User trim settings|de|Kundenspezifisch"}}}));

  return canonical(std::move(out));
}

}  // namespace

// limitsAndTrim takes the sensor number; bothInputs is given this builder.
std::vector<VarDef> sensorLimitVariables() { return bothInputs(limitsAndTrim); }

}  // namespace defs
