// Access to single device parameters by their 16-bit index: the index table, the two index
// variables, the two arrays that translate an index into its variable, and commands 170 and 171.
#include "protocol/index.h"

#include <array>
#include <stdexcept>
#include <string>

#include "catalogue/names.h"
#include "catalogue/registry.h"
#include "protocol/command_model.h"

namespace proto {

namespace {

// Bit flags: Both (3) shares a bit with Read and with Write, so an entry marked Both belongs to
// both index arrays.
enum Access { Read = 1, Write = 2, Both = Read | Write };

// One row of the index table: a 16-bit index, the catalogue name of the variable it selects, and
// the arrays it enters.
struct IndexEntry {
  int16_t index;
  const char* var;
  Access access;
};

// High byte the parameter group, low byte the parameter; a sensor-2 twin sits 0x100 above.
constexpr IndexEntry kIndexTable[] = {
    {0x0014, "STD_ENPDeviceName_1", Read},
    {0x0016, "STD_ManufacturerID_1", Read},
    {0x0017, "STD_ManufacturerName_1", Read},
    {0x0018, "STD_ENPDeviceFirmwareRevision_1", Read},
    {0x001B, "STD_ENPDeviceSerialNumber_1", Read},
    {0x001E, "STD_ENPDeviceOrderIdent_1", Read},
    {0x001F, "STD_ENPDeviceTag_1", Both},
    {0x0020, "STD_ENPVersion_1", Read},
    {0x0025, "STD_AccessCode_1", Both},
    {0x0026, "STD_UserLevel_1", Read},
    {0x002C, "STD_ResetLevel_1", Both},
    {0x0032, "STD_ENPDeviceOrderCodeAPS1_1", Read},
    {0x0033, "STD_ENPDeviceOrderCodeAPS2_1", Read},
    {0x0034, "STD_ENPDeviceOrderCodeAPS3_1", Read},
    {0x0036, "STD_UDLOperationCode_1", Both},
    {0x0037, "STD_UDLStatus_1", Read},
    {0x0048, "STD_HardwareVersion_1", Read},
    {0x0807, "CO_OutValue_1", Read},
    {0x0810, "CO_MeasuringMode_1", Both},
    {0x0812, "CO_SimulationMode_1", Both},
    {0x0813, "CO_SimulationValue_1", Both},
    {0x0814, "CO_TrimValueHi_1", Both},
    {0x0815, "CO_TrimValueLo_1", Both},
    {0x081A, "CO_Input04mA_1", Write},
    {0x081B, "CO_Input20mA_1", Write},
    {0x0828, "CO_HiAlarmOutCurrent_1", Both},
    {0x0829, "CO_OutOfRangeAlarm_1", Both},
    {0x082A, "CO_FailureMode_1", Both},
    {0x0832, "CO_MinSpan_1", Read},
    {0x1008, "HO_BurstCtrl_1", Write},
    {0x100B, "HO_DateCode_1", Both},
    {0x100C, "HO_Descriptor_1", Both},
    {0x100E, "HO_DeviceType_1", Read},
    {0x1011, "HO_Message_1", Both},
    {0x1012, "HO_MinNrPreambleResp_1", Write},
    {0x1014, "HO_PollingAddress_1", Write},
    {0x1016, "HO_ConfigChanged_1", Both},
    {0x101B, "HO_RevDevice_1", Read},
    {0x101C, "HO_RevHART_1", Read},
    {0x101D, "HO_RevisionHW_1", Read},
    {0x101E, "HO_RevSW_1", Read},
    {0x1022, "HO_Tag_1", Write},
    {0x102D, "HO_BurstCmd_1", Write},
    {0x1032, "HO_LoopCurrentMode_1", Both},
    {0x1034, "HO_finalAssemblyNumber_1", Both},
    {0x1804, "ST_SensorType_1", Write},
    {0x1806, "ST_SensorUpperLimit_1", Write},
    {0x1807, "ST_SensorLowerLimit_1", Write},
    {0x180A, "ST_SensorOffset_1", Write},
    {0x180B, "ST_SensorConnection_1", Write},
    {0x180E, "ST_WireCompensation_1", Write},
    {0x180F, "ST_RjType_1", Write},
    {0x1810, "ST_FixedRjValue_1", Write},
    {0x1811, "ST_CalVandusenA_1", Write},
    {0x1812, "ST_CalVandusenB_1", Write},
    {0x1813, "ST_CalVandusenC_1", Write},
    {0x1814, "ST_CalVandusenR0_1", Write},
    {0x1815, "ST_PolyNickelCopperA_1", Write},
    {0x1816, "ST_PolyNickelCopperB_1", Write},
    {0x1818, "ST_PolyNickelCopperR0_1", Write},
    {0x1819, "ST_SensorTrimHi_1", Write},
    {0x181A, "ST_SensorTrimLo_1", Write},
    {0x181E, "ST_SensorTrim_1", Both},
    {0x181F, "ST_SensorSerialNumber_1", Both},
    {0x182E, "ST_InstanceNumber_1", Read},
    {0x1831, "ST_ResetMinMaxValues_1", Both},
    {0x1904, "ST_SensorType_2", Write},
    {0x1906, "ST_SensorUpperLimit_2", Write},
    {0x1907, "ST_SensorLowerLimit_2", Write},
    {0x190A, "ST_SensorOffset_2", Write},
    {0x190B, "ST_SensorConnection_2", Write},
    {0x190E, "ST_WireCompensation_2", Write},
    {0x190F, "ST_RjType_2", Write},
    {0x1910, "ST_FixedRjValue_2", Write},
    {0x1911, "ST_CalVandusenA_2", Write},
    {0x1912, "ST_CalVandusenB_2", Write},
    {0x1913, "ST_CalVandusenC_2", Write},
    {0x1914, "ST_CalVandusenR0_2", Write},
    {0x1915, "ST_PolyNickelCopperA_2", Write},
    {0x1916, "ST_PolyNickelCopperB_2", Write},
    {0x1918, "ST_PolyNickelCopperR0_2", Write},
    {0x1919, "ST_SensorTrimHi_2", Write},
    {0x191A, "ST_SensorTrimLo_2", Write},
    {0x191E, "ST_SensorTrim_2", Both},
    {0x191F, "ST_SensorSerialNumber_2", Both},
    {0x192E, "ST_InstanceNumber_2", Read},
    {0x2000, "TRJ_ResetDevTempMinMax_1", Both},
    {0x2008, "TRJ_DeviceTempUnit_1", Write},
    {0x2012, "TRJ_DeviceTempUpperLimit_1", Read},
    {0x2013, "TRJ_DeviceTempLowerLimit_1", Read},
    {0x2801, "MS_Unit_1", Write},
    {0x2802, "MS_MainsFilter_1", Write},
    {0x2805, "MS_ThresholdValue_1", Write},
    {0x280A, "MS_DriftMode_1", Write},
    {0x280B, "MS_DriftAlarmCategory_1", Write},
    {0x280C, "MS_DriftValue_1", Write},
    {0x280F, "MS_CorrosionDetection_1", Write},
    {0x3001, "DS_StaticRevision_1", Read},
    {0x3002, "DS_DeviceTempAlarm_1", Write},
    {0x3003, "DS_AlarmDelay_1", Write},
    {0x3004, "DS_OperatingTime_1", Read},
    {0x3005, "DS_CalibCounterCntrl_1", Write},
    {0x3006, "DS_CalibCounterInit_1", Write},
    {0x3008, "DS_CalibCounterAlarm_1", Write},
    {0x385B, "DV_BurstVar0_1", Write},
    {0x385C, "DV_BurstVar1_1", Write},
    {0x385D, "DV_BurstVar2_1", Write},
    {0x385E, "DV_BurstVar3_1", Write},
    {0x385F, "DV_PVAssign_1", Write},
    {0x3860, "DV_SVAssign_1", Write},
    {0x3861, "DV_TVAssign_1", Write},
    {0x3862, "DV_QVAssign_1", Write},
    {0x3867, "DV_PVDamping_1", Both},
    {0x4801, "DISPLAY_AlternatingTime_1", Write},
    {0x4802, "DISPLAY_Format_1", Write},
    {0x4814, "DISPLAY_ValSelector1_1", Write},
    {0x4817, "DISPLAY_DecimalPlaces1_1", Write},
    {0x481E, "DISPLAY_ValSelector2_1", Write},
    {0x4821, "DISPLAY_DecimalPlaces2_1", Write},
    {0x4828, "DISPLAY_ValSelector3_1", Write},
    {0x482B, "DISPLAY_DecimalPlaces3_1", Write},
};

// Builds the item array's elements from kIndexTable in table order and keeps each entry whose
// access shares a bit with the array's own. For example, 0x0014 (Read) enters only the read array,
// 0x081A (Write) only the write array, and 0x001F (Both) enters both. The lambda copies access
// because it runs after indexArray has returned.
cat::ArrayDef indexArray(std::string name, Access access) {
  auto attrs = [access](const cat::Ctx& c, hm::IDDItemArray& obj) {
    obj.putref_Elements(c.factory.NewArrayElementList());
    for (auto& e : kIndexTable) {
      if (e.access & access) eng::AppendArrayElement(c, obj, e.index, e.var);
    }
  };
  return {std::move(name), std::move(attrs)};
}

// A two-byte local integer with an empty label, whose limits run from lowest up to 18475. That
// upper limit is 0x482B, the last entry of kIndexTable, which is marked Write and so ends both
// arrays.
eng::VarDef indexVariable(eng::Text name, int16_t lowest) {
  using namespace eng;
  return {std::move(name),
          false,
          {step::Label{""}, step::Class{hm::VariableClass::Local}, step::Type{hm::VariableType::Integer, 2},
           step::Arithmetic{}, step::Limits{eng::Limits{fixed(lowest), fixed(18475)}, hm::VariableType::Integer}}};
}

// The file named in the SourcePosition of each look-up below. A look-up that finds no element logs
// this file with the line and column given beside it.
const char* const kSource = "11/CC/0101/RX401_gen_indexBasedCommands.dd";

}  // namespace

// Command 170 sends an index and gets it back followed by the value. Command 171 sends index and
// value and gets both back. Each time a command is computed, the variable behind the value is
// looked up from the current value of read_index or write_index. Every lookedUp call keeps its own
// Lookup, so the request and reply of 171 hold separate ones that differ only in position.
std::vector<CommandTable> indexCommands() {
  using hm::ResponseCodeClass;
  std::vector<CommandTable> t;

  t.push_back({"read_index_parameter",
               170,
               hm::CommandOperation::Read,
               {indexItem("read_index")},
               reply({ref("read_index"), lookedUp({"index_array_read", "read_index", {kSource, 21, 29}})}),
               {success(), invalidSelection(), tooFewDataBytes()}});

  // Response codes run 0 and 2 to 14, then 16 and 29, the ascending order that CommandTable asks
  // for.
  t.push_back({"write_index_parameter",
               171,
               hm::CommandOperation::Write,
               {indexItem("write_index"), lookedUp({"index_array_write", "write_index", {kSource, 320, 30}})},
               reply({ref("write_index"), lookedUp({"index_array_write", "write_index", {kSource, 327, 30}})}),
               {success(),
                invalidSelection(),
                {3, ResponseCodeClass::DataEntryError,
                 "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"},
                {4, ResponseCodeClass::DataEntryError,
                 "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"},
                tooFewDataBytes(),
                {6, ResponseCodeClass::DataEntryError, "Tansmitter spec command error"},
                writeProtected(),
                {8, ResponseCodeClass::DataEntryWarning, "Set to nearest possible value"},
                {9, ResponseCodeClass::DataEntryError, "Invalid value selection"},
                {10, ResponseCodeClass::DataEntryError, "Lower range value too small"},
                {11, ResponseCodeClass::DataEntryError, "Upper range value too high"},
                {12, ResponseCodeClass::DataEntryError, "Invalid value selection"},
                {13, ResponseCodeClass::DataEntryError, "Upper and Lower range value out of range"},
                {14, ResponseCodeClass::DataEntryError, "Span too small"},
                accessRestricted(),
                {29, ResponseCodeClass::DataEntryError, "Invalid span"}}});

  return t;
}

// Example: "MS_Unit_1" yields 0x2801. A name with no table entry throws std::logic_error, and so
// does a name unknown to the catalogue.
int16_t ParameterIndex(std::string_view var) {
  // By the variable's catalogue position; -1 where the table holds no index.
  static const auto byPosition = [] {
    std::array<int16_t, cat::kVariableCount> at;
    // -1 can mark an empty slot because every index in the table is positive, the largest being
    // 0x482B.
    at.fill(-1);
    for (auto& e : kIndexTable) {
      const size_t pos = cat::kVariableIndex.find(e.var);
      // Every table name must be a catalogue variable. The check runs over the whole table while
      // the static is built, so one bad name makes every call throw, not only calls for that name.
      if (pos == cat::kNoName) throw std::logic_error(std::string("parameter index for an unknown variable: ") + e.var);
      // If a variable appeared twice, its first entry would win.
      if (at[pos] < 0) at[pos] = e.index;
    }
    return at;
  }();
  const size_t pos = cat::kVariableIndex.find(var);
  if (pos == cat::kNoName || byPosition[pos] < 0) throw std::logic_error("no parameter index for " + std::string(var));
  return byPosition[pos];
}

}  // namespace proto

namespace defs {

// The lowest index of each array; both end at the highest index that can be written.
std::vector<eng::VarDef> indexVariables() {
  // 20 is 0x0014, the first entry of kIndexTable and of the read array. 31 is 0x001F, the first
  // entry that carries the Write bit.
  return {proto::indexVariable("read_index", 20), proto::indexVariable("write_index", 31)};
}

// The read array holds the entries marked Read or Both, and the write array those marked Write or
// Both. Both arrays draw on the same table, so an index names the same variable in each.
std::vector<cat::ArrayDef> indexArrays() {
  return {proto::indexArray("index_array_read", proto::Read), proto::indexArray("index_array_write", proto::Write)};
}

}  // namespace defs
