// The 4 to 20 mA current output and its range.
#include "catalogue/codes.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;
using hm::VariableClass::Local;

namespace {

// Simulation, trim and the edit bounds can only be changed against a connected device.
Access onlineOnly() { return writableIf(codes::online()); }

// The range values may move within the bounds the edit actions left for the device variable on
// PV; any other assignment leaves them at 1.
Bound byPvAssignment(const std::string& boundVar) {
  std::vector<std::pair<Cond, Num>> alternatives;
  for (int64_t code : {3, 7, 5, 2, 4, 0, 1, 6}) alternatives.push_back({eq("DV_PVAssign_1", code), valueOf(boundVar)});
  return chosen(std::move(alternatives));
}

// One end of the measuring range. Both edit variants stand in the post-edit list: the range is
// kept consistent right after the edit, online as well.
DeviceVar rangeValue(std::string name, std::string label, std::string help, const std::string& minVar,
                     const std::string& maxVar) {
  Actions actions;
  actions.preEdit = std::vector<std::string>{"pre_edit_" + name + "_offline", "pre_edit_" + name + "_online"};
  actions.postEdit = std::vector<std::string>{"post_edit_" + name + "_offline", "post_edit_" + name + "_online"};
  return {.name = std::move(name),
          .label = std::move(label),
          .help = std::move(help),
          .classFlag = Contained,
          .access = writable(),
          .type = VariableType::Float,
          .displayFormat = ".2f",
          .editFormat = ".2f",
          .limits = Limits{byPvAssignment(minVar), byPvAssignment(maxVar)},
          .unit = units::assigned("DV_PVAssign_1"),
          .actions = std::move(actions)};
}

// The interval one range value may take now; only the edit actions write it.
DeviceVar rangeBound(std::string name, std::string label) {
  return {.name = std::move(name),
          .label = std::move(label),
          .classFlag = Local,
          .access = onlineOnly(),
          .type = VariableType::Float,
          .displayFormat = ".2f",
          .editFormat = ".2f",
          .limits = Limits{fixed(-1E20), fixed(1E20)}};
}

}  // namespace

std::vector<VarDef> currentOutputVariables() {
  using namespace codes;
  std::vector<DeviceVar> v;

  v.push_back({.name = "CO_OutValue_1",
               .label = "Output current |de|Ausgangsstrom ",
               .help = "Indication of the current value of the current output currently measured.|de|Anzeige des "
                       "berechneten Ausgangsstroms in mA.",
               .classFlag = Dynamic,
               .access = readOnly(),
               .type = VariableType::Float,
               .displayFormat = ".2f",
               .unit = units::fixed("mA"),
               .actions = {.postRead = std::vector<std::string>{"post_read_CO_OutValue_1"}}});

  v.push_back({.name = "CO_MeasuringMode_1",
               .label = "Measuring mode|de|Messmodus ",
               .help = "Defines if the direction of the current output is inverted or not.|de|Ermöglicht die "
                       "Inversion des Ausgangssignals",
               .classFlag = Contained,
               .access = writable(),
               .type = VariableType::Enumerated,
               .size = 2,
               .enumeration = Enumeration{33106, {{33106, "Standard|de|Standard"}, {32942, "Inverse|de|Invertiert"}}}});

  v.push_back({.name = "CO_SimulationMode_1",
               .label = "Simulation current output |de|Simulation Stromausgang ",
               .help = "Use this function to switch simulation of the current output on and off.|de|Ein- und "
                       "Ausschalten der Simulation des Stromausgangs.",
               .classFlag = Contained,
               .access = onlineOnly(),
               .type = VariableType::Enumerated,
               .size = 2,
               .enumeration = Enumeration{33006, {{33004, "Off|de|Aus"}, {33006, "On|de|An"}}}});

  v.push_back({.name = "CO_SimulationValue_1",
               .label = "Value current output |de|Wert Stromausgang ",
               .help = "Use this parameter to Setting of a current value for the simulation.|de|Einstellen eines "
                       "Stromwerts für die Simulation. Auf diese Weise lässt sich die korrekte Justierung des "
                       "Stromausgangs und die korrekte Funktion nachgeschalteter Auswertegeräte prüfen.",
               .classFlag = Contained,
               .access = onlineOnly(),
               .type = VariableType::Float,
               .displayFormat = ".2f",
               .editFormat = ".2f",
               .limits = Limits{fixed(3.58), fixed(23)},
               .unit = units::fixed("mA")});

  v.push_back({.name = "CO_TrimValueHi_1",
               .label = "Current trimming 20 mA|de|Stromtrimmung 20mA",
               .help = "Setting of the correction value for the current output at the upper range value 20 "
                       "mA.|de|Einstellen des Korrekturwerts für den Stromausgang am Messbereichsanfang bei 20 mA",
               .classFlag = Contained,
               .access = onlineOnly(),
               .type = VariableType::Float,
               .displayFormat = ".3f",
               .editFormat = ".3f",
               .limits = Limits{fixed(19.85), fixed(20.15)},
               .unit = units::fixed("mA")});

  v.push_back({.name = "CO_TrimValueLo_1",
               .label = "Current trimming 4 mA|de|Stromtrimmung 4 mA",
               .help = "Setting of the correction value for the current output at the lower range value 4  "
                       "mA.|de|Einstellen des Korrekturwerts für den Stromausgang am Messbereichsanfang bei 4 mA.",
               .classFlag = Contained,
               .access = onlineOnly(),
               .type = VariableType::Float,
               .displayFormat = ".3f",
               .editFormat = ".3f",
               .limits = Limits{fixed(3.85), fixed(4.15)},
               .unit = units::fixed("mA")});

  v.push_back(rangeValue("CO_Input04mA_1", "Lower range value|de|Anfang Messbereich",
                         "Maps a measured value to the the current value 4 mA.|de|Zuordnung eines Messwertes zum "
                         "Stromwert 4 mA.",
                         "CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1"));
  v.push_back(rangeValue("CO_Input20mA_1", "Upper range value|de|Ende Messbereich",
                         "Maps a measured value to the the current value 20 mA.|de|Zuordnung eines Messwertes zum "
                         "Stromwert 20 mA.",
                         "CO_EDDOnlyInput20mAMinValue_1", "CO_EDDOnlyInput20mAMaxValue_1"));

  v.push_back({.name = "CO_HiAlarmOutCurrent_1",
               .label = "Failure current|de|Fehlerstrom",
               .help = "Setting of the value the current output adopts in an alarm condition.|de|Einstellen des "
                       "Stromwerts, den der Stromausgang im Störungsfall ausgibt, wenn bei Fehlerverhalten 'Max' "
                       "augewählt ist.",
               .classFlag = Contained,
               .access = writableIf(eq("CO_FailureMode_1", FailureMode::Max)),
               .type = VariableType::Float,
               .displayFormat = ".2f",
               .editFormat = ".2f",
               .limits = Limits{fixed(21.5), fixed(23)},
               .unit = units::fixed("mA")});

  v.push_back({.name = "CO_OutOfRangeAlarm_1",
               .label = "Out of range category|de|Bereichsverletzung Kategorie",
               .help = "Selection of the category (status signal) how the device reacts if the measuring range is "
                       "exceeded.|de|Auswahl der Kategorie (Statussignal), wie das Gerät beim Verlassen des "
                       "eingestellten Messbereichs reagiert.",
               .classFlag = Contained,
               .access = writable(),
               .type = VariableType::Enumerated,
               .size = 1,
               .enumeration = Enumeration{AlarmCategory::OutOfSpecification,
                                          {codes::alarmCategory(AlarmCategory::OutOfSpecification),
                                           codes::alarmCategory(AlarmCategory::MaintenanceRequired),
                                           codes::alarmCategory(AlarmCategory::Failure)}}});

  v.push_back({.name = "CO_FailureMode_1",
               .label = "Failure mode|de|Fehlerverhalten",
               .help = "Selection of the failure signal level of the current output in case of an error.|de|Auswahl "
                       "des Ausfallsignalpegels den der Stromausgang im Fehlerfall ausgibt.",
               .classFlag = Contained,
               .access = writable(),
               .type = VariableType::Enumerated,
               .size = 1,
               .enumeration = Enumeration{FailureMode::Max,
                                          {{FailureMode::Min, "Min.|de|Min."}, {FailureMode::Max, "Max.|de|Max."}}}});

  // Follows the measurement unit whatever PV is assigned to.
  v.push_back({.name = "CO_MinSpan_1",
               .label = "CO_MinSpan",
               .classFlag = Contained,
               .access = readOnly(),
               .type = VariableType::Float,
               .displayFormat = ".2f",
               .unit = units::measurement()});

  v.push_back(rangeBound("CO_EDDOnlyInput04mAMaxValue_1", "EDDOnlyInput04mAMaxValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput04mAMinValue_1", "EDDOnlyInput04mAMinValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput20mAMaxValue_1", "EDDOnlyInput20mAMaxValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput20mAMinValue_1", "EDDOnlyInput20mAMinValue"));

  std::vector<VarDef> out;
  for (auto& d : v) out.push_back(canonical(d));
  return out;
}

}  // namespace defs
