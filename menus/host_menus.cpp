// The menus with fixed names that the host opens for its own windows; no entry is conditional.
#include "menus/model.h"

namespace menus {

std::vector<MenuData> hostMenus() {
  return menuList({
      {"HEADER",
       "RX401",
       {var("STD_ENPDeviceName_1"), var("HO_Tag_1"), var("DV_PVValue_1"), var("ST_SensorValue_1"),
        var("ST_SensorValue_2"), var("CO_OutValue_1"), var("TRJ_DeviceTempValue_1"), var("STD_ENPDeviceTag_1"),
        var("DS_ActualDiagnostics1_1"), var("__QVT__StaticAvailTime"), var("__QVT__DynAvailTime")}},
      {"observe_menu",
       "Dynamic Variables|de|Beobachten",
       {var("DV_PVValue_1"), var("DV_SVValue_1"), var("DV_TVValue_1"), var("DV_QVValue_1"), var("CO_OutValue_1"),
        var("ST_SensorValue_1"), var("ST_SensorValue_2"), var("TRJ_DeviceTempValue_1")}},
      {"trend_menu",
       "Process Trend|de|Trenddarstellung",
       {var("DV_PVValue_1"), var("DV_SVValue_1"), var("DV_TVValue_1"), var("DV_QVValue_1")}},
      {"lock_unlock_menu",
       "Lock/Unlock|de|Sperren/Freigeben",
       {var("STD_AccessCode_1"), var("STD_UserLevel_1"), var("STD_LockingState_1")}},
      {"reset_menu", "Reset|de|Zurücksetzen", {var("STD_ResetLevel_1")}},
      {"simulation_menu", "Simulation|de|Simulation", {var("CO_SimulationMode_1"), var("CO_SimulationValue_1")}},
      {"diagnosis_menu",
       "Diagnosis|de|Diagnose",
       {var("DS_ActualDiagCount_1"), var("DS_ActualDiagnostics1_1"), var("DS_ActualDiagChannel1_1"),
        var("DS_ActualDiagnostics2_1"), var("DS_ActualDiagChannel2_1"), var("DS_ActualDiagnostics3_1"),
        var("DS_ActualDiagChannel3_1")}},
  });
}

}  // namespace menus
