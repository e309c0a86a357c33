#pragma once
// Running method bodies through the stand-in host and reading back what they asked of it.
#include "tests/support.h"

namespace test {

// The eight device-variable assignments, PV to QV and the four burst slots.
inline const char* const kAssignments[] = {"DV_PVAssign_1",  "DV_SVAssign_1",  "DV_TVAssign_1",  "DV_QVAssign_1",
                                           "DV_BurstVar0_1", "DV_BurstVar1_1", "DV_BurstVar2_1", "DV_BurstVar3_1"};

// "DV_Var<n>_<what>_1": a limit or the minimum span of device variable n.
inline std::string dvLimit(int n, const char* what) { return "DV_Var" + std::to_string(n) + "_" + what + "_1"; }

struct Runs : Loaded {
  void online(int mode) { host.set("__QVT__OnlineMode", hm::Variant::integer(mode)); }
  void set(const std::string& var, int v) { host.set(var, hm::Variant::integer(v)); }
  void set(const std::string& var, double v) { host.set(var, hm::Variant::r8(v)); }
  // The same limits and minimum span for all eight device variables.
  void everyDeviceVariable(double lower, double upper, double minSpan) {
    for (int n = 0; n < 8; ++n) {
      set(dvLimit(n, "LowerLimit"), lower);
      set(dvLimit(n, "UpperLimit"), upper);
      set(dvLimit(n, "MinSpan"), minSpan);
    }
  }
  void abortAfter(int events, std::vector<std::string> abortMethods = {}) {
    host.state->abortAfter = events;
    host.state->abortMethods = std::move(abortMethods);
  }
  // One run, with the call log and the trace of that run only.
  void go(const std::string& method, bool inAbort = false) {
    host.state->contextCalls.clear();
    host.clearTrace();
    run(method, inAbort);
  }
  // The method-context calls, rendered "Member(arg, arg)".
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (auto& c : host.state->contextCalls) {
      std::string line = c.call + "(";
      for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
      out.push_back(line + ")");
    }
    return out;
  }
  std::optional<hm::Variant> committed(const std::string& var) const {
    auto it = host.state->values.find(var);
    if (it == host.state->values.end()) return std::nullopt;
    return it->second;
  }
};

// The three reply-handling calls that open the bodies talking to the device.
inline std::vector<std::string> replyHandling() {
  return {"SetCommStatusHandling(255, 0)", "SetResponseCodeHandling(0)", "SetDeviceStatusHandling(255, 0)"};
}
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace test
