// The diagnostic branch: current and past diagnostics, device information, measured values,
// simulation and reset.
#include "menus/model.h"

namespace menus {

// Menus the expert branch holds a copy of, under a name of its own.
MenuData diagnosticList(std::string name) {
  return {std::move(name),
          "Diagnostics list |de|Diagnoseliste |fr|Liste de diagnostic |it|Elenco di diagnostica |es|Lista de "
          "diagnósticos ",
          {var("DS_ActualDiagCount_1"), var("DS_ActualDiagnostics1_1"), var("DS_ActualDiagChannel1_1"),
           var("DS_ActualDiagnostics2_1"), var("DS_ActualDiagChannel2_1"), var("DS_ActualDiagnostics3_1"),
           var("DS_ActualDiagChannel3_1")}};
}

MenuData eventLogBook(std::string name) {
  return {std::move(name),
          "Event logbook|de|Ereignis-Logbuch|fr|Journal d'événements|it|Registro degli eventi|es|Lista de eventos",
          {var("DS_LastDiagnostics1_1"), var("DS_LastDiagChannel1_1"), var("DS_LastDiagnostics2_1"),
           var("DS_LastDiagChannel2_1"), var("DS_LastDiagnostics3_1"), var("DS_LastDiagChannel3_1"),
           var("DS_LastDiagnostics4_1"), var("DS_LastDiagChannel4_1"), var("DS_LastDiagnostics5_1"),
           var("DS_LastDiagChannel5_1")}};
}

MenuData simulation(std::string name) {
  return {std::move(name),
          "Simulation |de|Simulation |fr|Simulation |it|Simulazione |es|Simulación ",
          {var("CO_SimulationMode_1"), var("CO_SimulationValue_1")}};
}

MenuData minMaxValues(std::string name) {
  return {
      std::move(name),
      "Min/max values |de|Min/Max-Werte |fr|Valeurs min. / max. |it|Valori min/max |es|Valores mín./máx. ",
      {when(var("ST_SensorMinIndicator_1")), when(var("ST_SensorMaxIndicator_1")), when(var("ST_SensorMinIndicator_2")),
       when(var("ST_SensorMaxIndicator_2")), when(method("ST_Method_ResetSensorMinMaxValues_1")),
       var("TRJ_DeviceTempMax_1"), var("TRJ_DeviceTempMin_1"), method("TRJ_Method_ResetDevTempMinMax_1")}};
}

std::vector<MenuData> diagnosticBranch() {
  return menuList({
      {"Menu_Diagnostic_PCW_1_180223",
       "Diagnostics |de|Diagnose |fr|Diagnostic |it|Diagnostica |es|Diagnóstico ",
       {var("DS_ActualDiagnostics1_1"), var("DS_LastDiagnostics1_1"), var("DS_OperatingTime_1"),
        menu("Menu_DiagnosticList_1_180223"), menu("Menu_EventLogBook_1_180223"), menu("Menu_DeviceInfo_1_180223"),
        menu("Menu_MeasuredValues_1_180223"), menu("Menu_Simulation_1_180223"), menu("Menu_Reset_1_180223")}},
      diagnosticList("Menu_DiagnosticList_1_180223"),
      eventLogBook("Menu_EventLogBook_1_180223"),
      {"Menu_DeviceInfo_1_180223",
       "Device information |de|Geräteinformation |fr|Information appareil |it|Informazioni sul dispositivo |es|"
       "Información del dispositivo ",
       {var("STD_ENPDeviceTag_1"), var("STD_ENPDeviceSerialNumber_1"), var("STD_ENPDeviceFirmwareRevision_1"),
        var("STD_ENPDeviceName_1"), var("STD_ENPDeviceOrderIdent_1"), var("DS_StaticRevision_1")}},
      {"Menu_MeasuredValues_1_180223",
       "Measured values|de|Messwerte|fr|Valeurs mesurées|it|Valori misurati|es|Valores medidos",
       {when(var("ST_SensorValue_1")), when(var("ST_SensorValue_2")), var("TRJ_DeviceTempValue_1"),
        menu("Menu_MinMaxValues_1_180223")}},
      simulation("Menu_Simulation_1_180223"),
      {"Menu_Reset_1_180223",
       "Device reset|de|Gerät zurücksetzen|fr|Reset appareil|it|Reset del dispositivo|es|Resetear dispositivo",
       {var("STD_ResetLevel_1"), var("__QVT__INVOKEFUNCTIONID")}},
      minMaxValues("Menu_MinMaxValues_1_180223"),
  });
}

}  // namespace menus
