// PV/SV/TV/QV and burst assignments, the four dynamic values and the damping.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// A device variable that needs a sensor is offered only while that input has one. Both sensor
// types are read for the combined quantities, also when the first already rules them out. Made
// once; every selector views it.
const Enumeration& deviceVariableOffers() {
  static const Enumeration table = [] {
    using codes::SensorType::NoSensor;
    using namespace codes::DeviceVariableCode;
    auto sensor1 = [] { return ne("ST_SensorType_1", NoSensor); };
    auto sensor2 = [] { return ne("ST_SensorType_2", NoSensor); };
    auto both = [&] { return allOf({sensor1(), sensor2()}); };
    // The description declares 26, the sum of the conditional codes, not the largest code.
    return Enumeration{26,
                       {{Sensor1, "Sensor 1|de|Sensor 1", sensor1()},
                        {Sensor2, "Sensor 2|de|Sensor 2", sensor2()},
                        {DeviceTemperature, "Device temperature|de|Gerätetemperatur"},
                        {Average, "Average|de|Mittelwert", both()},
                        {Difference, "Difference|de|Differenz", both()},
                        {Sensor1BackupSensor2, "Sensor 1 (Backup Sensor 2)|de|Sensor 1 (Backup Sensor 2)", both()},
                        {SensorSwitching, "Sensor switching|de|Sensorumschaltung", both()},
                        {AverageWithBackup, "Average with backup|de|Mittelwert mit Backup", both()}}};
  }();
  return table;
}

// Every assignment offers the device variables.
DeviceVar selector(Text name, Text label, Text help) {
  return enumeratedFrom(name, label, help, Contained, writable(), 1, deviceVariableOffers());
}

}  // namespace

std::vector<VarDef> assignmentVariables() {
  DeviceVars v;

  for (int slot = 0; slot < 4; ++slot) {
    auto n = std::to_string(slot);
    v.push_back(selector(
        "DV_BurstVar" + n + "_1", "Burst variable slot " + n + "|de|Burst variable " + n,
        "Allocation of a measuring variable to slot " + n + ".|de|Zuordnung einer Messgröße zum Slot " + n + "."));
  }

  auto pv = selector("DV_PVAssign_1", "Assign current output (PV)|de|Zuordnung Stromausgang (PV)",
                     "Allocation of a measuring variable to the primary HART variable (PV).|de|Zuordnung einer "
                     "Messgröße zum ersten HART- Wert (PV).");
  // Offline the range follows the new assignment after the edit, online after the write.
  pv.actions.postEdit = std::vector<eng::Text>{"post_edit_DV_PVAssign_1_offline"};
  pv.actions.postWrite = std::vector<eng::Text>{"post_edit_DV_PVAssign_1_online"};
  v.push_back(std::move(pv));
  v.push_back(selector("DV_SVAssign_1", "Assign SV|de|Zuordnung SV",
                       "Allocation of a measuring variable to the secondary HART variable (SV).|de|Zuordnung einer "
                       "Messgröße zum zweiten HART-Wert (SV)."));
  v.push_back(selector("DV_TVAssign_1", "Assign TV|de|Zuordnung TV",
                       "Allocation of a measuring variable to the third HART variable (TV).|de|Zuordnung einer "
                       "Messgröße zum dritten HART-Wert (TV)."));
  v.push_back(selector("DV_QVAssign_1", "Assign QV|de|Zuordnung QV",
                       "Allocation of a measuring variable to the fourth HART variable (QV).|de|Zuordnung einer "
                       "Messgröße zum vierten HART-Wert (QV)"));

  // Each dynamic value shows the device variable its assignment names, in that device variable's unit.
  const std::pair<const char*, const char*> dynamicValues[] = {
      {"PV", "Indication of  the primary HART variable (PV).|de|Anzeige des ersten HART-Werts"},
      {"SV", "Indication of  the secondary HART variable (SV).|de|Anzeige des zweiten HART-Werts"},
      {"TV", "Indication of  the third HART variable (TV).|de|Anzeige des dritten HART-Werts"},
      {"QV", "Indication of  the fourth HART variable (QV).|de|Anzeige des vierten HART-Werts"},
  };
  for (auto& [code, help] : dynamicValues) {
    const std::string stem = std::string("DV_") + code;
    auto value = floating(stem + "Value_1", code, help, Dynamic, readOnly(), ".2f", "");
    value.unit = units::assigned(stem + "Assign_1");
    v.push_back(std::move(value));
  }

  auto damping = deviceVar("DV_PVDamping_1", "Damping|de|Dämpfung",
                           "Setting of the time constant for the damping of the output current.|de|Einstellen der "
                           "Zeitkonstante für die Dämpfung des Stromausgangs.",
                           Contained, writable(), VariableType::Unsigned, 1);
  damping.limits = Limits{fixed(0), fixed(120)};
  damping.unit = units::fixed("s");
  v.push_back(std::move(damping));

  return canonical(std::move(v));
}

}  // namespace defs
