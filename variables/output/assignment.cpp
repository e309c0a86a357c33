// PV/SV/TV/QV and burst assignments, the four dynamic values and the damping.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;

namespace {

// A device variable that needs a sensor is offered only while that input has one. Both sensor
// types are read for the combined quantities, also when the first already rules them out.
Enumeration deviceVariableOffers() {
  using codes::SensorType::NoSensor;
  using namespace codes::DeviceVariableCode;
  auto sensor1 = [] { return ne("ST_SensorType_1", NoSensor); };
  auto sensor2 = [] { return ne("ST_SensorType_2", NoSensor); };
  auto both = [&] { return allOf({sensor1(), sensor2()}); };
  // The description declares 26, the sum of the conditional codes, not the largest code.
  return {26,
          {{Sensor1, "Sensor 1|de|Sensor 1", sensor1()},
           {Sensor2, "Sensor 2|de|Sensor 2", sensor2()},
           {DeviceTemperature, "Device temperature|de|Gerätetemperatur"},
           {Average, "Average|de|Mittelwert", both()},
           {Difference, "Difference|de|Differenz", both()},
           {Sensor1BackupSensor2, "Sensor 1 (Backup Sensor 2)|de|Sensor 1 (Backup Sensor 2)", both()},
           {SensorSwitching, "Sensor switching|de|Sensorumschaltung", both()},
           {AverageWithBackup, "Average with backup|de|Mittelwert mit Backup", both()}}};
}

DeviceVar selector(std::string name, std::string label, std::string help, Actions actions = {}) {
  return {.name = std::move(name),
          .label = std::move(label),
          .help = std::move(help),
          .classFlag = Contained,
          .access = writable(),
          .type = VariableType::Enumerated,
          .size = 1,
          .enumeration = deviceVariableOffers(),
          .actions = std::move(actions)};
}

// The value of the device variable an assignment names, in that device variable's unit.
DeviceVar assignedValue(std::string name, std::string label, std::string help, const std::string& assignment) {
  return {.name = std::move(name),
          .label = std::move(label),
          .help = std::move(help),
          .classFlag = Dynamic,
          .access = readOnly(),
          .type = VariableType::Float,
          .displayFormat = ".2f",
          .unit = units::assigned(assignment)};
}

}  // namespace

std::vector<VarDef> assignmentVariables() {
  std::vector<DeviceVar> v;

  for (int slot = 0; slot < 4; ++slot) {
    auto n = std::to_string(slot);
    v.push_back(selector(
        "DV_BurstVar" + n + "_1", "Burst variable slot " + n + "|de|Burst variable " + n,
        "Allocation of a measuring variable to slot " + n + ".|de|Zuordnung einer Messgröße zum Slot " + n + "."));
  }

  // Offline the range follows the new assignment after the edit, online after the write.
  Actions pvActions;
  pvActions.postEdit = std::vector<std::string>{"post_edit_DV_PVAssign_1_offline"};
  pvActions.postWrite = std::vector<std::string>{"post_edit_DV_PVAssign_1_online"};
  v.push_back(selector("DV_PVAssign_1", "Assign current output (PV)|de|Zuordnung Stromausgang (PV)",
                       "Allocation of a measuring variable to the primary HART variable (PV).|de|Zuordnung einer "
                       "Messgröße zum ersten HART- Wert (PV).",
                       pvActions));
  v.push_back(selector("DV_SVAssign_1", "Assign SV|de|Zuordnung SV",
                       "Allocation of a measuring variable to the secondary HART variable (SV).|de|Zuordnung einer "
                       "Messgröße zum zweiten HART-Wert (SV)."));
  v.push_back(selector("DV_TVAssign_1", "Assign TV|de|Zuordnung TV",
                       "Allocation of a measuring variable to the third HART variable (TV).|de|Zuordnung einer "
                       "Messgröße zum dritten HART-Wert (TV)."));
  v.push_back(selector("DV_QVAssign_1", "Assign QV|de|Zuordnung QV",
                       "Allocation of a measuring variable to the fourth HART variable (QV).|de|Zuordnung einer "
                       "Messgröße zum vierten HART-Wert (QV)"));

  v.push_back(assignedValue("DV_PVValue_1", "PV",
                            "Indication of  the primary HART variable (PV).|de|Anzeige des ersten HART-Werts",
                            "DV_PVAssign_1"));
  v.push_back(assignedValue("DV_SVValue_1", "SV",
                            "Indication of  the secondary HART variable (SV).|de|Anzeige des zweiten HART-Werts",
                            "DV_SVAssign_1"));
  v.push_back(assignedValue("DV_TVValue_1", "TV",
                            "Indication of  the third HART variable (TV).|de|Anzeige des dritten HART-Werts",
                            "DV_TVAssign_1"));
  v.push_back(assignedValue("DV_QVValue_1", "QV",
                            "Indication of  the fourth HART variable (QV).|de|Anzeige des vierten HART-Werts",
                            "DV_QVAssign_1"));

  v.push_back({.name = "DV_PVDamping_1",
               .label = "Damping|de|Dämpfung",
               .help = "Setting of the time constant for the damping of the output current.|de|Einstellen der "
                       "Zeitkonstante für die Dämpfung des Stromausgangs.",
               .classFlag = Contained,
               .access = writable(),
               .type = VariableType::Unsigned,
               .size = 1,
               .limits = Limits{fixed(0), fixed(120)},
               .unit = units::fixed("s")});

  std::vector<VarDef> out;
  for (auto& d : v) out.push_back(canonical(d));
  return out;
}

}  // namespace defs
