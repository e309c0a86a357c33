// The expert branch's menus whose entries follow the device's values.
#include "catalogue/codes.h"
#include "tests/menus/menu_entries.h"

namespace {

using test::Loaded;
using test::Settings;
using Names = std::vector<std::string>;

// Sensor type codes used as inputs; the plain numbers below are values chosen as members of the
// groups their comments name.
constexpr int64_t kNoSensor = codes::SensorType::NoSensor;
constexpr int64_t kCvd = codes::SensorType::CallendarVanDusen;
constexpr int64_t kMillivolt = codes::SensorType::Millivolt;
constexpr int64_t kPt100 = 12;    // a resistance type
constexpr int64_t kTypeK = 131;   // a thermocouple type
constexpr int64_t kPolyNi = 240;  // polynomial types
constexpr int64_t kPolyCu = 247;

// One request: the menu to compute, the host values set before it, and the entry names expected in
// order.
struct Case {
  const char* menu;
  Settings values;
  Names expected;
};

// Every case gets a fresh Loaded session, so values from one case never reach the next, and a
// failure prints the menu with the values set.
void check(const std::vector<Case>& cases) {
  for (auto& c : cases) {
    Loaded s;
    test::apply(s, c.values);
    EXPECT_EQ(test::entryNames(*s.computeMenu(c.menu)), c.expected) << c.menu << test::describe(c.values);
  }
}

// Calibration counter entries that close the diagnostic settings menu in each of its cases.
const Names kCalibration = {"DS_CalibCounterCntrl_1", "DS_CalibCounterAlarm_1", "DS_CalibCounterInit_1",
                            "DS_CalibCounter_1"};
// Takes head by value so a braced list can be passed and a new joined vector returned.
Names plus(Names head, const Names& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Selector value 12 leaves out the decimal places entry that follows that selector, and 13 keeps
// it. Failure mode 1 adds the high alarm current before the trims, and the sensor and raw values
// show only for a sensor whose type is not NoSensor.
TEST(ExpertDeviceMenus, EntriesFollowTheValues) {
  const Names display = {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1", "DISPLAY_ValSelector1_1",
                         "DISPLAY_DecimalPlaces1_1", "DISPLAY_ValSelector2_1"};
  const Names output = {"CO_OutValue_1",  "CO_MeasuringMode_1",   "CO_Input04mA_1",
                        "CO_Input20mA_1", "CO_OutOfRangeAlarm_1", "CO_FailureMode_1"};
  const Names deviceTemp = {"TRJ_DeviceTempMax_1", "TRJ_DeviceTempMin_1", "TRJ_Method_ResetDevTempMinMax_1"};
  check({
      {"Menu_DisplayExpert_1_178053",
       {{"DISPLAY_ValSelector2_1", 12}, {"DISPLAY_ValSelector3_1", 13}},
       plus(display, {"DISPLAY_ValSelector3_1", "DISPLAY_DecimalPlaces3_1"})},
      {"Menu_DisplayExpert_1_178053",
       {{"DISPLAY_ValSelector2_1", 12}, {"DISPLAY_ValSelector3_1", 12}},
       plus(display, {"DISPLAY_ValSelector3_1"})},
      // An empty selector counts as 0, not as Off.
      {"Menu_DisplayExpert_1_178053",
       {},
       plus(display, {"DISPLAY_DecimalPlaces2_1", "DISPLAY_ValSelector3_1", "DISPLAY_DecimalPlaces3_1"})},
      {"Menu_Output_1_178053", {{"CO_FailureMode_1", 0}}, plus(output, {"CO_TrimValueLo_1", "CO_TrimValueHi_1"})},
      {"Menu_Output_1_178053",
       {{"CO_FailureMode_1", 1}},
       plus(output, {"CO_HiAlarmOutCurrent_1", "CO_TrimValueLo_1", "CO_TrimValueHi_1"})},
      {"Menu_MeasuredValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kNoSensor}},
       {"TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_178053"}},
      {"Menu_MeasuredValues_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_SensorType_2", kNoSensor}},
       {"ST_SensorValue_1", "ST_SensorRawValue_1", "TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_178053"}},
      {"Menu_MeasuredValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kTypeK}},
       {"ST_SensorValue_2", "ST_SensorRawValue_2", "TRJ_DeviceTempValue_1", "Menu_MinMaxValues_1_178053"}},
      {"Menu_MinMaxValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kNoSensor}, {"__QVT__OnlineMode", 1}},
       deviceTemp},
      // The sensor reset is offered for a connected sensor 2 only while online (1), not while
      // online synchronous (2) or offline.
      {"Menu_MinMaxValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 0}},
       plus({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2"}, deviceTemp)},
      {"Menu_MinMaxValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 2}},
       plus({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2"}, deviceTemp)},
      {"Menu_MinMaxValues_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kPt100}, {"__QVT__OnlineMode", 1}},
       plus({"ST_SensorMinIndicator_2", "ST_SensorMaxIndicator_2", "ST_Method_ResetSensorMinMaxValues_1"}, deviceTemp)},
      {"Menu_MinMaxValues_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_SensorType_2", kNoSensor}, {"__QVT__OnlineMode", 0}},
       plus({"ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_1", "ST_Method_ResetSensorMinMaxValues_1"}, deviceTemp)},
  });
}

// Wire compensation shows only with connection 2 and a resistance-side type, and the linearization
// submenu shows for Callendar-Van Dusen and both polynomial types. A thermocouple shows its
// junction type instead of the connection, with the fixed junction value at junction type 3, while
// a millivolt input shows neither.
TEST(ExpertSensorMenus, SensorOneFollowsTypeConnectionAndJunction) {
  const Names limits = {"ST_SensorOffset_1", "ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1",
                        "ST_SensorSerialNumber_1", "Menu_SensorTrim_1_178053"};
  check({
      {"Menu_Sensor1_1_178053", {{"ST_SensorType_1", kNoSensor}}, {"ST_SensorType_1", "Menu_SensorTrim_1_178053"}},
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kCvd}, {"ST_SensorConnection_1", 2}},
       plus(plus({"ST_SensorType_1", "ST_SensorConnection_1", "ST_WireCompensation_1"}, limits),
            {"Menu_Linearization_1_178053"})},
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kPolyNi}, {"ST_SensorConnection_1", 3}},
       plus(plus({"ST_SensorType_1", "ST_SensorConnection_1"}, limits), {"Menu_Linearization_1_178053"})},
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kPolyCu}, {"ST_SensorConnection_1", 3}},
       plus(plus({"ST_SensorType_1", "ST_SensorConnection_1"}, limits), {"Menu_Linearization_1_178053"})},
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_SensorConnection_1", 4}},
       plus({"ST_SensorType_1", "ST_SensorConnection_1"}, limits)},
      // A stale 2-wire connection does not show the compensation for a thermocouple.
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kTypeK}, {"ST_RjType_1", 3}, {"ST_SensorConnection_1", 2}},
       plus({"ST_SensorType_1", "ST_RjType_1", "ST_FixedRjValue_1"}, limits)},
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kTypeK}, {"ST_RjType_1", 1}},
       plus({"ST_SensorType_1", "ST_RjType_1"}, limits)},
      // A stale fixed-value junction does not show its preset for a resistance type.
      {"Menu_Sensor1_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_RjType_1", 3}, {"ST_SensorConnection_1", 3}},
       plus({"ST_SensorType_1", "ST_SensorConnection_1"}, limits)},
      {"Menu_Sensor1_1_178053", {{"ST_SensorType_1", kMillivolt}}, plus({"ST_SensorType_1"}, limits)},
  });
}

// Trim value 1 adds the low, high and minimum span entries. The linearization menu shows the
// limits plus the coefficients of its type: four for Callendar-Van Dusen, three for polynomial,
// none for Pt100, and with no sensor nothing at all.
TEST(ExpertSensorMenus, TrimAndLinearization) {
  check({
      {"Menu_SensorTrim_1_178053", {{"ST_SensorTrim_1", 0}}, {"ST_SensorTrim_1"}},
      {"Menu_SensorTrim_1_178053",
       {{"ST_SensorTrim_1", 1}},
       {"ST_SensorTrim_1", "ST_SensorTrimLo_1", "ST_SensorTrimHi_1", "ST_SensorTrimMinSpan_1"}},
      {"Menu_Linearization_1_178053",
       {{"ST_SensorType_1", kCvd}},
       {"ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1", "ST_CalVandusenR0_1", "ST_CalVandusenA_1",
        "ST_CalVandusenB_1", "ST_CalVandusenC_1"}},
      {"Menu_Linearization_1_178053",
       {{"ST_SensorType_1", kPolyCu}},
       {"ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1", "ST_PolyNickelCopperR0_1", "ST_PolyNickelCopperA_1",
        "ST_PolyNickelCopperB_1"}},
      // Asked for outside a linearization type, the menu still answers.
      {"Menu_Linearization_1_178053",
       {{"ST_SensorType_1", kPt100}},
       {"ST_SensorLowerLimit_1", "ST_SensorUpperLimit_1"}},
      {"Menu_Linearization_1_178053", {{"ST_SensorType_1", kNoSensor}}, {}},
  });
}

// The sensor-2 menus test only sensor-2 values: sensor-1 values that would show an entry for
// sensor 1 show nothing here, and the other way round.
TEST(ExpertSensorMenus, SensorTwoTestsOnlyItsOwnValues) {
  // Sensor 2 follows the same rules as sensor 1, with the _2 names and the Sensor2Trim and
  // Linearization2 submenus, and with no sensor 2 only its type and trim submenu show.
  check({
      {"Menu_Sensor2_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kPt100}, {"ST_SensorConnection_2", 2}},
       {"ST_SensorType_2", "ST_SensorConnection_2", "ST_WireCompensation_2", "ST_SensorOffset_2",
        "ST_SensorLowerLimit_2", "ST_SensorUpperLimit_2", "ST_SensorSerialNumber_2", "Menu_Sensor2Trim_1_178053"}},
      {"Menu_Sensor2_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kPolyNi}, {"ST_SensorConnection_2", 3}},
       {"ST_SensorType_2", "ST_SensorConnection_2", "ST_SensorOffset_2", "ST_SensorLowerLimit_2",
        "ST_SensorUpperLimit_2", "ST_SensorSerialNumber_2", "Menu_Sensor2Trim_1_178053",
        "Menu_Linearization2_1_178053"}},
      {"Menu_Sensor2_1_178053",
       {{"ST_SensorType_1", kCvd}, {"ST_SensorConnection_1", 2}, {"ST_SensorType_2", kNoSensor}},
       {"ST_SensorType_2", "Menu_Sensor2Trim_1_178053"}},
      {"Menu_Sensor2_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_RjType_1", 3}, {"ST_SensorType_2", kTypeK}, {"ST_RjType_2", 3}},
       {"ST_SensorType_2", "ST_RjType_2", "ST_FixedRjValue_2", "ST_SensorOffset_2", "ST_SensorLowerLimit_2",
        "ST_SensorUpperLimit_2", "ST_SensorSerialNumber_2", "Menu_Sensor2Trim_1_178053"}},
      {"Menu_Sensor2Trim_1_178053",
       {{"ST_SensorTrim_1", 0}, {"ST_SensorTrim_2", 1}},
       {"ST_SensorTrim_2", "ST_SensorTrimLo_2", "ST_SensorTrimHi_2", "ST_SensorTrimMinSpan_2"}},
      {"Menu_Sensor2Trim_1_178053", {{"ST_SensorTrim_1", 1}, {"ST_SensorTrim_2", 0}}, {"ST_SensorTrim_2"}},
      {"Menu_Linearization2_1_178053",
       {{"ST_SensorType_1", kCvd}, {"ST_SensorType_2", kPolyNi}},
       {"ST_SensorLowerLimit_2", "ST_SensorUpperLimit_2", "ST_PolyNickelCopperR0_2", "ST_PolyNickelCopperA_2",
        "ST_PolyNickelCopperB_2"}},
      {"Menu_Linearization2_1_178053",
       {{"ST_SensorType_1", kPolyNi}, {"ST_SensorType_2", kCvd}},
       {"ST_SensorLowerLimit_2", "ST_SensorUpperLimit_2", "ST_CalVandusenR0_2", "ST_CalVandusenA_2",
        "ST_CalVandusenB_2", "ST_CalVandusenC_2"}},
  });
}

// MS_DriftMode_1 and MS_ThresholdValue_1 show only when both inputs are fitted. Drift mode 12
// hides the alarm category and drift value that modes 0 and 1 show, and with no sensor on either
// input only the calibration counters remain.
TEST(ExpertSensorMenus, DiagnosticSettings) {
  const Names drift = {"MS_DriftMode_1", "MS_DriftAlarmCategory_1", "MS_DriftValue_1", "MS_ThresholdValue_1"};
  const Names dual = {"MS_DriftMode_1", "MS_ThresholdValue_1"};  // both inputs fitted, drift off
  check({
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kNoSensor}, {"ST_SensorType_2", kNoSensor}, {"MS_DriftMode_1", 12}},
       kCalibration},
      // Alarm category and set point test the drift mode alone.
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kPt100},
        {"ST_SensorConnection_1", 4},
        {"ST_SensorType_2", kNoSensor},
        {"MS_DriftMode_1", 1}},
       plus({"MS_CorrosionDetection_1", "MS_DriftAlarmCategory_1", "MS_DriftValue_1"}, kCalibration)},
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_SensorConnection_1", 2}, {"ST_SensorType_2", kPt100}, {"MS_DriftMode_1", 0}},
       plus(drift, kCalibration)},
      // Corrosion detection: a thermocouple on either input, or sensor 1 resistive in 4-wire.
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kPt100}, {"ST_SensorConnection_1", 3}, {"ST_SensorType_2", kTypeK}, {"MS_DriftMode_1", 12}},
       plus(plus({"MS_CorrosionDetection_1"}, dual), kCalibration)},
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kTypeK}, {"ST_SensorType_2", kNoSensor}, {"MS_DriftMode_1", 12}},
       plus({"MS_CorrosionDetection_1"}, kCalibration)},
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kPt100},
        {"ST_SensorConnection_1", 4},
        {"ST_SensorType_2", kMillivolt},
        {"MS_DriftMode_1", 12}},
       plus(plus({"MS_CorrosionDetection_1"}, dual), kCalibration)},
      // Sensor 2 resistive in 4-wire does not count: only sensor 1 has the resistance term.
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kPt100},
        {"ST_SensorConnection_1", 3},
        {"ST_SensorType_2", kPt100},
        {"ST_SensorConnection_2", 4},
        {"MS_DriftMode_1", 12}},
       plus(dual, kCalibration)},
      {"Menu_DiagnosticSettings_1_178053",
       {{"ST_SensorType_1", kMillivolt},
        {"ST_SensorConnection_1", 4},
        {"ST_SensorType_2", kPt100},
        {"MS_DriftMode_1", 12}},
       plus(dual, kCalibration)},
  });
}

// Every request reads the values anew: the same menu object follows a change between requests.
TEST(ExpertSensorMenus, EachRequestFollowsTheCurrentValues) {
  // One session is used throughout, so the second request sees the values the first one did not.
  Loaded s;
  s.host.set("ST_SensorType_1", hm::Variant::integer(kNoSensor));
  auto first = s.computeMenu("Menu_Sensor1_1_178053");
  auto firstItems = first->items;
  EXPECT_EQ(test::entryNames(*first).size(), 2u);
  s.host.set("ST_SensorType_1", hm::Variant::integer(kCvd));
  s.host.set("ST_SensorConnection_1", hm::Variant::integer(2));
  auto second = s.computeMenu("Menu_Sensor1_1_178053");
  EXPECT_EQ(first, second);  // the registered object, filled anew
  EXPECT_NE(second->items, firstItems);
  // With Callendar-Van Dusen in 2-wire: type, connection, compensation, five limit entries and
  // linearization make 9, against type plus trim (2) with no sensor.
  EXPECT_EQ(test::entryNames(*second).size(), 9u);
}

// A conditional entry evaluates its own condition, also next to an entry with the same one;
// a menu without conditional entries reads nothing.
TEST(ExpertMenus, EachConditionalEntryReadsItsOwnValues) {
  // Expected number of reads of one variable while a single menu is computed.
  struct ReadCase {
    const char* menu;
    Settings values;
    const char* var;
    size_t reads;
  };
  // Each count equals the number of conditional entries that test the variable: three trim
  // entries, the sensor value and raw value, the two drift entries. Expert and HART configuration
  // have none.
  for (auto& c : std::vector<ReadCase>{
           {"Menu_SensorTrim_1_178053", {{"ST_SensorTrim_1", 0}}, "ST_SensorTrim_1", 3},
           {"Menu_Sensor2Trim_1_178053", {{"ST_SensorTrim_2", 1}}, "ST_SensorTrim_2", 3},
           {"Menu_MeasuredValues_1_178053", {{"ST_SensorType_1", kNoSensor}}, "ST_SensorType_1", 2},
           // Sensor 1 connected decides the reset, yet its online operand is read.
           {"Menu_MinMaxValues_1_178053", {{"ST_SensorType_1", kPt100}}, "__QVT__OnlineMode", 1},
           {"Menu_DiagnosticSettings_1_178053", {{"MS_DriftMode_1", 12}}, "MS_DriftMode_1", 2},
           {"Menu_Expert_1_178053", {}, "STD_AccessCode_1", 0},
           {"Menu_HARTConfig_1_178053", {}, "HO_BurstCtrl_1", 0},
       }) {
    Loaded s;
    test::apply(s, c.values);
    // Clears the reads made while applying the values, so only the menu's own reads are counted.
    s.host.clearTrace();
    s.computeMenu(c.menu);
    auto trace = s.host.traceLines();
    EXPECT_EQ(test::reads(trace, c.var), c.reads) << c.menu << " " << c.var;
    // A count of 0 also requires that no variable is fetched at all.
    if (c.reads == 0) {
      EXPECT_TRUE(test::filter(trace, "GetVariable").empty()) << c.menu;
    }
  }
}

}  // namespace
