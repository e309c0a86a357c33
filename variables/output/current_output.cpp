// The 4 to 20 mA current output and its range.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Contained;
using hm::VariableClass::Dynamic;
using hm::VariableClass::Local;

namespace {

// Simulation, trim and the edit bounds can only be changed against a connected device.
Access onlineOnly() { return writableIf(codes::online()); }

// The range values may move within the bounds the edit actions left for the device variable on
// PV; any other assignment leaves them at 1.
Bound byPvAssignment(Text boundVar) {
  // One alternative for each of the codes 0 through 7, each appearing once, and every one yields
  // the same bound variable. The result therefore differs from valueOf(boundVar) only when
  // DV_PVAssign_1 holds a code outside 0–7.
  std::vector<std::pair<Cond, Num>> alternatives;
  for (int64_t code : {3, 7, 5, 2, 4, 0, 1, 6}) alternatives.push_back({eq("DV_PVAssign_1", code), valueOf(boundVar)});
  return chosen(std::move(alternatives));
}

// A current the user sets, in mA, within fixed bounds.
DeviceVar currentSetting(Text name, Text label, Text help, Access access, const char* format, double min, double max) {
  // The same format string is passed in both format positions, so a current shows and edits with
  // the same precision.
  auto v = floating(std::move(name), std::move(label), std::move(help), Contained, std::move(access), format, format);
  // Fixed mA bounds. The simulation value, for example, gets 3.58 to 23.
  v.limits = Limits{fixed(min), fixed(max)};
  v.unit = units::fixed("mA");
  return v;
}

// One end of the measuring range. Both edit variants stand in the post-edit list: the range is
// kept consistent right after the edit, online as well.
DeviceVar rangeValue(Text name, Text label, Text help, Text minVar, Text maxVar) {
  // name is copied rather than moved, because it is still needed below to build the action names.
  auto v = floating(name, std::move(label), std::move(help), Contained, writable(), ".2f", ".2f");
  // Each end takes its bounds from its own pair of bound variables, through the PV assignment.
  v.limits = Limits{byPvAssignment(minVar), byPvAssignment(maxVar)};
  // The range is stated in the unit of whatever DV_PVAssign_1 names, so changing the assignment
  // changes this unit.
  v.unit = units::assigned("DV_PVAssign_1");
  // For CO_Input04mA_1 this gives pre_edit_CO_Input04mA_1_offline and
  // pre_edit_CO_Input04mA_1_online.
  v.actions.preEdit = std::vector<eng::Text>{"pre_edit_" + name + "_offline", "pre_edit_" + name + "_online"};
  v.actions.postEdit = std::vector<eng::Text>{"post_edit_" + name + "_offline", "post_edit_" + name + "_online"};
  return v;
}

// The interval one range value may take now; only the edit actions write it.
DeviceVar rangeBound(Text name, Text label) {
  // Local, with no help text, and writable only while online.
  auto v = floating(std::move(name), std::move(label), std::nullopt, Local, onlineOnly(), ".2f", ".2f");
  // Bounds of ±1E20, wide enough that they do not limit what the edit actions store.
  v.limits = Limits{fixed(-1E20), fixed(1E20)};
  return v;
}

}  // namespace

std::vector<VarDef> currentOutputVariables() {
  using namespace codes;
  DeviceVars v;

  // The first format is ".2f" and the second is empty.
  auto outputCurrent =
      floating("CO_OutValue_1", "Output current |de|Ausgangsstrom ",
               "Indication of the current value of the current output currently measured.|de|Anzeige des "
               "berechneten Ausgangsstroms in mA.",
               Dynamic, readOnly(), ".2f", "");
  outputCurrent.unit = units::fixed("mA");
  // After each read, this action runs on the value.
  outputCurrent.actions.postRead = std::vector<eng::Text>{"post_read_CO_OutValue_1"};
  v.push_back(std::move(outputCurrent));

  // The first value in the braces, 33106, is also the code of the Standard entry.
  v.push_back(enumerated("CO_MeasuringMode_1", "Measuring mode|de|Messmodus ",
                         "Defines if the direction of the current output is inverted or not.|de|Ermöglicht die "
                         "Inversion des Ausgangssignals",
                         Contained, writable(), 2,
                         {33106, {{33106, "Standard|de|Standard"}, {32942, "Inverse|de|Invertiert"}}}));

  // Like the simulation value and the trims, it can be switched only against a connected device.
  v.push_back(enumerated("CO_SimulationMode_1", "Simulation current output |de|Simulation Stromausgang ",
                         "Use this function to switch simulation of the current output on and off.|de|Ein- und "
                         "Ausschalten der Simulation des Stromausgangs.",
                         Contained, onlineOnly(), 2, {33006, {{33004, "Off|de|Aus"}, {33006, "On|de|An"}}}));

  // The bounds 3.58 to 23 mA extend past the 4 to 20 mA span at both ends.
  v.push_back(currentSetting("CO_SimulationValue_1", "Value current output |de|Wert Stromausgang ",
                             "Use this parameter to Setting of a current value for the simulation.|de|Einstellen "
                             "eines Stromwerts für die Simulation. Auf diese Weise lässt sich die korrekte Justierung "
                             "des Stromausgangs und die korrekte Funktion nachgeschalteter Auswertegeräte prüfen.",
                             onlineOnly(), ".2f", 3.58, 23));

  // Three decimals, within ±0.15 mA of 20 mA: 19.85 to 20.15.
  v.push_back(
      currentSetting("CO_TrimValueHi_1", "Current trimming 20 mA|de|Stromtrimmung 20mA",
                     "Setting of the correction value for the current output at the upper range value 20 "
                     "mA.|de|Einstellen des Korrekturwerts für den Stromausgang am Messbereichsanfang bei 20 mA",
                     onlineOnly(), ".3f", 19.85, 20.15));

  // Three decimals, within ±0.15 mA of 4 mA: 3.85 to 4.15.
  v.push_back(
      currentSetting("CO_TrimValueLo_1", "Current trimming 4 mA|de|Stromtrimmung 4 mA",
                     "Setting of the correction value for the current output at the lower range value 4  "
                     "mA.|de|Einstellen des Korrekturwerts für den Stromausgang am Messbereichsanfang bei 4 mA.",
                     onlineOnly(), ".3f", 3.85, 4.15));

  // Its bounds come from the two 04mA variables added at the end of this list.
  v.push_back(rangeValue("CO_Input04mA_1", "Lower range value|de|Anfang Messbereich",
                         "Maps a measured value to the the current value 4 mA.|de|Zuordnung eines Messwertes zum "
                         "Stromwert 4 mA.",
                         "CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1"));
  v.push_back(rangeValue("CO_Input20mA_1", "Upper range value|de|Ende Messbereich",
                         "Maps a measured value to the the current value 20 mA.|de|Zuordnung eines Messwertes zum "
                         "Stromwert 20 mA.",
                         "CO_EDDOnlyInput20mAMinValue_1", "CO_EDDOnlyInput20mAMaxValue_1"));

  // Writable only while CO_FailureMode_1 is Max. Otherwise it is held at 21.5 to 23 mA but cannot
  // be changed.
  v.push_back(currentSetting("CO_HiAlarmOutCurrent_1", "Failure current|de|Fehlerstrom",
                             "Setting of the value the current output adopts in an alarm condition.|de|Einstellen des "
                             "Stromwerts, den der Stromausgang im Störungsfall ausgibt, wenn bei Fehlerverhalten 'Max' "
                             "augewählt ist.",
                             writableIf(eq("CO_FailureMode_1", FailureMode::Max)), ".2f", 21.5, 23));

  // The three choices are built by codes::alarmCategory. OutOfSpecification appears both as the
  // leading value and as the first entry.
  v.push_back(enumerated(
      "CO_OutOfRangeAlarm_1", "Out of range category|de|Bereichsverletzung Kategorie",
      "Selection of the category (status signal) how the device reacts if the measuring range is "
      "exceeded.|de|Auswahl der Kategorie (Statussignal), wie das Gerät beim Verlassen des "
      "eingestellten Messbereichs reagiert.",
      Contained, writable(), 1,
      {AlarmCategory::OutOfSpecification,
       {codes::alarmCategory(AlarmCategory::OutOfSpecification),
        codes::alarmCategory(AlarmCategory::MaintenanceRequired), codes::alarmCategory(AlarmCategory::Failure)}}));

  // Max is the leading value. The failure current above depends on this choice.
  v.push_back(enumerated("CO_FailureMode_1", "Failure mode|de|Fehlerverhalten",
                         "Selection of the failure signal level of the current output in case of an error.|de|Auswahl "
                         "des Ausfallsignalpegels den der Stromausgang im Fehlerfall ausgibt.",
                         Contained, writable(), 1,
                         {FailureMode::Max, {{FailureMode::Min, "Min.|de|Min."}, {FailureMode::Max, "Max.|de|Max."}}}));

  // Follows the measurement unit whatever PV is assigned to.
  auto minSpan = floating("CO_MinSpan_1", "CO_MinSpan", std::nullopt, Contained, readOnly(), ".2f", "");
  // The unit is the measurement unit, not the fixed mA of the currents.
  minSpan.unit = units::measurement();
  v.push_back(std::move(minSpan));

  // These four names must match the ones rangeValue receives above; a mismatch would leave a range
  // end bounded by a variable that does not exist.
  v.push_back(rangeBound("CO_EDDOnlyInput04mAMaxValue_1", "EDDOnlyInput04mAMaxValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput04mAMinValue_1", "EDDOnlyInput04mAMinValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput20mAMaxValue_1", "EDDOnlyInput20mAMaxValue"));
  v.push_back(rangeBound("CO_EDDOnlyInput20mAMinValue_1", "EDDOnlyInput20mAMinValue"));

  // Every variable of the current output goes through canonical before being returned.
  return canonical(std::move(v));
}

}  // namespace defs
