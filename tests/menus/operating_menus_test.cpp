// The root, display, setup and diagnostic menus and the host menus: which entries each shows
// under which device values, and how they name one another.
#include <map>
#include <set>

#include "tests/support.h"

namespace {

using test::Loaded;
using Names = std::vector<std::string>;
using Values = std::map<std::string, int64_t>;

// One menu entry as the tests see it: the referenced item's name and its kind. Kinds 0, 2 and 4
// are the only ones accepted below. Kind 2 entries are followed as sub-menus by the reachability
// walk.
struct Entry {
  std::string name;
  int kind;
};
// Reads a computed menu's entries in display order. Each dynamic_cast is on a reference, so an
// item list or item of another type throws std::bad_cast instead of being skipped.
std::vector<Entry> entriesOf(const th::Menu& m) {
  std::vector<Entry> out;
  for (auto& i : dynamic_cast<th::MenuItemList&>(*m.items).items) {
    auto& ref = dynamic_cast<th::ItemRef&>(*dynamic_cast<th::MenuItem&>(*i).itemRef);
    out.push_back({ref.name, ref.kind});
  }
  return out;
}
// Keeps only the names, in order, so comparisons against expected lists also check the order.
Names namesOf(const th::Menu& m) {
  Names out;
  for (auto& e : entriesOf(m)) out.push_back(e.name);
  return out;
}
// Renders the values for failure messages as "name=value " pairs in map key order. For example,
// {{"a",1},{"b",2}} gives "a=1 b=2 ", and an empty map gives an empty string.
std::string describe(const Values& v) {
  std::string s;
  for (auto& [name, value] : v) s += name + "=" + std::to_string(value) + " ";
  return s;
}
// Builds a fresh Loaded on every call, so values from one case never reach another. Keys that are
// absent keep whatever Loaded starts with.
Names shown(const std::string& menu, const Values& values) {
  Loaded s;
  for (auto& [name, value] : values) s.host.set(name, hm::Variant::integer(value));
  return namesOf(*s.computeMenu(menu));
}

// Sensor type codes used by the cases. kOnly135 is a code that the setup menu does not treat as a
// thermocouple.
constexpr int64_t kNone = 251, kPt100 = 12, kCvd = 3, kMillivolt = 129, kTcK = 131, kTc143 = 143, kOnly135 = 135;

// One table row: the menu to compute, the device values to set first, and the exact ordered names
// expected.
struct Case {
  std::string menu;
  Values values;
  Names expected;
};

TEST(OperatingMenus, ConditionalEntriesFollowTheValues) {
  // The display cases show how the selectors gate their decimal places. With no values set, all
  // eight entries show. A selector at 12 hides the decimal places after it: selector 2 at 12 and
  // selector 3 at 13 drop only DISPLAY_DecimalPlaces2_1. Selector 1 never hides its own, so with
  // all three at 12 DISPLAY_DecimalPlaces1_1 still shows.
  const std::string display = "Menu_DisplayOperation_1_178055";
  const Names displayAll = {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1",        "DISPLAY_ValSelector1_1",
                            "DISPLAY_DecimalPlaces1_1",  "DISPLAY_ValSelector2_1",  "DISPLAY_DecimalPlaces2_1",
                            "DISPLAY_ValSelector3_1",    "DISPLAY_DecimalPlaces3_1"};
  // The setup cases show which per-sensor entries appear. A Pt100 shows its connection, and adds
  // wire compensation only at connection 2. kCvd at connection 4 shows only the connection. A
  // thermocouple (kTcK or kTc143) shows its reference junction type, and adds the fixed value only
  // at ST_RjType 3. kMillivolt and 135 show neither, even with connection 2 and ST_RjType 3.
  const std::string setup = "Menu_Setup_1_178054";
  // Assembles the expected setup list: unit, sensor 1 type, sensor 1 extras, sensor 2 type, sensor
  // 2 extras, then the four fixed tail entries. For example, setupWith({"ST_SensorConnection_1"},
  // {}) yields eight names.
  auto setupWith = [](Names sensor1, Names sensor2) {
    Names n = {"MS_Unit_1", "ST_SensorType_1"};
    n.insert(n.end(), sensor1.begin(), sensor1.end());
    n.push_back("ST_SensorType_2");
    n.insert(n.end(), sensor2.begin(), sensor2.end());
    for (auto* tail : {"DV_PVAssign_1", "CO_Input04mA_1", "CO_Input20mA_1", "Menu_AdvancedSetup_1_178054"})
      n.push_back(tail);
    return n;
  };
  // Traced through the cases: each sensor offset shows only when its type is not kNone.
  // MS_DriftMode_1 and MS_ThresholdValue_1 need both sensors present. Drift mode 0 or 1 adds the
  // alarm category and drift value, even with no sensor. Corrosion detection shows with sensor 1
  // on 4 wires or with a thermocouple on either sensor.
  const std::string adv = "Menu_SensorsAdvSetup_1_178054";
  // The seven entries expected at CO_FailureMode_1 = 1. At 0, CO_HiAlarmOutCurrent_1 drops out and
  // the other six keep their order.
  const std::string output = "Menu_CurrentOutputX_1_178054";
  const Names outputAll = {"CO_OutValue_1",          "CO_MeasuringMode_1", "CO_OutOfRangeAlarm_1", "CO_FailureMode_1",
                           "CO_HiAlarmOutCurrent_1", "CO_TrimValueLo_1",   "CO_TrimValueHi_1"};
  // Each ST_SensorValue_n shows only when that sensor's type is not kNone. The device temperature
  // and the min/max sub-menu always close the list.
  const std::string measured = "Menu_MeasuredValues_1_180223";
  const std::string minmax = "Menu_MinMaxValues_1_180223";
  // The three device temperature entries that end every min/max list, even with no sensor present.
  const Names devTemp = {"TRJ_DeviceTempMax_1", "TRJ_DeviceTempMin_1", "TRJ_Method_ResetDevTempMinMax_1"};
  // Takes the sensor entries by value and appends devTemp after them, so the caller's list is left
  // unchanged.
  auto minmaxWith = [&](Names sensors) {
    sensors.insert(sensors.end(), devTemp.begin(), devTemp.end());
    return sensors;
  };
  // The reset method follows the indicators. The cases show it whenever sensor 1 is present, at
  // any online mode. With only sensor 2 present it appears only at mode 1, and with no sensor it
  // is absent even at mode 1.
  const Names reset = {"ST_Method_ResetSensorMinMaxValues_1"};

  // Each case goes through shown, so it is computed in its own fresh state. A failure prints the
  // menu and the values that produced it.
  for (auto& c : std::vector<Case>{
           // display: an Off selector hides its decimal places; empty counts as 0
           {display, {}, displayAll},
           {display,
            {{"DISPLAY_ValSelector2_1", 12}, {"DISPLAY_ValSelector3_1", 13}},
            {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1", "DISPLAY_ValSelector1_1", "DISPLAY_DecimalPlaces1_1",
             "DISPLAY_ValSelector2_1", "DISPLAY_ValSelector3_1", "DISPLAY_DecimalPlaces3_1"}},
           {display,
            {{"DISPLAY_ValSelector1_1", 12}, {"DISPLAY_ValSelector2_1", 12}, {"DISPLAY_ValSelector3_1", 12}},
            {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1", "DISPLAY_ValSelector1_1", "DISPLAY_DecimalPlaces1_1",
             "DISPLAY_ValSelector2_1", "DISPLAY_ValSelector3_1"}},

           // setup: connection and wiring for resistance types, reference junction for thermocouples
           {setup, {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}}, setupWith({}, {})},
           {setup,
            {{"ST_SensorType_1", kPt100}, {"ST_SensorConnection_1", 2}, {"ST_SensorType_2", kNone}},
            setupWith({"ST_SensorConnection_1", "ST_WireCompensation_1"}, {})},
           {setup,
            {{"ST_SensorType_1", kPt100}, {"ST_SensorConnection_1", 3}, {"ST_SensorType_2", kNone}},
            setupWith({"ST_SensorConnection_1"}, {})},
           {setup,
            {{"ST_SensorType_1", kCvd}, {"ST_SensorConnection_1", 4}, {"ST_SensorType_2", kNone}},
            setupWith({"ST_SensorConnection_1"}, {})},
           {setup,
            {{"ST_SensorType_1", kTcK}, {"ST_SensorConnection_1", 2}, {"ST_RjType_1", 3}, {"ST_SensorType_2", kNone}},
            setupWith({"ST_RjType_1", "ST_FixedRjValue_1"}, {})},
           {setup,
            {{"ST_SensorType_1", kTcK}, {"ST_RjType_1", 1}, {"ST_SensorType_2", kNone}},
            setupWith({"ST_RjType_1"}, {})},
           {setup,
            {{"ST_SensorType_1", kMillivolt},
             {"ST_SensorConnection_1", 2},
             {"ST_RjType_1", 3},
             {"ST_SensorType_2", kMillivolt},
             {"ST_SensorConnection_2", 2},
             {"ST_RjType_2", 3}},
            setupWith({}, {})},
           {setup,  // sensor 2 tests its own connection only
            {{"ST_SensorType_1", kNone},
             {"ST_SensorConnection_1", 2},
             {"ST_SensorType_2", kPt100},
             {"ST_SensorConnection_2", 3}},
            setupWith({}, {"ST_SensorConnection_2"})},
           {setup,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kPt100}, {"ST_SensorConnection_2", 2}},
            setupWith({}, {"ST_SensorConnection_2", "ST_WireCompensation_2"})},
           {setup,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kTc143}, {"ST_RjType_2", 3}},
            setupWith({}, {"ST_RjType_2", "ST_FixedRjValue_2"})},
           {setup,  // 135 is no thermocouple type
            {{"ST_SensorType_1", kOnly135}, {"ST_RjType_1", 3}, {"ST_SensorType_2", kNone}},
            setupWith({}, {})},

           // sensor settings of the advanced setup
           {adv, {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}, {"MS_DriftMode_1", 12}}, {}},
           {adv,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}, {"MS_DriftMode_1", 0}},
            {"MS_DriftAlarmCategory_1", "MS_DriftValue_1"}},
           {adv,
            {{"ST_SensorType_1", kPt100},
             {"ST_SensorConnection_1", 4},
             {"ST_SensorType_2", kPt100},
             {"MS_DriftMode_1", 1}},
            {"ST_SensorOffset_1", "ST_SensorOffset_2", "MS_CorrosionDetection_1", "MS_DriftMode_1",
             "MS_DriftAlarmCategory_1", "MS_DriftValue_1", "MS_ThresholdValue_1"}},
           {adv,
            {{"ST_SensorType_1", kPt100},
             {"ST_SensorConnection_1", 3},
             {"ST_SensorType_2", kPt100},
             {"MS_DriftMode_1", 12}},
            {"ST_SensorOffset_1", "ST_SensorOffset_2", "MS_DriftMode_1", "MS_ThresholdValue_1"}},
           {adv,
            {{"ST_SensorType_1", kPt100},
             {"ST_SensorConnection_1", 3},
             {"ST_SensorType_2", kTcK},
             {"MS_DriftMode_1", 12}},
            {"ST_SensorOffset_1", "ST_SensorOffset_2", "MS_CorrosionDetection_1", "MS_DriftMode_1",
             "MS_ThresholdValue_1"}},
           {adv,
            {{"ST_SensorType_1", kTc143}, {"ST_SensorType_2", kNone}, {"MS_DriftMode_1", 12}},
            {"ST_SensorOffset_1", "MS_CorrosionDetection_1"}},
           {adv,  // the 4-wire term is sensor 1's alone
            {{"ST_SensorType_1", kNone},
             {"ST_SensorConnection_1", 4},
             {"ST_SensorType_2", kPt100},
             {"MS_DriftMode_1", 12}},
            {"ST_SensorOffset_2"}},

           // current output: the failure current only at the maximum failure mode
           {output, {{"CO_FailureMode_1", 1}}, outputAll},
           {output,
            {{"CO_FailureMode_1", 0}},
            {"CO_OutValue_1", "CO_MeasuringMode_1", "CO_OutOfRangeAlarm_1", "CO_FailureMode_1", "CO_TrimValueLo_1",
             "CO_TrimValueHi_1"}},

           // measured values and their min/max values
           {measured,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}},
            {"TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_180223"}},
           {measured,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kPt100}},
            {"ST_SensorValue_2", "TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_180223"}},
           {measured,
            {{"ST_SensorType_1", kPt100}, {"ST_SensorType_2", kNone}},
            {"ST_SensorValue_1", "TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_180223"}},
           {minmax, {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}, {"__QVT__OnlineMode", 1}}, devTemp},
           {minmax,
            {{"ST_SensorType_1", kPt100}, {"ST_SensorType_2", kNone}, {"__QVT__OnlineMode", 0}},
            minmaxWith({"ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_1", reset[0]})},
           {minmax,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 1}},
            minmaxWith({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2", reset[0]})},
           {minmax,
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 0}},
            minmaxWith({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2"})},
           {minmax,  // online synchronous is not online
            {{"ST_SensorType_1", kNone}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 2}},
            minmaxWith({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2"})},
           {minmax,
            {{"ST_SensorType_1", kPt100}, {"ST_SensorType_2", kTcK}, {"__QVT__OnlineMode", 2}},
            minmaxWith({"ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_1", "ST_SensorMinIndicator_2",
                        "ST_SensorMaxIndicator_2", reset[0]})},
       })
    EXPECT_EQ(shown(c.menu, c.values), c.expected) << c.menu << " " << describe(c.values);
}

// Host values under which, between them, every conditional entry of these menus shows.
const std::vector<Values> kEverythingShown = {
    {{"ST_SensorType_1", kPt100},
     {"ST_SensorConnection_1", 2},
     {"ST_SensorType_2", kTcK},
     {"ST_RjType_2", 3},
     {"MS_DriftMode_1", 0},
     {"CO_FailureMode_1", 1},
     {"__QVT__OnlineMode", 1}},
    {{"ST_SensorType_1", kTcK}, {"ST_RjType_1", 3}, {"ST_SensorType_2", kPt100}, {"ST_SensorConnection_2", 2}},
};
// The fourteen operating menus checked below. Menu_Expert_1_178053 is not among them: it is only
// counted as named, and the walk does not descend into it.
const Names kOperatingMenus = {"Menu_root_menu",
                               "Menu_DisplayOperation_1_178055",
                               "Menu_Setup_1_178054",
                               "Menu_Diagnostic_PCW_1_180223",
                               "Menu_AdvancedSetup_1_178054",
                               "Menu_DiagnosticList_1_180223",
                               "Menu_EventLogBook_1_180223",
                               "Menu_DeviceInfo_1_180223",
                               "Menu_MeasuredValues_1_180223",
                               "Menu_Simulation_1_180223",
                               "Menu_Reset_1_180223",
                               "Menu_SensorsAdvSetup_1_178054",
                               "Menu_CurrentOutputX_1_178054",
                               "Menu_MinMaxValues_1_180223"};
// The seven host menus. FullTablesWhateverTheValues checks their sizes.
const Names kHostMenus = {"HEADER",     "observe_menu",    "trend_menu",    "lock_unlock_menu",
                          "reset_menu", "simulation_menu", "diagnosis_menu"};

// For both configurations, every entry of all 21 menus must have kind 0, 2 or 4 and be registered
// under that same kind.
TEST(OperatingMenus, EntriesNameRegisteredItemsOfTheirKind) {
  Names all = kOperatingMenus;
  all.insert(all.end(), kHostMenus.begin(), kHostMenus.end());
  // Two configurations are needed because each sensor is resistive in one and a thermocouple in
  // the other, so their conditional entries show in turn.
  for (auto& values : kEverythingShown) {
    Loaded s;
    for (auto& [name, value] : values) s.host.set(name, hm::Variant::integer(value));
    for (auto& menu : all) {
      auto m = s.computeMenu(menu);
      // This assertion ends the test before entriesOf would dereference the items of a menu that
      // was not computed.
      ASSERT_TRUE(m->items) << menu << " was not computed";
      for (auto& e : entriesOf(*m)) {
        EXPECT_TRUE(e.kind == 0 || e.kind == 2 || e.kind == 4) << menu << ": " << e.name;
        // The registry is keyed by the (kind, name) pair, so a name registered only under another
        // kind fails here.
        EXPECT_TRUE(s.host.state->registered.count({e.kind, e.name})) << menu << ": " << e.name << " kind " << e.kind;
      }
    }
  }
}

TEST(OperatingMenus, EachSubMenuIsNamedOnceAndReachedFromTheRoot) {
  // How many times each name appears as a kind 2 entry across the operating menus.
  std::map<std::string, int> named;
  std::set<std::string> reached;
  for (auto& values : kEverythingShown) {
    Loaded s;
    for (auto& [name, value] : values) s.host.set(name, hm::Variant::integer(value));
    // Counted afresh for each configuration and assigned rather than added, so a menu named once
    // per configuration stays at 1.
    std::map<std::string, int> namedHere;
    for (auto& menu : kOperatingMenus)
      for (auto& e : entriesOf(*s.computeMenu(menu)))
        if (e.kind == 2) ++namedHere[e.name];
    named = namedHere;  // no sub-menu of these branches is conditional: the same under every value
    Names todo = {"Menu_root_menu"};
    while (!todo.empty()) {
      auto menu = todo.back();
      todo.pop_back();
      // insert().second is false for a menu already reached, so each menu is expanded only once
      // and a cycle cannot loop. The expert menu is recorded as reached but not expanded.
      if (!reached.insert(menu).second || menu == "Menu_Expert_1_178053") continue;
      for (auto& e : entriesOf(*s.computeMenu(menu)))
        if (e.kind == 2) todo.push_back(e.name);
    }
  }
  // The root must be named by no operating menu. Every other operating menu must be named exactly
  // once and be reachable from the root.
  for (auto& menu : kOperatingMenus) {
    if (menu == "Menu_root_menu") {
      EXPECT_EQ(named.count(menu), 0u);
      continue;
    }
    EXPECT_EQ(named[menu], 1) << menu;
    EXPECT_TRUE(reached.count(menu)) << menu;
  }
  // The expert menu lies outside kOperatingMenus, yet exactly one operating menu must name it.
  EXPECT_EQ(named["Menu_Expert_1_178053"], 1);
}

TEST(HostMenus, FullTablesWhateverTheValues) {
  // Values that hide entries in the operating menus: no sensors, mode 2 and selector 2 at 12. The
  // host menus must stay the same under them.
  const Values sensorsAbsent = {
      {"ST_SensorType_1", kNone}, {"ST_SensorType_2", kNone}, {"__QVT__OnlineMode", 2}, {"DISPLAY_ValSelector2_1", 12}};
  const std::map<std::string, size_t> sizes = {{"HEADER", 11},          {"observe_menu", 8}, {"trend_menu", 4},
                                               {"lock_unlock_menu", 3}, {"reset_menu", 1},   {"simulation_menu", 2},
                                               {"diagnosis_menu", 7}};
  for (auto& menu : kHostMenus) {
    // Computed with Loaded's initial values only.
    auto plain = shown(menu, {});
    EXPECT_EQ(plain.size(), sizes.at(menu)) << menu;
    EXPECT_EQ(shown(menu, sensorsAbsent), plain) << menu;
  }
  // Even with both sensor types at kNone, these two menus still list both sensor values, whereas
  // Menu_MeasuredValues drops them.
  for (auto* menu : {"HEADER", "observe_menu"}) {
    auto names = shown(menu, sensorsAbsent);
    for (auto* sensor : {"ST_SensorValue_1", "ST_SensorValue_2"})
      EXPECT_NE(std::find(names.begin(), names.end(), sensor), names.end()) << menu << " " << sensor;
  }
}

TEST(HostMenus, RepeatTheirOperatingCounterparts) {
  // Entry for entry and in order, the host menus must equal their operating counterparts.
  EXPECT_EQ(shown("simulation_menu", {}), shown("Menu_Simulation_1_180223", {}));
  EXPECT_EQ(shown("diagnosis_menu", {}), shown("Menu_DiagnosticList_1_180223", {}));
  // reset_menu holds only the first entry of the operating reset menu.
  EXPECT_EQ(shown("reset_menu", {}), Names{shown("Menu_Reset_1_180223", {}).front()});
  auto advanced = shown("Menu_AdvancedSetup_1_178054", {});
  auto lock = shown("lock_unlock_menu", {});
  // The indices are positions in the advanced setup list under Loaded's initial values. Position 4
  // is skipped, and a conditional entry appearing earlier in that list would shift the positions.
  EXPECT_EQ(lock[0], advanced[2]);  // access code, user level, then locking state
  EXPECT_EQ(lock[1], advanced[3]);
  EXPECT_EQ(lock[2], advanced[5]);
}

// ddhost prints the menu as one JSON line ending in a newline, with its name, its label and each
// item's name and kind.
TEST(HostMenus, DdhostPrintsAMenu) {
  EXPECT_EQ(test::ddhost("menu reset_menu"),
            "{\"name\": \"reset_menu\", \"label\": \"Reset|de|Zurücksetzen\", \"items\": [{\"name\": "
            "\"STD_ResetLevel_1\", \"kind\": 0}]}\n");
  // The --set options give both sensors type 251. Only a substring is checked: the two entries
  // that remain, with the sub-menu marked as kind 2.
  auto out = test::ddhost("--set ST_SensorType_1=251 --set ST_SensorType_2=251 menu Menu_MeasuredValues_1_180223");
  EXPECT_NE(out.find("\"items\": [{\"name\": \"TRJ_DeviceTempValue_1\", \"kind\": 0}, {\"name\": "
                     "\"Menu_MinMaxValues_1_180223\", \"kind\": 2}]"),
            std::string::npos)
      << out;
}

}  // namespace
