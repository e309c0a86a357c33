// The block reads: each reads one fixed group of device parameters; none carries request data.
#include <string>

#include "protocol/command_model.h"

namespace proto {

namespace {

// Wraps each variable name as a reference item with the default mask 0, so every value in a block
// read is transferred whole. The names keep their order, which becomes the reply's wire order
// after the two status items.
std::vector<DataItem> refs(const std::vector<eng::Text>& vars) {
  std::vector<DataItem> out;
  out.reserve(vars.size());
  for (auto& v : vars) out.push_back(proto::ref(v));
  return out;
}

// Every block read has the same shape: no request items, a reply that reply() opens with
// response_code and device_status, and the response codes 0, 2 and 5 in the ascending order
// CommandTable expects. Only the name, number and variable list differ from one block to the next.
CommandTable blockRead(eng::Text name, int16_t number, const std::vector<eng::Text>& vars) {
  return {name,
          number,
          hm::CommandOperation::Read,
          {},
          reply(refs(vars)),
          {success(), invalidSelection(), tooFewDataBytes()}};
}

}  // namespace

// Yields commands 172 to 197 in ascending number order without gaps; the loop below supplies
// numbers 176 to 183.
std::vector<CommandTable> blockReads() {
  std::vector<CommandTable> t;
  // Four tables before the loop, eight from it and fourteen after it make the 26 reserved here.
  t.reserve(26);
  t.push_back(
      blockRead("amsHeader", 172, {"DS_ActualDiagnostics1_1", "DS_ActualDiagChannel1_1", "STD_LockingState_1"}));
  t.push_back(blockRead(
      "display_config", 173,
      {"DISPLAY_AlternatingTime_1", "DISPLAY_Format_1", "DISPLAY_ValSelector1_1", "DISPLAY_DecimalPlaces1_1",
       "DISPLAY_ValSelector2_1", "DISPLAY_DecimalPlaces2_1", "DISPLAY_ValSelector3_1", "DISPLAY_DecimalPlaces3_1"}));
  t.push_back(blockRead(
      "setup", 174,
      {"MS_Unit_1", "DV_PVAssign_1", "ST_SensorType_1", "ST_SensorType_2", "CO_Input04mA_1", "CO_Input20mA_1",
       "ST_SensorConnection_1", "ST_SensorConnection_2", "ST_RjType_1", "ST_RjType_2", "TRJ_DeviceTempUnit_1"}));
  t.push_back(blockRead("actual_diagnostic", 175,
                        {"DS_ActualDiagCount_1", "DS_ActualDiagnostics2_1", "DS_ActualDiagChannel2_1",
                         "DS_ActualDiagnostics3_1", "DS_ActualDiagChannel3_1"}));

  // Device variable n: lower limit, minimum span, upper limit.
  for (int n = 0; n < 8; ++n) {
    // Appended rather than concatenated to a literal, on which gcc 12 warns falsely for 32 bits.
    const std::string number = std::to_string(n);
    const std::string v = std::string("DV_Var").append(number).append("_");
    // For n = 3 this gives devVarLimits_3 with number 179 and the variables DV_Var3_LowerLimit_1,
    // DV_Var3_MinSpan_1 and DV_Var3_UpperLimit_1. The cast to int16_t cannot overflow, since the
    // largest number is 176 + 7 = 183.
    t.push_back(blockRead(std::string("devVarLimits_").append(number), static_cast<int16_t>(176 + n),
                          {v + "LowerLimit_1", v + "MinSpan_1", v + "UpperLimit_1"}));
  }

  t.push_back(
      blockRead("last_diagnostic", 184,
                {"DS_LastDiagnostics1_1", "DS_LastDiagChannel1_1", "DS_LastDiagnostics2_1", "DS_LastDiagChannel2_1",
                 "DS_LastDiagnostics3_1", "DS_LastDiagChannel3_1", "DS_LastDiagnostics4_1", "DS_LastDiagChannel4_1",
                 "DS_LastDiagnostics5_1", "DS_LastDiagChannel5_1"}));
  t.push_back(blockRead(
      "measured_values", 185,
      {"ST_SensorValue_1", "ST_SensorRawValue_1", "ST_SensorValue_2", "ST_SensorRawValue_2", "TRJ_DeviceTempValue_1"}));
  t.push_back(blockRead("min_max_values", 186,
                        {"ST_SensorMinIndicator_1", "ST_SensorMaxIndicator_1", "ST_SensorMinIndicator_2",
                         "ST_SensorMaxIndicator_2", "TRJ_DeviceTempMin_1", "TRJ_DeviceTempMax_1"}));
  t.push_back(blockRead("HARTVariables", 187, {"DV_PVValue_1", "DV_SVValue_1", "DV_TVValue_1", "DV_QVValue_1"}));
  t.push_back(blockRead("HARTConfig", 188,
                        {"HO_Tag_1", "HO_PollingAddress_1", "HO_MinNrPreambleResp_1", "HO_BurstCtrl_1", "HO_BurstCmd_1",
                         "DV_BurstVar0_1", "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"}));
  t.push_back(blockRead("HARTAssignments", 189, {"DV_SVAssign_1", "DV_TVAssign_1", "DV_QVAssign_1"}));
  // Sensor1Settings and Sensor2Settings list the same five parameters in the same order, differing
  // only in the _1 and _2 suffix.
  t.push_back(blockRead("Sensor1Settings", 190,
                        {"ST_WireCompensation_1", "ST_SensorOffset_1", "ST_FixedRjValue_1", "ST_SensorLowerLimit_1",
                         "ST_SensorUpperLimit_1"}));
  t.push_back(blockRead("Sensor2Settings", 191,
                        {"ST_WireCompensation_2", "ST_SensorOffset_2", "ST_FixedRjValue_2", "ST_SensorLowerLimit_2",
                         "ST_SensorUpperLimit_2"}));
  t.push_back(blockRead("SensorTrim", 192,
                        {"ST_SensorTrimLo_1", "ST_SensorTrimHi_1", "ST_SensorTrimMinSpan_1", "ST_SensorTrimLo_2",
                         "ST_SensorTrimHi_2", "ST_SensorTrimMinSpan_2"}));
  // The coefficient blocks alternate between the sensors: 193 and 195 hold the four CalVandusen
  // values of sensor 1 and sensor 2, and 194 and 196 hold the three PolyNickelCopper values.
  t.push_back(blockRead("CalVanDusenSens1", 193,
                        {"ST_CalVandusenA_1", "ST_CalVandusenB_1", "ST_CalVandusenC_1", "ST_CalVandusenR0_1"}));
  t.push_back(
      blockRead("PolySens1", 194, {"ST_PolyNickelCopperA_1", "ST_PolyNickelCopperB_1", "ST_PolyNickelCopperR0_1"}));
  t.push_back(blockRead("CalVanDusenSens2", 195,
                        {"ST_CalVandusenA_2", "ST_CalVandusenB_2", "ST_CalVandusenC_2", "ST_CalVandusenR0_2"}));
  t.push_back(
      blockRead("PolySens2", 196, {"ST_PolyNickelCopperA_2", "ST_PolyNickelCopperB_2", "ST_PolyNickelCopperR0_2"}));
  t.push_back(blockRead("MeasurementAndDiagnosicSettings", 197,
                        {"MS_DriftMode_1", "MS_DriftAlarmCategory_1", "MS_DriftValue_1", "MS_CorrosionDetection_1",
                         "MS_ThresholdValue_1", "DS_CalibCounterCntrl_1", "DS_CalibCounterInit_1", "DS_CalibCounter_1",
                         "DS_CalibCounterAlarm_1", "DS_AlarmDelay_1", "DS_DeviceTempAlarm_1", "MS_MainsFilter_1"}));
  return t;
}

}  // namespace proto
