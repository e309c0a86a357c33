#include "methods/hooks.h"

#include <string>

#include "catalogue/codes.h"
#include "methods/output_range.h"

namespace mth::hooks {

namespace {

constexpr const char* kAbortProcess = "__QVT__abort_process";
constexpr const char* kDeviceType = "HO_DeviceType_1";
constexpr const char* kOperationCode = "STD_UDLOperationCode_1";
constexpr const char* kStatus = "STD_UDLStatus_1";
constexpr const char* kValidForDownload = "loc_valid_for_download";
constexpr int16_t kThisDeviceType = 204;
constexpr int16_t kDeviceVariables = 8;

// The codes a hook leaves for the host in __QVT__abort_process.
constexpr int16_t kNotConnected = 4, kDeviceMismatch = 5, kDownloadFailed = 6;

bool connectedDeviceIsThisType(Run& run) {
  run.readParameter(kDeviceType);
  run.builtin4002(kDeviceType);
  return run.getInt(kDeviceType) == kThisDeviceType;
}

void stop(Run& run, int16_t code) {
  run.putInt(kAbortProcess, code);
  run.saveValues();
}

// The bounds of the range as transferred, from the limits the dataset now holds: nothing is
// sent and the range values stay, even outside the limits. All 0 without a PV device variable.
OutputRangeBounds transferredBounds(Run& run) {
  for (int16_t n = 0; n < kDeviceVariables; ++n) {
    int32_t pv = n < 2 ? run.getInt("DV_PVAssign_1") : run.getLong("DV_PVAssign_1");
    if (pv != n) continue;
    OutputRangeBounds b;
    b.lower = run.readSingle(DeviceVariableLimit(n, "LowerLimit"));
    b.upper = run.readSingle(DeviceVariableLimit(n, "UpperLimit"));
    float span = run.readSingle(DeviceVariableLimit(n, "MinSpan"));
    b.max04 = difference(run.getFloat("CO_Input20mA_1"), span);
    b.min20 = sum(run.getFloat("CO_Input04mA_1"), span);
    return b;
  }
  return {};
}

// Computed before the commit that precedes them, written after it.
void refreshAfterTransfer(Run& run, const OutputRangeBounds& b) {
  WriteOutputRangeBounds(run, b);
  run.assign("MS_EDDOnlyThresholdMinValue_1", "DV_Var6_LowerLimit_1");
  run.assign("MS_EDDOnlyThresholdMaxValue_1", "DV_Var6_UpperLimit_1");
  run.assign("old_MS_UnitLocal_online", "MS_Unit_1");
  run.saveValues();
}

}  // namespace

void InitUpload(Run& run) {
  run.replyHandling();
  if (!connectedDeviceIsThisType(run)) stop(run, kDeviceMismatch);
}

void PostUpload(Run& run) {
  run.assign("old_MS_UnitLocal_online", "MS_Unit_1");
  run.assign("old_ST_SensorType_1_Local_offline", "ST_SensorType_1");
  run.assign("old_ST_SensorType_2_Local_offline", "ST_SensorType_2");
  for (auto name : {"old_ST_SensorType_1_Local_offline", "old_ST_SensorType_2_Local_offline", "old_MS_UnitLocal_online",
                    "CO_EDDOnlyInput04mAMinValue_1", "CO_EDDOnlyInput04mAMaxValue_1", "CO_EDDOnlyInput20mAMinValue_1",
                    "CO_EDDOnlyInput20mAMaxValue_1", "MS_EDDOnlyThresholdMinValue_1", "MS_EDDOnlyThresholdMaxValue_1"})
    run.builtin4002(name);
  auto bounds = transferredBounds(run);
  run.saveValues();
  refreshAfterTransfer(run, bounds);
}

void InitDownload(Run& run) {
  run.replyHandling();
  if (run.offline()) return stop(run, kNotConnected);
  if (!connectedDeviceIsThisType(run)) return stop(run, kDeviceMismatch);
  // While the code is set no edit action runs for the values the host writes.
  run.putInt(kValidForDownload, 1);
  run.putLong(kOperationCode, static_cast<int32_t>(codes::UdlOperation::DownloadToIdenticalDevice));
  run.writeParameter(kOperationCode);
  run.saveValues();
}

void PostDownload(Run& run) {
  run.replyHandling();
  run.putInt(kValidForDownload, 0);
  run.putLong(kOperationCode, static_cast<int32_t>(codes::UdlOperation::ConfirmDownloadStatus));
  run.writeParameter(kOperationCode);
  run.saveValues();

  // Any status but success keeps polling, warnings included; a bounded number of reads, so a
  // device that stays busy cannot hold the host.
  int32_t status = static_cast<int32_t>(codes::UdlStatus::DownloadFailed);
  int reads = 0;
  while (status != codes::UdlStatus::DownloadSucceeded) {
    run.readParameter(kStatus);
    run.saveValues();
    status = run.getLong(kStatus);
    ++reads;
    if (status != codes::UdlStatus::DownloadSucceeded && reads >= kStatusReads) {
      run.putInt(kAbortProcess, kDownloadFailed);
      break;
    }
  }

  auto bounds = transferredBounds(run);
  run.saveValues();
  refreshAfterTransfer(run, bounds);
}

}  // namespace mth::hooks
