// Active diagnostics and the event log: eight message slots, each with the sensor input its
// message refers to.
#include <string>

#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Dynamic;

namespace {

// A code is category * 4096 + number, the category being 1 S, 2 C, 3 M, 4 F. 12550 carries an
// F text under the M category, as the device reports it.
const Enumeration& messages() {
  // Built once on the first call and returned by reference, so every message slot shares one
  // table. For example, 16645 is 4 * 4096 + 261, which gives F261. The first argument, 17309, is 4
  // * 4096 + 925, which is F925 and the largest code listed. 12550 is 3 * 4096 + 262: it sorts
  // under M but reads F262.
  static const Enumeration table{17309,
                                 {
                                     {0, "Good|de|Gut"},
                                     {16645, "F261-Electronic modules|de|F261-Elektronikmodule"},
                                     {17187, "F803-Current loop |de|F803-Schleifenstrom "},
                                     {16685, "F301-Supply voltage|de|F301-Versorgungsspannung"},
                                     {16585, "F201-Electronic error|de|F201-Gerätestörung"},
                                     {16625, "F241-Electronic software|de|F241-Software"},
                                     {16667, "F283-Memory content|de|F283-Speicherinhalt"},
                                     {16815, "F431-Factory calibration|de|F431-Werkskalibrierung"},
                                     {16489, "F105-Calibration interval|de|F105-Kalibrierintervall"},
                                     {17309, "F925-Device temperature|de|F925-Gerätetemperatur"},
                                     {16795, "F411-Download|de|F411-Download"},
                                     {16821, "F437-Configuration|de|F437-Konfiguration"},
                                     {16819, "F435-Linearization|de|F435-Linearisierung"},
                                     {16605, "F221-Electronic reference|de|F221-Referenzmessung"},
                                     {16385, "F001-Device error|de|F001-Gerätestörung"},
                                     {16425, "F041-Sensor broken|de|F041-Sensorbruch"},
                                     {16427, "F043-Short circuit|de|F043-Kurzschluss"},
                                     {16426, "F042-Sensor corroded|de|F042-Sensorkorrosion"},
                                     {17226, "F842-Process limit|de|F842-Prozessgrenzwert"},
                                     {16429, "F045-Operating range|de|F045-Arbeitsbereich"},
                                     {16486, "F102-Range overshot|de|F102-Arbeitsbereich überschritten"},
                                     {16485, "F101-Range undershot|de|F101-Arbeitsbereich unterschritten"},
                                     {16428, "F044-Sensor drift|de|F044-Sensordrift"},
                                     {12699, "M411-Download|de|M411-Download"},
                                     {12330, "M042-Sensor corroded|de|M042-Sensorkorrosion"},
                                     {13130, "M842-Process limit|de|M842-Prozessgrenzwert"},
                                     {12294, "M006-Sensor redundance active|de|M006-Redundanz aktiv"},
                                     {12392, "M104-Backup active|de|M104-Backup active"},
                                     {12394, "M106-Backup not available|de|M106-Backup nicht verfügbar"},
                                     {12393, "M105-Calibration interval|de|M105-Kalibrierintervall"},
                                     {12332, "M044-Sensor drift|de|M044-Sensordrift"},
                                     {12550, "F262-Module connection|de|F262-Modulverbindung"},
                                     {5021, "S925-Device temperature|de|S925-Gerätetemperatur"},
                                     {4938, "S842-Process limit|de|S842-Prozessgrenzwert"},
                                     {4198, "S102-Range overshot|de|S102-Arbeitsbereich überschritten"},
                                     {4197, "S101-Range undershot|de|S101-Arbeitsbereich unterschritten"},
                                     {4140, "S044-Sensor drift|de|S044-Sensordrift"},
                                     {8603, "C411-Download|de|C411-Download"},
                                     {8643, "C451-Data handling|de|C451-Datenbearbeitung"},
                                     {8675, "C483-Simulation input|de|C483-Simulation Eingang"},
                                     {8677, "C485-Simulation measured value|de|C485-Simulation Messwert"},
                                     {8683, "C491-Simulation current output |de|C491-Simulation Stromausgang "},
                                     {8593, "C401-Factory reset|de|C401-Werksreset"},
                                     {8594, "C402-Configuration initialization|de|C402-Initialisierung"},
                                 }};
  return table;
}

// 1 and 2 name the sensor inputs; every other channel up to 13 reads as no input.
const Enumeration& channels() {
  // The lambda runs once, on the first call. It gives the channel table values 0 to 13, with 13 as
  // the first argument.
  static const Enumeration table = [] {
    // Value 0 and values 3 to 13 all share this one dash text.
    const char* none = "--------";
    Enumeration e{13, {{0, none}, {1, "Sensor 1|de|Sensor 1"}, {2, "Sensor 2|de|Sensor 2"}}};
    // Adds 3 through 13 inclusive, which is 11 entries. Each channel value up to the bound of 13
    // then has a text, for 14 entries in all.
    for (int32_t c = 3; c <= 13; ++c) e.entries.push_back({c, none});
    return e;
  }();
  return table;
}

// Each text holds the English wording, then "|de|", then the German wording. All three active
// message slots share this help.
const char* kActiveHelp =
    "Indication of  the current diagnostics message with the highest priority.|de|Anzeige der aktuell anstehenden "
    "Diagnosemeldungen mit der höchsten Priorität.";
// All five past message slots share this help.
const char* kPastHelp =
    "Indication of  the diagnostics messages appeared in the past.|de|Anzeige der in der Vergangenheit aufgetretenen "
    "Diagnosemeldungen.";
// All eight channel slots share this help, active and past alike.
const char* kChannelHelp =
    "Indication of  the sensor input which this diagnostics message refers.|de|Anzeige des Sensoreingangs, auf den "
    "sich die Diagnosemeldung bezieht.";

// The text with every '#' replaced by the slot number.
std::string numbered(std::string text, int n) {
  // Each search restarts one character past the last '#' replaced. A replacement is made of digits
  // only and holds no '#', so the loop ends. For example, "Actual diagnostics #" with n = 2
  // becomes "Actual diagnostics 2". A text with no '#' comes back unchanged.
  for (auto at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
    text.replace(at, 1, std::to_string(n));
  return text;
}

// Each slot holds a message, then the sensor input that message refers to.
void addSlots(DeviceVars& v, int count, const std::string& stem, const char* messageLabel, const char* messageHelp,
              const char* channelLabel) {
  // Numbering runs from 1 to count inclusive. Each message is pushed right before its channel, so
  // the list reads message 1, channel 1, message 2, and so on.
  for (int n = 1; n <= count; ++n) {
    // With stem "Actual" and n = 2, the name is "DS_ActualDiagnostics2_1". The message gets size 2
    // and the channel gets size 1, matching codes up to 17309 against channels up to 13.
    v.push_back(enumeratedFrom("DS_" + stem + "Diagnostics" + std::to_string(n) + "_1", numbered(messageLabel, n),
                               messageHelp, Dynamic, readOnly(), 2, messages()));
    // With stem "Last" and n = 5, the name is "DS_LastDiagChannel5_1". Every channel slot gets the
    // same channel help, whatever its stem.
    v.push_back(enumeratedFrom("DS_" + stem + "DiagChannel" + std::to_string(n) + "_1", numbered(channelLabel, n),
                               kChannelHelp, Dynamic, readOnly(), 1, channels()));
  }
}

}  // namespace

// Yields 16 variables: 3 active slots and 5 past slots, with a message and a channel in each.
std::vector<VarDef> diagnosticListVariables() {
  DeviceVars v;
  // The channel labels of the active slots are capitalised, those of the past slots are not.
  addSlots(v, 3, "Actual", "Actual diagnostics #|de|Aktuelle Diagnose #", kActiveHelp,
           "Actual Diag # Channel|de|Aktuelle Diagnose # Kanal");
  // The past slots are numbered 1 to 5 again, under their own stem, so their names do not collide
  // with the active slots 1 to 3.
  addSlots(v, 5, "Last", "Previous diagnostics #|de|Letzte Diagnose #", kPastHelp,
           "Previous diag # channel|de|Letzte Diagnose # Kanal");
  // The variables go to canonical in the order they were added.
  return canonical(std::move(v));
}

}  // namespace defs
