// Diagnostic settings and counters, the active diagnostics and the event log.
#include <algorithm>

#include "catalogue/codes.h"
#include "tests/support.h"

namespace {

using hm::Variant;
using test::Loaded;

// ---- settings and counters ----

TEST(DiagnosticSettings, AccessTypeAndUnitNeverDependOnTheHostState) {
  // Each case holds the type code, size, writability and unit expected for one diagnostic setting.
  // The whole table is checked unchanged in every host state below.
  struct Case {
    const char* name;
    int32_t typeCode;
    int16_t size;
    bool writable;
    std::optional<std::string> unit;
  };
  const std::vector<Case> cases = {
      {"DS_StaticRevision_1", 3, 2, false, std::nullopt},
      {"DS_DeviceTempAlarm_1", 4, 1, true, std::nullopt},
      {"DS_AlarmDelay_1", 3, 1, true, "s"},
      {"DS_OperatingTime_1", 3, 4, false, "h"},
      {"DS_CalibCounterCntrl_1", 4, 1, true, std::nullopt},
      {"DS_CalibCounterInit_1", 3, 2, true, "d"},
      {"DS_CalibCounter_1", 3, 2, false, "d"},
      {"DS_CalibCounterAlarm_1", 4, 1, true, std::nullopt},
      {"DS_ActualDiagCount_1", 3, 1, false, std::nullopt},
  };
  Loaded s;
  // Three online modes times two upload/download codes give six host states. The body expects
  // identical results in each, so any dependence on either host value fails here.
  for (int64_t mode : {0, 1, 2})
    for (int64_t udl : {codes::UdlOperation::DownloadToIdenticalDevice, codes::UdlOperation::InitiateUpload}) {
      // Both host values are written before traceOf runs, so the computation below sees the state
      // of this iteration.
      s.host.set("__QVT__OnlineMode", Variant::integer(mode));
      s.host.set("STD_UDLOperationCode_1", Variant::integer(udl));
      for (auto& c : cases) {
        // The trace comes from computing this variable, which is then looked up in the host with
        // find. An empty GetVariable filter means the computation read no other variable. That is
        // what keeps the results the same across all six host states.
        auto trace = s.traceOf(c.name);
        auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, c.name);
        EXPECT_TRUE(test::filter(trace, "GetVariable").empty()) << c.name;
        EXPECT_EQ(test::td(*v).typeCode, c.typeCode) << c.name;
        EXPECT_EQ(test::td(*v).size, c.size) << c.name;
        EXPECT_TRUE(v->handlingRead.value_or(false)) << c.name;
        EXPECT_EQ(test::writable(*v), c.writable) << c.name << " mode " << mode;
        // The class-flag list holds exactly one value: 10 for writable cases and 9 otherwise.
        // Making a case writable in the table therefore changes this expectation too.
        EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{c.writable ? 10 : 9}) << c.name;
        EXPECT_EQ(v->unit, c.unit) << c.name;
        EXPECT_EQ(v->preEdit, nullptr) << c.name;
        EXPECT_EQ(v->postEdit, nullptr) << c.name;
      }
    }
}

// Only these two settings carry limits, both 2-byte integers starting at 0. For example,
// DS_CalibCounterInit_1 must give minValue i2(0), maxValue i2(365) and display format %G.
TEST(DiagnosticSettings, IntegerLimitsStandAsDeclared) {
  Loaded s;
  struct Case {
    const char* name;
    int16_t max;
  };
  for (auto c : std::vector<Case>{{"DS_AlarmDelay_1", 5}, {"DS_CalibCounterInit_1", 365}}) {
    auto& td = test::td(*s.computeVar(c.name));
    EXPECT_EQ(td.minValue, Variant::i2(0)) << c.name;
    EXPECT_EQ(td.maxValue, Variant::i2(c.max)) << c.name;
    EXPECT_EQ(td.displayFormat, "%G") << c.name;
  }
  // The read-only counters and the revision must leave both limits unset rather than filled with a
  // default.
  for (auto name : {"DS_StaticRevision_1", "DS_OperatingTime_1", "DS_CalibCounter_1", "DS_ActualDiagCount_1"}) {
    auto& td = test::td(*s.computeVar(name));
    EXPECT_FALSE(td.minValue.has_value()) << name;
    EXPECT_FALSE(td.maxValue.has_value()) << name;
  }
}

// The upper bound is the largest offered value, not the last entry. For the temperature alarm the
// entries run 0, 8, 1 and the bound is 8.
TEST(DiagnosticSettings, SelectorsOfferTheirEntries) {
  Loaded s;
  struct Case {
    const char* name;
    int32_t upperBound;
    std::vector<test::Entry> entries;
  };
  // Entries are compared as whole ordered lists, so reordering entries breaks the expectation even
  // when the set of values stays the same.
  for (auto& c : std::vector<Case>{
           {"DS_DeviceTempAlarm_1",
            8,
            {{0, "Off|de|Aus", ""},
             {8, "Out of specification (S)|de|Außerhalb der Spezifikation (S)", ""},
             {1, "Failure (F)|de|Ausfall (F)", ""}}},
           {"DS_CalibCounterCntrl_1",
            3,
            {{0, "Off|de|Aus", ""}, {1, "On|de|An", ""}, {3, "Reset + Run|de|Zurücksetzen + Starten", ""}}},
           {"DS_CalibCounterAlarm_1",
            4,
            {{4, "Maintenance required (M)|de|Wartungsbedarf (M)", ""}, {1, "Failure (F)|de|Ausfall (F)", ""}}},
       }) {
    auto v = s.computeVar(c.name);
    EXPECT_EQ(test::td(*v).enumUpperBound, c.upperBound) << c.name;
    EXPECT_EQ(test::entries(*v), c.entries) << c.name;
  }
}

// Labels and help texts are compared as exact strings, doubled and trailing spaces included, so
// any text edit changes these expectations.
TEST(DiagnosticSettings, TextsKeepTheirOddities) {
  Loaded s;
  EXPECT_EQ(s.computeVar("DS_ActualDiagCount_1")->label,
            "Actual diagnostics  count|de|Anzahl aktueller Diagnosemeldungen ");
  EXPECT_EQ(s.computeVar("DS_StaticRevision_1")->help,
            "Indication of  the meter reading for changes of device parametres.|de|Anzeige des Zählerstandes für "
            "Änderungen von Geräteparametern.");
  // Only this substring of the temperature-alarm help is pinned; the rest of that text may change.
  EXPECT_NE(s.computeVar("DS_DeviceTempAlarm_1")->help->find("< -40 °C (-40 °F) oder > +85 °C (+185 °F)"),
            std::string::npos);
}

// ---- diagnostic list and event log ----

struct Slot {
  // Variable name of the slot, also used as the failure message in the loops below.
  const char* name;
  const char* label;
  // True for message slots (2 bytes, upper bound 17309); false for channel slots (1 byte, upper
  // bound 13).
  bool message;
};
// Sixteen slots alternate message and channel: three actual pairs, then five previous pairs.
// HelpTextPerFamily tells the families apart by the DS_Actual name prefix, not by position.
const std::vector<Slot> kSlots = {
    {"DS_ActualDiagnostics1_1", "Actual diagnostics 1|de|Aktuelle Diagnose 1", true},
    {"DS_ActualDiagChannel1_1", "Actual Diag 1 Channel|de|Aktuelle Diagnose 1 Kanal", false},
    {"DS_ActualDiagnostics2_1", "Actual diagnostics 2|de|Aktuelle Diagnose 2", true},
    {"DS_ActualDiagChannel2_1", "Actual Diag 2 Channel|de|Aktuelle Diagnose 2 Kanal", false},
    {"DS_ActualDiagnostics3_1", "Actual diagnostics 3|de|Aktuelle Diagnose 3", true},
    {"DS_ActualDiagChannel3_1", "Actual Diag 3 Channel|de|Aktuelle Diagnose 3 Kanal", false},
    {"DS_LastDiagnostics1_1", "Previous diagnostics 1|de|Letzte Diagnose 1", true},
    {"DS_LastDiagChannel1_1", "Previous diag 1 channel|de|Letzte Diagnose 1 Kanal", false},
    {"DS_LastDiagnostics2_1", "Previous diagnostics 2|de|Letzte Diagnose 2", true},
    {"DS_LastDiagChannel2_1", "Previous diag 2 channel|de|Letzte Diagnose 2 Kanal", false},
    {"DS_LastDiagnostics3_1", "Previous diagnostics 3|de|Letzte Diagnose 3", true},
    {"DS_LastDiagChannel3_1", "Previous diag 3 channel|de|Letzte Diagnose 3 Kanal", false},
    {"DS_LastDiagnostics4_1", "Previous diagnostics 4|de|Letzte Diagnose 4", true},
    {"DS_LastDiagChannel4_1", "Previous diag 4 channel|de|Letzte Diagnose 4 Kanal", false},
    {"DS_LastDiagnostics5_1", "Previous diagnostics 5|de|Letzte Diagnose 5", true},
    {"DS_LastDiagChannel5_1", "Previous diag 5 channel|de|Letzte Diagnose 5 Kanal", false},
};

// Returns the description of the first entry with the given value, or the marker "<no entry>".
// This lets absent values sit in the same expectation table as present ones.
std::string describe(const std::vector<test::Entry>& entries, int32_t value) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.value == value; });
  return it == entries.end() ? "<no entry>" : it->description;
}

TEST(DiagnosticList, MessageTable) {
  Loaded s;
  auto v = s.computeVar("DS_ActualDiagnostics1_1");
  auto entries = test::entries(*v);
  // The ASSERT stops the test on a wrong count, because the checks below slice five values from
  // the front and four from the back.
  ASSERT_EQ(entries.size(), 44u);
  EXPECT_EQ(test::td(*v).enumUpperBound, 17309);
  // The upper bound must equal the largest entry value, found by scanning, because the entries are
  // not in value order.
  EXPECT_EQ(std::max_element(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.value < b.value; })->value,
            17309);
  // These are the expected first five and last four offered values, in offered order. The order is
  // deliberately unsorted, e.g. 16645 comes before 16585.
  const std::vector<int32_t> first = {0, 16645, 17187, 16685, 16585};
  const std::vector<int32_t> last = {8677, 8683, 8593, 8594};
  const auto values = test::offered(*v);
  EXPECT_EQ(std::vector<int32_t>(values.begin(), values.begin() + 5), first);
  EXPECT_EQ(std::vector<int32_t>(values.end() - 4, values.end()), last);
  // No message entry may carry help text.
  for (auto& e : entries) EXPECT_EQ(e.help, "") << e.value;

  struct Text {
    int32_t value;
    const char* text;
  };
  // The values 16646 and 1 have no entry and must yield the marker. Present values must match
  // exactly, trailing spaces included.
  for (auto t : std::vector<Text>{
           {0, "Good|de|Gut"},
           {16645, "F261-Electronic modules|de|F261-Elektronikmodule"},
           {17187, "F803-Current loop |de|F803-Schleifenstrom "},
           {8683, "C491-Simulation current output |de|C491-Simulation Stromausgang "},
           {12392, "M104-Backup active|de|M104-Backup active"},
           {12550, "F262-Module connection|de|F262-Modulverbindung"},
           {5021, "S925-Device temperature|de|S925-Gerätetemperatur"},
           {8594, "C402-Configuration initialization|de|C402-Initialisierung"},
           {16646, "<no entry>"},
           {1, "<no entry>"},
       })
    EXPECT_EQ(describe(entries, t.value), t.text) << t.value;
}

TEST(DiagnosticList, ChannelTable) {
  Loaded s;
  auto v = s.computeVar("DS_ActualDiagChannel1_1");
  auto entries = test::entries(*v);
  EXPECT_EQ(test::td(*v).enumUpperBound, 13);
  ASSERT_EQ(entries.size(), 14u);
  // Position and value coincide for 0 to 13. Only values 1 and 2 carry sensor names; every other
  // position shows the dashed placeholder.
  for (int32_t c = 0; c <= 13; ++c) {
    EXPECT_EQ(entries[c].value, c);
    EXPECT_EQ(entries[c].help, "");
    const char* text = c == 1 ? "Sensor 1|de|Sensor 1" : c == 2 ? "Sensor 2|de|Sensor 2" : "--------";
    EXPECT_EQ(entries[c].description, text) << c;
  }
}

TEST(DiagnosticList, EverySlotSharesItsTableWithItsOwnLabel) {
  Loaded s;
  // The reference tables are taken from the last slot of each kind, before the host state changes.
  // Every slot must then yield equal entries: tables are shared per kind while labels differ per
  // slot.
  const auto messages = test::entries(*s.computeVar("DS_LastDiagnostics5_1"));
  const auto channels = test::entries(*s.computeVar("DS_LastDiagChannel5_1"));
  // The host state is fixed before the loop; the empty GetVariable filter at the end shows the
  // slots do not read it.
  s.host.set("__QVT__OnlineMode", Variant::integer(1));
  s.host.set("STD_UDLOperationCode_1", Variant::integer(codes::UdlOperation::DownloadToIdenticalDevice));
  for (auto& slot : kSlots) {
    auto trace = s.traceOf(slot.name);
    auto v = s.host.find<th::Variable>(hm::ItemKind::Variable, slot.name);
    EXPECT_EQ(v->label, slot.label);
    EXPECT_EQ(test::td(*v).size, slot.message ? 2 : 1) << slot.name;
    // Size and upper bound split by kind and match the tables checked in MessageTable and
    // ChannelTable.
    EXPECT_EQ(test::td(*v).enumUpperBound, slot.message ? 17309 : 13) << slot.name;
    EXPECT_EQ(test::entries(*v), slot.message ? messages : channels) << slot.name;
    EXPECT_EQ(test::classFlags(*v), std::vector<int32_t>{9}) << slot.name;
    EXPECT_TRUE(test::readOnly(*v)) << slot.name;
    EXPECT_TRUE(v->validity) << slot.name;
    // Nothing else: no formats, limits, unit, action lists, and no other variable read.
    EXPECT_FALSE(test::td(*v).displayFormat.has_value()) << slot.name;
    EXPECT_FALSE(test::td(*v).minValue.has_value()) << slot.name;
    EXPECT_FALSE(v->unit.has_value()) << slot.name;
    EXPECT_EQ(v->preEdit, nullptr) << slot.name;
    EXPECT_TRUE(test::filter(trace, "GetVariable").empty()) << slot.name;
  }
}

TEST(DiagnosticList, HelpTextPerFamily) {
  Loaded s;
  const std::string active =
      "Indication of  the current diagnostics message with the highest priority.|de|Anzeige der aktuell anstehenden "
      "Diagnosemeldungen mit der höchsten Priorität.";
  const std::string past =
      "Indication of  the diagnostics messages appeared in the past.|de|Anzeige der in der Vergangenheit "
      "aufgetretenen Diagnosemeldungen.";
  const std::string channel =
      "Indication of  the sensor input which this diagnostics message refers.|de|Anzeige des Sensoreingangs, auf den "
      "sich die Diagnosemeldung bezieht.";
  for (auto& slot : kSlots) {
    std::string name = slot.name;
    // Channel slots share one help text. Message slots split by prefix: DS_ActualDiagnostics2_1
    // gets the active text, DS_LastDiagnostics4_1 the past text.
    const std::string& expected = !slot.message ? channel : name.starts_with("DS_Actual") ? active : past;
    EXPECT_EQ(s.computeVar(name)->help, expected) << name;
  }
}

}  // namespace
