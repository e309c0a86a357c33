// The six variables through which the host frame and the description talk: connection state,
// refresh settings, the transfer abort code and a function code.
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableType;
using hm::VariableClass::Local;

namespace {

// Label, help, class, type and entries: the order of the standard host variables.
VarDef hostEnum(Text name, Text label, std::optional<Text> help, int16_t size, int32_t upper,
                std::vector<Entry> entries) {
  // Steps are pushed in the order the host reads them, and the engine walks them in that order, so
  // moving a push changes the order of the host calls.
  std::vector<Step> s;
  s.push_back(step::Label{std::move(label)});
  // Without help the Help step is left out entirely rather than written with an empty text.
  if (help) s.push_back(step::Help{std::move(*help)});
  // A single class flag; step::Class throws std::logic_error at build time if a flag is negative
  // or not below VariableClass::Count.
  s.push_back(step::Class{Local});
  s.push_back(step::Type{VariableType::Enumerated, size});
  // The braces build an Enumeration from the upper bound and entries, which Enum keeps apart for
  // the life of the program. Entries carry no condition or copyFrom, so each is always offered
  // with its own text.
  s.push_back(step::Enum{{upper, std::move(entries)}});
  // deviceSpecific is false, so no validity is written for these variables. The step vector
  // becomes a List, which keeps it for the life of the program.
  return {std::move(name), false, std::move(s)};
}

}  // namespace

std::vector<VarDef> hostVariables() {
  std::vector<VarDef> v;

  // An integer of size 1 that is writable; unlike the rest it goes through canonical() instead of
  // hostEnum.
  auto invoke = deviceVar("__QVT__INVOKEFUNCTIONID", "__QVT__INVOKEFUNCTIONID", std::nullopt, Local, writable(),
                          VariableType::Integer, 1);
  // Places the handling step after the type rather than before it in the canonical order.
  invoke.handlingLast = true;
  v.push_back(canonical(std::move(invoke)));

  // The upper bound 2 equals the highest entry value.
  v.push_back(hostEnum("__QVT__OnlineMode", "Online Mode|de|Online Modus", std::nullopt, 1, 2,
                       {{0, "Offline"}, {1, "Online"}, {2, "Online Synchronous|de|Online (synchron)"}}));

  // Entry values count seconds (5 pairs with "after 5 sec"), and the upper bound 60 is the largest
  // of them.
  v.push_back(hostEnum("__QVT__DynAvailTime", "Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter",
                       "timer interval for refresh of dynamic parameters|de|Zeitintervall für die Aktualisierung "
                       "dynamischer Parameter",
                       2, 60,
                       {{0, "No Refresh|de|keine Aktualisierung"},
                        {5, "after 5 sec|de|nach 5 Sek."},
                        {10, "after 10 sec|de|nach 10 Sek."},
                        {20, "after 20 sec|de|nach 20 Sek."},
                        {30, "after 30 sec|de|nach 30 Sek."},
                        {60, "after 60 sec|de|nach 60 Sek."}}));

  // The entries stay in the order written, so 1 comes before 0, with an upper bound of 1.
  v.push_back(hostEnum(
      "__QVT__RefreshOnConnect", "Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau",
      "Sets the behavior for the connect.\r\nIf refresh is switched off, data that was loaded from the device in a "
      "previous session is not loaded from the device again. Update of the data is then dependend only from the "
      "refresh intervalls.\r\nIf refresh is switched on, all data will be loaded from the device.|de|Legt das "
      "Verhalten während eines Verbindungsaufbaus fest.\r\nWird die Aktualisierung ausgeschaltet, werden die zuletzt "
      "gelesenen Daten weiter verwendet. Die Aktualiserung der Daten ist dann abhängig von der Einstellung der "
      "Aktualisierungsintervalle.\r\nWird die Aktualisierung eingeschaltet, werden alle benötigten Daten direkt vom "
      "Gerät neu geladen.",
      1, 1, {{1, "Refresh Data Set|de|Datensatz Aktualisieren"}, {0, "No Refresh|de|keine Aktualisierung "}}));

  // Values 0 to 6, one text each, with the upper bound at 6.
  v.push_back(hostEnum(
      "__QVT__abort_process", "abort", std::nullopt, 1, 6,
      {{0, "|en|Continue"},
       {1,
        "|en|Download aborted, selected value in parameter \"Device specification\" does not fit to the connected "
        "device|de|Das Schreiben an das Gerät wurde abgebrochen, die Einstellung im Parameter \"Geräteausprägung\" "
        "passt nicht zum angeschlossenen Gerät."},
       {2, "|en|Device is locked."},
       {3,
        "|en|Download aborted, device has activated the WHG- overfill protection.|de|Das Schreiben an das Gerät wurde "
        "abgebrochen, im Gerät ist die Überfüllsicherung (WHG- Mode) aktiviert."},
       {4, "|en|Download not started. The device is not connected."},
       {5, "|en|Connected device does not fit to the DTM"},
       {6, "|en|The device reported a failed download. Try again."}}));

  // Values also count seconds: 120 is "after 2 min" and 3600 is both the last entry and the upper
  // bound.
  v.push_back(hostEnum("__QVT__StaticAvailTime", "Static Parameter Refresh|de|Aktualisierung statischer Parameter",
                       "timer interval for refresh of static parameters|de|Zeitintervall für die Aktualisierung "
                       "statischer Parameter",
                       2, 3600,
                       {{0, "No Refresh|de|keine Aktualisierung"},
                        {120, "after 2 min|de|nach 2 Min."},
                        {300, "after 5 min|de|nach 5 Min."},
                        {600, "after 10 min|de|nach 10 Min."},
                        {1200, "after 20 min|de|nach 20 Min."},
                        {1800, "after 30 min|de|nach 30 Min."},
                        {3600, "after 60 min|de|nach 60 Min."}}));
  // Six definitions, in push order: the function-code variable first, then the five enumerations.
  return v;
}

}  // namespace defs
