// The setup branch: what a device needs at commissioning, then the advanced settings.
#include "menus/model.h"

namespace menus {

namespace {

// Unit first, then for each sensor its unguarded type followed by guarded connection, wire
// compensation and Rj items. It ends with the PV assignment, the 4 mA and 20 mA inputs, and the
// advanced submenu. Offsets are left to the advanced menu and limits to the expert menus.
constexpr MenuEntry kSetup[] = {var("MS_Unit_1"),
                                var("ST_SensorType_1"),
                                when(var("ST_SensorConnection_1")),
                                when(var("ST_WireCompensation_1")),
                                when(var("ST_RjType_1")),
                                when(var("ST_FixedRjValue_1")),
                                var("ST_SensorType_2"),
                                when(var("ST_SensorConnection_2")),
                                when(var("ST_WireCompensation_2")),
                                when(var("ST_RjType_2")),
                                when(var("ST_FixedRjValue_2")),
                                var("DV_PVAssign_1"),
                                var("CO_Input04mA_1"),
                                var("CO_Input20mA_1"),
                                menu("Menu_AdvancedSetup_1_178054")};

// Tags and access settings, then two submenus; the locking state here follows the device
// temperature alarm rather than the user level.
constexpr MenuEntry kAdvancedSetup[] = {var("STD_ENPDeviceTag_1"),
                                        var("HO_Tag_1"),
                                        var("STD_AccessCode_1"),
                                        var("STD_UserLevel_1"),
                                        var("DS_DeviceTempAlarm_1"),
                                        var("STD_LockingState_1"),
                                        menu("Menu_SensorsAdvSetup_1_178054"),
                                        menu("Menu_CurrentOutputX_1_178054")};

// Every entry is guarded, so when no guard holds, attrs builds an empty item list. This holds both
// offsets plus the expert diagnostic settings without the calibration counter.
constexpr MenuEntry kSensorsAdvSetup[] = {when(var("ST_SensorOffset_1")),       when(var("ST_SensorOffset_2")),
                                          when(var("MS_CorrosionDetection_1")), when(var("MS_DriftMode_1")),
                                          when(var("MS_DriftAlarmCategory_1")), when(var("MS_DriftValue_1")),
                                          when(var("MS_ThresholdValue_1"))};

// The expert output menu without its 4 mA and 20 mA inputs, which kSetup already lists.
constexpr MenuEntry kCurrentOutputX[] = {
    var("CO_OutValue_1"),    var("CO_MeasuringMode_1"),           var("CO_OutOfRangeAlarm_1"),
    var("CO_FailureMode_1"), when(var("CO_HiAlarmOutCurrent_1")), var("CO_TrimValueLo_1"),
    var("CO_TrimValueHi_1")};

// Menu_SensorsAdvSetup_1_178054 takes the same label as the expert sensors menu, though their
// entries differ.
constexpr Menu kMenus[] = {
    {"Menu_Setup_1_178054", "Setup |de|Setup |fr|Configuration |it|Configurazione |es|Ajuste ", kSetup},
    {"Menu_AdvancedSetup_1_178054",
     "Advanced setup|de|Erweitertes Setup|fr|Configuration étendue|it|Configurazione avanzata|es|Ajuste avanzado",
     kAdvancedSetup},
    {"Menu_SensorsAdvSetup_1_178054", "Sensor|de|Sensorik", kSensorsAdvSetup},
    {"Menu_CurrentOutputX_1_178054",
     "Current output |de|Stromausgang |fr|Sortie courant |it|Uscita in corrente |es|Salida de corriente ",
     kCurrentOutputX},
};

}  // namespace

// Returns a view over this file's static four-menu table.
std::span<const Menu> setupBranch() { return kMenus; }

}  // namespace menus
