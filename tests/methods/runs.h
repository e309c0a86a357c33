#pragma once
// Running method bodies through the stand-in host and reading back what they asked of it.
#include "tests/support.h"

namespace test {

struct Runs : Loaded {
  void online(int mode) { host.set("__QVT__OnlineMode", hm::Variant::integer(mode)); }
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
