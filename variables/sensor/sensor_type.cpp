// The sensor-type selectors of both inputs.
#include <array>

#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;

namespace {

// Each group's value is the index into the five-slot condition array in sensorType, so a new group
// must also grow that array.
enum class Group { Resistance, Thermocouple, ResistanceMeasurement, Millivolt, NoSensor };

struct TypeEntry {
  int32_t value;
  const char* text;
  Group group;
};

// Every entry in the order both selectors write them.
const std::vector<TypeEntry> kSensorTypes = {
    {12, "Pt100 IEC 751 (a=0.00385)", Group::Resistance},
    {13, "Pt200 IEC 751 (a=0.00385)", Group::Resistance},
    {14, "Pt500 IEC 751 (a=0.00385)", Group::Resistance},
    {15, "Pt1000 IEC 751 (a=0.00385)", Group::Resistance},
    {22, "Pt100 JIS C1604-81  (a=0.003916)", Group::Resistance},
    {72, "Ni100 DIN43760 (a=0.006180)", Group::Resistance},
    {73, "Ni120 DIN43760 (a=0.006180)", Group::Resistance},
    {248, "Ni100 OIML R84:2003 GOST (a=0.006170)", Group::Resistance},
    {249, "Ni120 OIML R84:2003 GOST (a=0.006170)", Group::Resistance},
    {131, "TC Type B (PtRh30-PtRh6) IEC60584", Group::Thermocouple},
    {132, "TC Type C (W5Re-W26Re) ASTM E988", Group::Thermocouple},
    {133, "TC Type D (W3Re-W25Re) ASTM E988", Group::Thermocouple},
    {134, "TC Type E (NiCr-CuNi) IEC60584", Group::Thermocouple},
    {136, "TC Type J (Fe-CuNi) IEC60584", Group::Thermocouple},
    {137, "TC Type K (NiCr-Ni) IEC60584", Group::Thermocouple},
    {138, "TC Type N (NiCrSi-NiSi) IEC60584", Group::Thermocouple},
    {139, "TC Type R (PtRh13-Pt) IEC60584", Group::Thermocouple},
    {140, "TC Type S (PtRh10-Pt) IEC60584", Group::Thermocouple},
    {141, "TC Type T (Cu-CuNi) IEC60584", Group::Thermocouple},
    {142, "TC Type L (Fe-CuNi) IEC60584", Group::Thermocouple},
    {143, "TC Type U (Cu-CuNi) IEC60584", Group::Thermocouple},
    {241, "Pt50 GOST (a=0.003911)", Group::Resistance},
    {242, "Pt100 GOST (a=0.003911)", Group::Resistance},
    {243, "Cu50 GOST (a=0.004280)", Group::Resistance},
    {244, "Cu50 OIML (a=0.004280)", Group::Resistance},
    {245, "Cu50 OIML R84:2003 GOST (a=0.004260)", Group::Resistance},
    {3, "RTD Platinium (Callendar/van Dusen)|de|RTD Platin (Callendar/van Dusen)", Group::Resistance},
    {240, "RTD Poly Nickel (OIML R84, GOST 6651-94)|de|RTD Poly Nickel (OIML R84, GOST 6651-94)", Group::Resistance},
    {247, "RTD Polynomial Copper (OIML R84:2003)|de|RTD Polynom Kupfer (OIML R84:2003)", Group::Resistance},
    {1, "10...400 Ohm", Group::ResistanceMeasurement},
    {2, "10...2000 Ohm", Group::ResistanceMeasurement},
    {129, "-20...100 mV", Group::Millivolt},
    {251, "No Sensor|de|Kein Sensor", Group::NoSensor},
};

// Not the largest value but the sum of all of them; the host takes it as it stands.
constexpr int32_t kUpperBound = 4452;

// The four temperature units: Kelvin, °C, °F and °R.
Cond temperatureUnit() {
  using namespace codes::UnitCode;
  return in("MS_Unit_1", {Kelvin, DegC, DegF, DegR});
}

// Sensor 2 cannot take a resistance sensor while sensor 1 uses all four wires.
Cond sensor1NotFourWire() { return ne("ST_SensorConnection_1", codes::SensorConnection::FourWire); }

// Returns the condition under which a group's entries are offered. NoSensor returns none, so its
// entry carries no condition.
std::optional<Cond> offeredWhen(Group g, int sensor) {
  using namespace codes::UnitCode;
  switch (g) {
    case Group::Resistance:
      // Sensor 2 also needs sensor 1 not to be wired four-wire.
      if (sensor == 2) return allOf({temperatureUnit(), sensor1NotFourWire()});
      return temperatureUnit();
    case Group::Thermocouple:
      return temperatureUnit();
    case Group::ResistanceMeasurement:
      // Sensor 2 again also needs sensor 1 not four-wire; the ohm unit is required either way.
      if (sensor == 2) return allOf({sensor1NotFourWire(), eq("MS_Unit_1", Ohm)});
      return eq("MS_Unit_1", Ohm);
    case Group::Millivolt:
      return eq("MS_Unit_1", Millivolt);
    case Group::NoSensor:
      return std::nullopt;
  }
  // Reached only for a value outside the five groups, which yields no condition.
  return std::nullopt;
}

// Builds one selector for this input. Its entries keep the order of kSensorTypes, and each entry
// takes its group's condition.
VarDef sensorType(int sensor) {
  const std::string n = std::to_string(sensor);
  const Text self = "ST_SensorType_" + n;

  // The entries of a group share one condition.
  std::array<When, 5> when;
  // Each group's condition is built once and then shared by every entry of that group.
  for (auto g :
       {Group::Resistance, Group::Thermocouple, Group::ResistanceMeasurement, Group::Millivolt, Group::NoSensor})
    when[static_cast<size_t>(g)] = offeredWhen(g, sensor);
  // The upper bound is the constant above, not the largest value; space is reserved for every
  // type.
  Enumeration e{kUpperBound, {}};
  e.entries.reserve(kSensorTypes.size());
  for (auto& t : kSensorTypes) e.entries.push_back(Entry{t.value, t.text, when[static_cast<size_t>(t.group)]});
  auto v = enumerated(self, "Sensor type " + n + "|de|Sensortyp " + n,
                      "Selection option of the sensor type for the sensor input.|de|Auswahl des Sensortyps für den "
                      "jeweiligen Sensoreingang.",
                      Contained, writable(), 1, std::move(e));
  // The pre-edit actions are an offline step and an online step. Post-edit runs the offline step
  // and post-write runs the online one, as with the unit.
  v.actions.preEdit = {{"pre_edit_" + self + "_offline", "pre_edit_" + self + "_online"}};
  v.actions.postEdit = {{"post_edit_" + self + "_offline"}};
  v.actions.postWrite = {{"post_edit_" + self + "_online"}};
  return canonical(std::move(v));
}

}  // namespace

// Sensor 1 comes first, then sensor 2.
std::vector<VarDef> sensorTypeVariables() { return {sensorType(1), sensorType(2)}; }

}  // namespace defs
