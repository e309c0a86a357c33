// The expert branch's sensor menus: both inputs in full, their trimming and linearization, and
// the measurement diagnostics. Most entries show only for the sensor types they apply to.
#include "menus/model.h"

namespace menus {

namespace {

// The menus of one input; the sensor-2 menus test only sensor-2 values.
struct Input {
  std::string n;  // "1" or "2"
  std::string menu, trim, linearization;
};

MenuData sensorMenu(const Input& in, const char* label) {
  auto st = [&](const char* stem) { return std::string(stem) + in.n; };
  return {in.menu,
          label,
          {var(st("ST_SensorType_")), when(var(st("ST_SensorConnection_"))), when(var(st("ST_WireCompensation_"))),
           when(var(st("ST_RjType_"))), when(var(st("ST_FixedRjValue_"))), when(var(st("ST_SensorOffset_"))),
           when(var(st("ST_SensorLowerLimit_"))), when(var(st("ST_SensorUpperLimit_"))),
           when(var(st("ST_SensorSerialNumber_"))), menu(in.trim), when(menu(in.linearization))}};
}

MenuData trimMenu(const Input& in) {
  auto st = [&](const char* stem) { return std::string(stem) + in.n; };
  return {in.trim,
          "Sensor trimming|de|Sensor Trimmung",
          {var(st("ST_SensorTrim_")), when(var(st("ST_SensorTrimLo_"))), when(var(st("ST_SensorTrimHi_"))),
           when(var(st("ST_SensorTrimMinSpan_")))}};
}

MenuData linearizationMenu(const Input& in) {
  auto st = [&](const char* stem) { return when(var(std::string(stem) + in.n)); };
  return {in.linearization,
          "Linearization|de|Linearisierung|fr|Linéarisation|it|Linearizzazione|es|Linealización",
          {st("ST_SensorLowerLimit_"), st("ST_SensorUpperLimit_"), st("ST_CalVandusenR0_"), st("ST_CalVandusenA_"),
           st("ST_CalVandusenB_"), st("ST_CalVandusenC_"), st("ST_PolyNickelCopperR0_"), st("ST_PolyNickelCopperA_"),
           st("ST_PolyNickelCopperB_")}};
}

}  // namespace

std::vector<MenuData> expertSensorMenus() {
  const Input s1{"1", "Menu_Sensor1_1_178053", "Menu_SensorTrim_1_178053", "Menu_Linearization_1_178053"};
  const Input s2{"2", "Menu_Sensor2_1_178053", "Menu_Sensor2Trim_1_178053", "Menu_Linearization2_1_178053"};
  return menuList({
      {"Menu_Sensors_1_178053",
       "Sensor|de|Sensorik",
       {menu("Menu_Sensor1_1_178053"), menu("Menu_Sensor2_1_178053"), menu("Menu_DiagnosticSettings_1_178053")}},
      sensorMenu(s1, "Sensor 1|de|Sensor 1"),
      sensorMenu(s2, "Sensor 2|de|Sensor 2"),
      {"Menu_DiagnosticSettings_1_178053",
       "Diagnostic settings|de|Diagnoseeinstellungen",
       {when(var("MS_CorrosionDetection_1")), when(var("MS_DriftMode_1")), when(var("MS_DriftAlarmCategory_1")),
        when(var("MS_DriftValue_1")), when(var("MS_ThresholdValue_1")), var("DS_CalibCounterCntrl_1"),
        var("DS_CalibCounterAlarm_1"), var("DS_CalibCounterInit_1"), var("DS_CalibCounter_1")}},
      trimMenu(s1),
      linearizationMenu(s1),
      trimMenu(s2),
      linearizationMenu(s2),
  });
}

}  // namespace menus
