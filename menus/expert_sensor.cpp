// The expert branch's sensor menus: both inputs in full, their trimming and linearization, and
// the measurement diagnostics. Most entries show only for the sensor types they apply to; the
// sensor-2 menus test only sensor-2 values.
#include "menus/model.h"

namespace menus {

namespace {

// Two sensor menus and the measurement diagnostics; each input's sensor type is chosen inside its
// own menu.
constexpr MenuEntry kSensors[] = {menu("Menu_Sensor1_1_178053"), menu("Menu_Sensor2_1_178053"),
                                  menu("Menu_DiagnosticSettings_1_178053")};

// Only the sensor type and the trim menu are unguarded. Every other entry, the linearization menu
// included, follows its item's guard, which attrs checks each time it builds the menu. So a change
// of ST_SensorType_1 can change what shows next time.
constexpr MenuEntry kSensor1[] = {var("ST_SensorType_1"),
                                  when(var("ST_SensorConnection_1")),
                                  when(var("ST_WireCompensation_1")),
                                  when(var("ST_RjType_1")),
                                  when(var("ST_FixedRjValue_1")),
                                  when(var("ST_SensorOffset_1")),
                                  when(var("ST_SensorLowerLimit_1")),
                                  when(var("ST_SensorUpperLimit_1")),
                                  when(var("ST_SensorSerialNumber_1")),
                                  menu("Menu_SensorTrim_1_178053"),
                                  when(menu("Menu_Linearization_1_178053"))};

// Mirrors kSensor1 in the same order, with _2 items and the sensor-2 trim and linearization menus,
// so an entry added to one has a matching place in the other.
constexpr MenuEntry kSensor2[] = {var("ST_SensorType_2"),
                                  when(var("ST_SensorConnection_2")),
                                  when(var("ST_WireCompensation_2")),
                                  when(var("ST_RjType_2")),
                                  when(var("ST_FixedRjValue_2")),
                                  when(var("ST_SensorOffset_2")),
                                  when(var("ST_SensorLowerLimit_2")),
                                  when(var("ST_SensorUpperLimit_2")),
                                  when(var("ST_SensorSerialNumber_2")),
                                  menu("Menu_Sensor2Trim_1_178053"),
                                  when(menu("Menu_Linearization2_1_178053"))};

// The corrosion and drift entries are guarded, and the four calibration-counter values always
// show. Setup's sensor menu repeats the five guarded entries.
constexpr MenuEntry kDiagnosticSettings[] = {
    when(var("MS_CorrosionDetection_1")), when(var("MS_DriftMode_1")),      when(var("MS_DriftAlarmCategory_1")),
    when(var("MS_DriftValue_1")),         when(var("MS_ThresholdValue_1")), var("DS_CalibCounterCntrl_1"),
    var("DS_CalibCounterAlarm_1"),        var("DS_CalibCounterInit_1"),     var("DS_CalibCounter_1")};

// The trim selection always shows; the low, high and minimum-span values follow their guards.
constexpr MenuEntry kTrim1[] = {var("ST_SensorTrim_1"), when(var("ST_SensorTrimLo_1")), when(var("ST_SensorTrimHi_1")),
                                when(var("ST_SensorTrimMinSpan_1"))};

constexpr MenuEntry kTrim2[] = {var("ST_SensorTrim_2"), when(var("ST_SensorTrimLo_2")), when(var("ST_SensorTrimHi_2")),
                                when(var("ST_SensorTrimMinSpan_2"))};

// Every entry is guarded, so the CalVandusen group and the PolyNickelCopper group each show only
// while their own guards hold. The limits also appear in kSensor1, and since when() takes the
// guard from the item name, they show or hide together in both menus.
constexpr MenuEntry kLinearization1[] = {
    when(var("ST_SensorLowerLimit_1")),   when(var("ST_SensorUpperLimit_1")),  when(var("ST_CalVandusenR0_1")),
    when(var("ST_CalVandusenA_1")),       when(var("ST_CalVandusenB_1")),      when(var("ST_CalVandusenC_1")),
    when(var("ST_PolyNickelCopperR0_1")), when(var("ST_PolyNickelCopperA_1")), when(var("ST_PolyNickelCopperB_1"))};

// Same layout as kLinearization1 with the sensor-2 items and their guards.
constexpr MenuEntry kLinearization2[] = {
    when(var("ST_SensorLowerLimit_2")),   when(var("ST_SensorUpperLimit_2")),  when(var("ST_CalVandusenR0_2")),
    when(var("ST_CalVandusenA_2")),       when(var("ST_CalVandusenB_2")),      when(var("ST_CalVandusenC_2")),
    when(var("ST_PolyNickelCopperR0_2")), when(var("ST_PolyNickelCopperA_2")), when(var("ST_PolyNickelCopperB_2"))};

// Shared by both trim menus, and carries only English and German, unlike kLinearizationLabel.
constexpr eng::Text kTrimLabel = "Sensor trimming|de|Sensor Trimmung";
constexpr eng::Text kLinearizationLabel =
    "Linearization|de|Linearisierung|fr|Linéarisation|it|Linearizzazione|es|Linealización";

// The two sensor menus share their trim and linearization labels but not their entry arrays.
// Menu_Sensors_1_178053 is opened from the expert root in expert_device.cpp.
constexpr Menu kMenus[] = {
    {"Menu_Sensors_1_178053", "Sensor|de|Sensorik", kSensors},
    {"Menu_Sensor1_1_178053", "Sensor 1|de|Sensor 1", kSensor1},
    {"Menu_Sensor2_1_178053", "Sensor 2|de|Sensor 2", kSensor2},
    {"Menu_DiagnosticSettings_1_178053", "Diagnostic settings|de|Diagnoseeinstellungen", kDiagnosticSettings},
    {"Menu_SensorTrim_1_178053", kTrimLabel, kTrim1},
    {"Menu_Linearization_1_178053", kLinearizationLabel, kLinearization1},
    {"Menu_Sensor2Trim_1_178053", kTrimLabel, kTrim2},
    {"Menu_Linearization2_1_178053", kLinearizationLabel, kLinearization2},
};

}  // namespace

// Covers only the sensor part of the expert branch.
std::span<const Menu> expertSensorMenus() { return kMenus; }

}  // namespace menus
