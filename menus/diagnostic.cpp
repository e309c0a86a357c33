// The diagnostic branch: current and past diagnostics, device information, measured values,
// simulation and reset.
#include "menus/model.h"

namespace menus {

namespace {

// Top of the diagnostic branch: the current and last diagnostics and the operating time as values,
// then six submenus. Each submenu is named by an entry of kMenus below.
constexpr MenuEntry kDiagnostic[] = {
    var("DS_ActualDiagnostics1_1"),       var("DS_LastDiagnostics1_1"),       var("DS_OperatingTime_1"),
    menu("Menu_DiagnosticList_1_180223"), menu("Menu_EventLogBook_1_180223"), menu("Menu_DeviceInfo_1_180223"),
    menu("Menu_MeasuredValues_1_180223"), menu("Menu_Simulation_1_180223"),   menu("Menu_Reset_1_180223")};

// The expert branch holds a copy of each of these four, under a name of its own.
constexpr eng::Text kDiagnosticListLabel =
    "Diagnostics list |de|Diagnoseliste |fr|Liste de diagnostic |it|Elenco di diagnostica |es|Lista de "
    "diagnósticos ";
// The count comes first, then three current diagnostics, each followed by its channel. The count
// does not gate anything: none of the seven entries uses when(), so all seven always show.
constexpr MenuEntry kDiagnosticList[] = {var("DS_ActualDiagCount_1"),    var("DS_ActualDiagnostics1_1"),
                                         var("DS_ActualDiagChannel1_1"), var("DS_ActualDiagnostics2_1"),
                                         var("DS_ActualDiagChannel2_1"), var("DS_ActualDiagnostics3_1"),
                                         var("DS_ActualDiagChannel3_1")};

constexpr eng::Text kEventLogBookLabel =
    "Event logbook|de|Ereignis-Logbuch|fr|Journal d'événements|it|Registro degli eventi|es|Lista de eventos";
// Five past diagnostics, each paired with its channel, and none of them conditional.
constexpr MenuEntry kEventLogBook[] = {var("DS_LastDiagnostics1_1"), var("DS_LastDiagChannel1_1"),
                                       var("DS_LastDiagnostics2_1"), var("DS_LastDiagChannel2_1"),
                                       var("DS_LastDiagnostics3_1"), var("DS_LastDiagChannel3_1"),
                                       var("DS_LastDiagnostics4_1"), var("DS_LastDiagChannel4_1"),
                                       var("DS_LastDiagnostics5_1"), var("DS_LastDiagChannel5_1")};

constexpr eng::Text kSimulationLabel = "Simulation |de|Simulation |fr|Simulation |it|Simulazione |es|Simulación ";
// Simulation mode and value, both always shown, here and in the expert copy that shares this
// array.
constexpr MenuEntry kSimulation[] = {var("CO_SimulationMode_1"), var("CO_SimulationValue_1")};

constexpr eng::Text kMinMaxValuesLabel =
    "Min/max values |de|Min/Max-Werte |fr|Valeurs min. / max. |it|Valori min/max |es|Valores mín./máx. ";
// The sensor min/max indicators and their reset method show only while their guards hold. The
// device-temperature min/max and its reset method always show. This menu is opened from
// kMeasuredValues, not from kDiagnostic.
constexpr MenuEntry kMinMaxValues[] = {when(var("ST_SensorMinIndicator_1")),
                                       when(var("ST_SensorMaxIndicator_1")),
                                       when(var("ST_SensorMinIndicator_2")),
                                       when(var("ST_SensorMaxIndicator_2")),
                                       when(method("ST_Method_ResetSensorMinMaxValues_1")),
                                       var("TRJ_DeviceTempMax_1"),
                                       var("TRJ_DeviceTempMin_1"),
                                       method("TRJ_Method_ResetDevTempMinMax_1")};

constexpr MenuEntry kDeviceInfo[] = {
    var("STD_ENPDeviceTag_1"),  var("STD_ENPDeviceSerialNumber_1"), var("STD_ENPDeviceFirmwareRevision_1"),
    var("STD_ENPDeviceName_1"), var("STD_ENPDeviceOrderIdent_1"),   var("DS_StaticRevision_1")};

// Sensor values are guarded and device temperature is not. The last entry opens the _180223
// min/max menu, while the expert measured-values menu opens the _178053 copy.
constexpr MenuEntry kMeasuredValues[] = {when(var("ST_SensorValue_1")), when(var("ST_SensorValue_2")),
                                         var("TRJ_DeviceTempValue_1"), menu("Menu_MinMaxValues_1_180223")};

// Reset level plus __QVT__INVOKEFUNCTIONID; the expert reset menu has only the reset level.
constexpr MenuEntry kReset[] = {var("STD_ResetLevel_1"), var("__QVT__INVOKEFUNCTIONID")};

// The branch root comes first and is the name the operating root opens. Each label carries English
// text and then |de|, |fr|, |it| and |es| sections.
constexpr Menu kMenus[] = {
    {"Menu_Diagnostic_PCW_1_180223", "Diagnostics |de|Diagnose |fr|Diagnostic |it|Diagnostica |es|Diagnóstico ",
     kDiagnostic},
    {"Menu_DiagnosticList_1_180223", kDiagnosticListLabel, kDiagnosticList},
    {"Menu_EventLogBook_1_180223", kEventLogBookLabel, kEventLogBook},
    {"Menu_DeviceInfo_1_180223",
     "Device information |de|Geräteinformation |fr|Information appareil |it|Informazioni sul dispositivo |es|"
     "Información del dispositivo ",
     kDeviceInfo},
    {"Menu_MeasuredValues_1_180223",
     "Measured values|de|Messwerte|fr|Valeurs mesurées|it|Valori misurati|es|Valores medidos", kMeasuredValues},
    {"Menu_Simulation_1_180223", kSimulationLabel, kSimulation},
    {"Menu_Reset_1_180223",
     "Device reset|de|Gerät zurücksetzen|fr|Reset appareil|it|Reset del dispositivo|es|Resetear dispositivo", kReset},
    {"Menu_MinMaxValues_1_180223", kMinMaxValuesLabel, kMinMaxValues},
};

// These four entries reuse the entry arrays and labels of four kMenus entries under _178053 names.
// The expert diagnostics and measured-values menus refer to those names. Because the arrays are
// shared, an edit to one of them shows in both branches.
constexpr Menu kExpertCopies[] = {
    {"Menu_DiagnosticList_1_178053", kDiagnosticListLabel, kDiagnosticList},
    {"Menu_EventLogBook_1_178053", kEventLogBookLabel, kEventLogBook},
    {"Menu_Simulation_1_178053", kSimulationLabel, kSimulation},
    {"Menu_MinMaxValues_1_178053", kMinMaxValuesLabel, kMinMaxValues},
};

}  // namespace

// Returns a view over a namespace-scope constexpr array, so the span stays valid for the life of
// the program and nothing is copied.
std::span<const Menu> diagnosticBranch() { return kMenus; }
std::span<const Menu> diagnosticExpertCopies() { return kExpertCopies; }

}  // namespace menus
