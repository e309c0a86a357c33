#include "methods/output_range.h"

#include <optional>
#include <string>

namespace mth {

namespace {

constexpr const char* k04 = "CO_Input04mA_1";
constexpr const char* k20 = "CO_Input20mA_1";
constexpr const char* kPVAssign = "DV_PVAssign_1";
constexpr const char* kOld04 = "old_CO_Input04mA_1_Local_online";
constexpr const char* kOld20 = "old_CO_Input20mA_1_Local_online";
constexpr int16_t kDeviceVariables = 8;

std::string lowerLimit(int16_t n) { return DeviceVariableLimit(n, "LowerLimit"); }
std::string upperLimit(int16_t n) { return DeviceVariableLimit(n, "UpperLimit"); }
std::string minSpan(int16_t n) { return DeviceVariableLimit(n, "MinSpan"); }

// The PV assignment tested against 0 to 7 in order, read anew for every test; the first equal
// code, or nothing. The restore reads it 32-bit from the test for 2 on.
std::optional<int16_t> selectPV(Run& run, bool longFromTwo) {
  for (int16_t n = 0; n < kDeviceVariables; ++n) {
    int32_t pv = longFromTwo && n >= 2 ? run.getLong(kPVAssign) : run.getInt(kPVAssign);
    if (pv == n) return n;
  }
  return std::nullopt;
}

}  // namespace

void WriteOutputRangeBounds(Run& run, const OutputRangeBounds& b) {
  run.putFloat("CO_EDDOnlyInput04mAMinValue_1", b.lower);
  run.putFloat("CO_EDDOnlyInput04mAMaxValue_1", b.max04);
  run.putFloat("CO_EDDOnlyInput20mAMinValue_1", b.min20);
  run.putFloat("CO_EDDOnlyInput20mAMaxValue_1", b.upper);
}

void LimitOutputRange(Run& run) {
  int16_t n = run.getInt(kPVAssign);
  if (n < 0 || n >= kDeviceVariables) return;  // no device variable, no limits to keep
  float S = run.readSingle(minSpan(n));
  float L = run.readSingle(lowerLimit(n));
  float U = run.readSingle(upperLimit(n));

  if (readBelow(run.getFloat(k04), L)) run.putFloat(k04, L);
  if (readAbove(run.getFloat(k20), U)) run.putFloat(k20, U);
  double r04 = run.getFloat(k04);
  double r20 = run.getFloat(k20);
  // Span too small: the 20 mA end stays, the 4 mA end moves down.
  if (single(r20 - r04) < S) run.putFloat(k04, difference(run.getFloat(k20), S));
  if (readBelow(run.getFloat(k04), L)) {
    run.putFloat(k04, L);
    run.putFloat(k20, static_cast<double>(L) + S);
  }

  OutputRangeBounds b{L, 0, 0, U};
  b.max04 = difference(run.getFloat(k20), S);
  b.min20 = sum(run.getFloat(k04), S);
  WriteOutputRangeBounds(run, b);
}

void LimitOutputRangeOnline(Run& run) {
  run.send(kSetupCommand);
  if (auto n = selectPV(run, false)) {
    run.send(DevVarLimitsCommand(*n));
    float L = run.readSingle(lowerLimit(*n));
    float U = run.readSingle(upperLimit(*n));
    float S = run.readSingle(minSpan(*n));

    if (readBelow(run.getFloat(k04), L)) run.putFloat(k04, L);
    if (readAbove(run.getFloat(k20), U)) run.putFloat(k20, U);
    float max04 = difference(run.getFloat(k20), S);
    if (readAbove(run.getFloat(k04), max04)) run.putFloat(k04, max04);
    if (readBelow(run.getFloat(k04), L)) {
      run.putFloat(k20, static_cast<double>(L) + S);
      run.putFloat(k04, L);
    }
    max04 = difference(run.getFloat(k20), S);
    float min20 = sum(run.getFloat(k04), S);
    if (readBelow(run.getFloat(k20), min20)) run.putFloat(k20, U);
    if (readAbove(run.getFloat(k20), U)) {
      run.putFloat(k04, static_cast<double>(U) - S);
      run.putFloat(k20, U);
    }
    min20 = sum(run.getFloat(k04), S);
    WriteOutputRangeBounds(run, {L, max04, min20, U});
    run.assign(kOld20, k20);
    run.assign(kOld04, k04);
    // Sent whether or not a step moved them.
    run.writeParameter(k04);
    run.writeParameter(k20);
    return;
  }
  // No device variable: nothing to keep the range inside, nothing written to the device.
  run.assign(kOld20, k20);
  run.assign(kOld04, k04);
}

void RestoreOutputRange(Run& run) {
  run.send(kSetupCommand);
  OutputRangeBounds b;
  if (auto n = selectPV(run, true)) {
    run.send(DevVarLimitsCommand(*n));
    // Compared as read, in double precision; every comparison is made.
    double L = run.getFloat(lowerLimit(*n));
    double U = run.getFloat(upperLimit(*n));
    double r20 = run.getFloat(k20);
    bool below = run.getFloat(k04) < L;
    bool above = run.getFloat(k04) > U;
    bool crossed = run.getFloat(k04) > r20;
    if (below || above || crossed) run.assign(k04, kOld04);

    L = run.getFloat(lowerLimit(*n));
    U = run.getFloat(upperLimit(*n));
    double r04 = run.getFloat(k04);
    below = run.getFloat(k20) < L;
    above = run.getFloat(k20) > U;
    crossed = run.getFloat(k20) < r04;
    if (below || above || crossed) run.assign(k20, kOld20);

    b.lower = run.readSingle(lowerLimit(*n));
    b.upper = run.readSingle(upperLimit(*n));
    double v20 = run.getFloat(k20);
    b.max04 = single(v20 - run.getFloat(minSpan(*n)));
    double v04 = run.getFloat(k04);
    b.min20 = single(v04 + run.getFloat(minSpan(*n)));
  }
  run.send(DevVarLimitsCommand(6));
  WriteOutputRangeBounds(run, b);
  run.assign("MS_EDDOnlyThresholdMinValue_1", "DV_Var6_LowerLimit_1");
  run.assign("MS_EDDOnlyThresholdMaxValue_1", "DV_Var6_UpperLimit_1");
  run.saveValues();
  run.assign(kOld20, k20);
  run.assign(kOld04, k04);
  run.assign("old_MS_UnitLocal_online", "MS_Unit_1");
}

void RangeOffline(Run& run) {
  if (!run.offline()) return;
  LimitOutputRange(run);
  run.saveValues();
}

namespace {
// The host has put the edited value already: send it, then take back what left the limits.
void rangeOnline(Run& run, const char* value) {
  run.replyHandling();
  if (!run.online()) return;
  run.writeParameter(value);
  RestoreOutputRange(run);
  run.saveValues();
}
}  // namespace

void Input04mAOnline(Run& run) { rangeOnline(run, k04); }
void Input20mAOnline(Run& run) { rangeOnline(run, k20); }

void PVAssignOnline(Run& run) {
  run.replyHandling();
  if (!run.online()) return;
  LimitOutputRangeOnline(run);
  run.saveValues();
}

// After the device's identity was read: the shadows start from what the device holds.
void PostReadIsOnline(Run& run) {
  run.replyHandling();
  run.send(kSetupCommand);
  run.assign("old_MS_UnitLocal_online", "MS_Unit_1");
  run.assign("old_ST_SensorType_1_Local_online", "ST_SensorType_1");
  run.assign("old_ST_SensorType_2_Local_online", "ST_SensorType_2");
  run.assign(kOld04, k04);
  run.assign(kOld20, k20);
  RestoreOutputRange(run);
  run.saveValues();
}

void PostReadOutValue(Run& run) {
  if (!run.online()) return;
  run.send(kAmsHeaderCommand);
  run.saveValues();
}

}  // namespace mth
