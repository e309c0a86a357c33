// The expert branch by device function: system and display, output and communication. Its copies
// of the diagnostic menus are in diagnostic.cpp, its sensor menus in expert_sensor.cpp.
#include "menus/model.h"

namespace menus {

namespace {

// Root of the expert branch: access code, user level and locking state, then five submenus.
// Menu_Sensors_1_178053 is defined in expert_sensor.cpp; the other four are in kMenus below.
constexpr MenuEntry kExpert[] = {var("STD_AccessCode_1"),
                                 var("STD_UserLevel_1"),
                                 var("STD_LockingState_1"),
                                 menu("Menu_System_1_178053"),
                                 menu("Menu_Sensors_1_178053"),
                                 menu("Menu_Output_1_178053"),
                                 menu("Menu_Communication_1_178053"),
                                 menu("Menu_Diagnostics_1_178053")};

// System settings; the last entry opens the expert display menu.
constexpr MenuEntry kSystem[] = {
    var("MS_Unit_1"),        var("DV_PVDamping_1"),       var("DS_AlarmDelay_1"),
    var("MS_MainsFilter_1"), var("DS_DeviceTempAlarm_1"), menu("Menu_DisplayExpert_1_178053")};

// Output settings in full, where only the high-alarm current is conditional. Setup's
// current-output menu has the same entries except the 4 mA and 20 mA inputs, which setup shows in
// its first menu instead.
constexpr MenuEntry kOutput[] = {var("CO_OutValue_1"),
                                 var("CO_MeasuringMode_1"),
                                 var("CO_Input04mA_1"),
                                 var("CO_Input20mA_1"),
                                 var("CO_OutOfRangeAlarm_1"),
                                 var("CO_FailureMode_1"),
                                 when(var("CO_HiAlarmOutCurrent_1")),
                                 var("CO_TrimValueLo_1"),
                                 var("CO_TrimValueHi_1")};

// Three HART submenus, all defined in kMenus below.
constexpr MenuEntry kCommunication[] = {menu("Menu_HARTConfig_1_178053"), menu("Menu_HARTInfo_1_178053"),
                                        menu("Menu_HARTOutput_1_178053")};

// Same layout as the diagnostic branch's root, but every menu name ends in _178053. Three of them
// are the copies kept in diagnostic.cpp. Device info, measured values and reset open this file's
// own expert versions.
constexpr MenuEntry kDiagnostics[] = {
    var("DS_ActualDiagnostics1_1"),       var("DS_LastDiagnostics1_1"),       var("DS_OperatingTime_1"),
    menu("Menu_DiagnosticList_1_178053"), menu("Menu_EventLogBook_1_178053"), menu("Menu_DeviceInfoExpert_1_178053"),
    menu("Menu_MeasuredValues_1_178053"), menu("Menu_Simulation_1_178053"),   menu("Menu_Reset_1_178053")};

// Matches the operating branch's display menu entry for entry, including which decimal-places
// entries are guarded. It is a separate array, so an edit here does not reach the other menu.
constexpr MenuEntry kDisplayExpert[] = {var("DISPLAY_AlternatingTime_1"), var("DISPLAY_Format_1"),
                                        var("DISPLAY_ValSelector1_1"),    var("DISPLAY_DecimalPlaces1_1"),
                                        var("DISPLAY_ValSelector2_1"),    when(var("DISPLAY_DecimalPlaces2_1")),
                                        var("DISPLAY_ValSelector3_1"),    when(var("DISPLAY_DecimalPlaces3_1"))};

// Both tags, polling address, preambles, burst control and four burst variables, then the
// configuration-changed flag followed by the method that resets it. None of the entries is
// conditional.
constexpr MenuEntry kHartConfig[] = {
    var("STD_ENPDeviceTag_1"),     var("HO_Tag_1"),           var("HO_PollingAddress_1"),
    var("HO_MinNrPreambleResp_1"), var("HO_BurstCtrl_1"),     var("HO_BurstCmd_1"),
    var("DV_BurstVar0_1"),         var("DV_BurstVar1_1"),     var("DV_BurstVar2_1"),
    var("DV_BurstVar3_1"),         var("HO_ConfigChanged_1"), method("HO_Method_ResetConfigChanged_1")};

constexpr MenuEntry kHartInfo[] = {var("HO_DeviceType_1"), var("HO_RevDevice_1"), var("HO_RevHART_1"),
                                   var("HO_Descriptor_1"), var("HO_Message_1"),   var("HO_RevisionHW_1"),
                                   var("HO_RevSW_1"),      var("HO_DateCode_1")};

// Each dynamic variable's assignment sits just before its value, from PV to QV.
constexpr MenuEntry kHartOutput[] = {var("DV_PVAssign_1"), var("DV_PVValue_1"),  var("DV_SVAssign_1"),
                                     var("DV_SVValue_1"),  var("DV_TVAssign_1"), var("DV_TVValue_1"),
                                     var("DV_QVAssign_1"), var("DV_QVValue_1")};

// Starts with the same five values as the diagnostic branch's device info, then adds order codes,
// versions and manufacturer data. DS_StaticRevision_1 stays last in both lists.
constexpr MenuEntry kDeviceInfoExpert[] = {var("STD_ENPDeviceTag_1"),
                                           var("STD_ENPDeviceSerialNumber_1"),
                                           var("STD_ENPDeviceFirmwareRevision_1"),
                                           var("STD_ENPDeviceName_1"),
                                           var("STD_ENPDeviceOrderIdent_1"),
                                           var("STD_ENPDeviceOrderCodeAPS1_1"),
                                           var("STD_ENPDeviceOrderCodeAPS2_1"),
                                           var("STD_ENPDeviceOrderCodeAPS3_1"),
                                           var("STD_ENPVersion_1"),
                                           var("HO_RevDevice_1"),
                                           var("STD_ManufacturerID_1"),
                                           var("STD_ManufacturerName_1"),
                                           var("STD_HardwareVersion_1"),
                                           var("DS_StaticRevision_1")};

// Adds each sensor's raw value beside its value, all four guarded. The last entry opens the
// _178053 min/max copy held in diagnostic.cpp.
constexpr MenuEntry kMeasuredValues[] = {when(var("ST_SensorValue_1")), when(var("ST_SensorRawValue_1")),
                                         when(var("ST_SensorValue_2")), when(var("ST_SensorRawValue_2")),
                                         var("TRJ_DeviceTempValue_1"),  menu("Menu_MinMaxValues_1_178053")};

// Only the reset level; the diagnostic branch's reset menu also carries __QVT__INVOKEFUNCTIONID.
constexpr MenuEntry kReset[] = {var("STD_ResetLevel_1")};

// Menu_Expert_1_178053 is opened from the operating root, and every other name here is referenced
// by a menu() entry above. The labels for device information, measured values and reset repeat the
// diagnostic branch's text rather than sharing a constant.
constexpr Menu kMenus[] = {
    {"Menu_Expert_1_178053", "Expert|de|Experte|fr|Expert|it|Esperto|es|Experto", kExpert},
    {"Menu_System_1_178053", "System |de|System|fr|Système |it|Sistema |es|Sistema", kSystem},
    {"Menu_Output_1_178053", "Output |de|Ausgang |fr|Sortie |it|Uscita |es|Salida ", kOutput},
    {"Menu_Communication_1_178053", "Communication|de|Kommunikation|fr|Communication|it|Comunicazione|es|Comunicación",
     kCommunication},
    {"Menu_Diagnostics_1_178053", "Diagnostics |de|Diagnose |fr|Diagnostic |it|Diagnostica |es|Diagnóstico ",
     kDiagnostics},
    {"Menu_DisplayExpert_1_178053", "Display |de|Anzeige |fr|Affichage |it|Display |es|Visualización ", kDisplayExpert},
    {"Menu_HARTConfig_1_178053",
     "HART configuration|de|HART-Konfiguration|fr|Configuration HART|it|Configurazione HART|es|Configuración HART",
     kHartConfig},
    {"Menu_HARTInfo_1_178053", "HART info|de|HART-Info|fr|Info HART|it|Informazioni HART|es|Información HART",
     kHartInfo},
    {"Menu_HARTOutput_1_178053", "HART output |de|HART-Ausgang |fr|Sortie HART |it|Uscita HART |es|Salida HART ",
     kHartOutput},
    {"Menu_DeviceInfoExpert_1_178053",
     "Device information |de|Geräteinformation |fr|Information appareil |it|Informazioni sul dispositivo "
     "|es|Información del dispositivo ",
     kDeviceInfoExpert},
    {"Menu_MeasuredValues_1_178053",
     "Measured values|de|Messwerte|fr|Valeurs mesurées|it|Valori misurati|es|Valores medidos", kMeasuredValues},
    {"Menu_Reset_1_178053",
     "Device reset|de|Gerät zurücksetzen|fr|Reset appareil|it|Reset del dispositivo|es|Resetear dispositivo", kReset},
};

}  // namespace

// Covers only this file's table; expert_sensor.cpp and diagnostic.cpp return the rest of the
// expert branch as separate spans.
std::span<const Menu> expertDeviceMenus() { return kMenus; }

}  // namespace menus
