/*
 * The service actions. Each online one registers reply handling, returns at once when the run is
 * not online, writes or sends its request and then commits. The offline access-code action turns
 * the entered code into a user level: Service on a match, Operator otherwise.
 */
#include "methods/service.h"

#include "catalogue/codes.h"

namespace mth::service {

namespace {
// Commands.
constexpr int16_t kResetConfigurationChangeFlag = 38, kMinMaxValues = 186;
// Tells the host to act on the reset level it has just written.
constexpr int16_t kInvokeResetFunction = -2;
constexpr uint32_t kLargestServiceAccessCode = 9999;
}  // namespace

void ResetDevTempMinMax(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  run.putInt("TRJ_ResetDevTempMinMax_1", 1);
  run.writeParameter("TRJ_ResetDevTempMinMax_1");
  run.send(kMinMaxValues);
  run.saveValues();
}

void ResetSensorMinMaxValues(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  run.putInt("ST_ResetMinMaxValues_1", 1);
  run.writeParameter("ST_ResetMinMaxValues_1");
  // Unlike the device-temperature reset, the flag is read back from the device before the min/max
  // command goes out.
  run.readParameter("ST_ResetMinMaxValues_1");
  run.send(kMinMaxValues);
  run.saveValues();
}

void ResetConfigChanged(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  run.send(kResetConfigurationChangeFlag);
  run.send(DevVarLimitsCommand(5));
  run.saveValues();
}

void ResetLevelOnline(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  // Committed before the reset level is read, so the function id reaches the host first.
  run.putInt("__QVT__INVOKEFUNCTIONID", kInvokeResetFunction);
  run.saveValues();
  run.readParameter("STD_ResetLevel_1");
  run.saveValues();
}

void AccessCodeOffline(Run& run) {
  if (!run.offline()) return;
  int16_t entered = run.getInt("STD_AccessCode_1");
  if (isServiceAccessCode(run.ctx().settings, entered))
    run.putLong("STD_UserLevel_1", codes::UserLevel::Service);
  else
    run.putLong("STD_UserLevel_1", codes::UserLevel::Operator);
  run.saveValues();
}

bool isServiceAccessCode(const cat::Settings* settings, int16_t entered) {
  if (!settings) return false;
  auto code = settings->ServiceAccessCode();
  // An unset setting fails first; a set code above 9999 fails before it is ever compared with the
  // entry.
  return code && *code <= kLargestServiceAccessCode && static_cast<int64_t>(*code) == entered;
}

}  // namespace mth::service
