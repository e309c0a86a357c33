// The menus with fixed names that the host opens for its own windows; no entry is conditional.
#include "menus/model.h"

namespace menus {

namespace {

// Device name and tags, PV, both sensor values, output, device temperature, current diagnostic,
// and two __QVT__ items. The sensor values are unguarded here, although other menus guard them.
constexpr MenuEntry kHeader[] = {
    var("STD_ENPDeviceName_1"),    var("HO_Tag_1"),           var("DV_PVValue_1"),
    var("ST_SensorValue_1"),       var("ST_SensorValue_2"),   var("CO_OutValue_1"),
    var("TRJ_DeviceTempValue_1"),  var("STD_ENPDeviceTag_1"), var("DS_ActualDiagnostics1_1"),
    var("__QVT__StaticAvailTime"), var("__QVT__DynAvailTime")};

// All four dynamic variables, then output, both sensors and device temperature.
constexpr MenuEntry kObserve[] = {var("DV_PVValue_1"),     var("DV_SVValue_1"),         var("DV_TVValue_1"),
                                  var("DV_QVValue_1"),     var("CO_OutValue_1"),        var("ST_SensorValue_1"),
                                  var("ST_SensorValue_2"), var("TRJ_DeviceTempValue_1")};

// The same four dynamic variables that open kObserve, and nothing more.
constexpr MenuEntry kTrend[] = {var("DV_PVValue_1"), var("DV_SVValue_1"), var("DV_TVValue_1"), var("DV_QVValue_1")};

// The same three entries that open the expert root.
constexpr MenuEntry kLockUnlock[] = {var("STD_AccessCode_1"), var("STD_UserLevel_1"), var("STD_LockingState_1")};

constexpr MenuEntry kReset[] = {var("STD_ResetLevel_1")};

constexpr MenuEntry kSimulation[] = {var("CO_SimulationMode_1"), var("CO_SimulationValue_1")};

// The same entries in the same order as the diagnostic branch's diagnostics list, kept in an array
// of its own.
constexpr MenuEntry kDiagnosis[] = {var("DS_ActualDiagCount_1"),    var("DS_ActualDiagnostics1_1"),
                                    var("DS_ActualDiagChannel1_1"), var("DS_ActualDiagnostics2_1"),
                                    var("DS_ActualDiagChannel2_1"), var("DS_ActualDiagnostics3_1"),
                                    var("DS_ActualDiagChannel3_1")};

// HEADER uses the same label text, "RX401", as the operating root menu.
constexpr Menu kMenus[] = {
    {"HEADER", "RX401", kHeader},
    {"observe_menu", "Dynamic Variables|de|Beobachten", kObserve},
    {"trend_menu", "Process Trend|de|Trenddarstellung", kTrend},
    {"lock_unlock_menu", "Lock/Unlock|de|Sperren/Freigeben", kLockUnlock},
    {"reset_menu", "Reset|de|Zurücksetzen", kReset},
    {"simulation_menu", "Simulation|de|Simulation", kSimulation},
    {"diagnosis_menu", "Diagnosis|de|Diagnose", kDiagnosis},
};

}  // namespace

std::span<const Menu> hostMenus() { return kMenus; }

}  // namespace menus
