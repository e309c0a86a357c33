#pragma once
// What a run asked of the host that changes something, in order, in a compact form:
// "NAME := value" for a put, "NAME <- SOURCE" for a copy, "send N", "commit".
#include "tests/methods/runs.h"

namespace test {

inline std::string unquoted(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
}
// A put value without its type tag: "R4:-200" and "-200" read alike.
inline std::string untagged(const std::string& s) {
  auto colon = s.find(':');
  return colon == std::string::npos ? s : s.substr(colon + 1);
}

inline std::vector<std::string> effects(const Runs& s) {
  std::vector<std::string> out;
  for (auto& c : s.host.state->contextCalls) {
    if (c.call == "PutIntValue" || c.call == "PutLongValue" || c.call == "PutFloatValue")
      out.push_back(unquoted(c.args[0]) + " := " + untagged(c.args[1]));
    else if (c.call == "AssignValue")
      out.push_back(unquoted(c.args[0]) + " <- " + unquoted(c.args[1]));
    else if (c.call == "SendCommand")
      out.push_back("send " + c.args[0]);
    else if (c.call == "SaveValues")
      out.push_back("commit");
  }
  return out;
}

// A parameter written to the device by index.
inline std::vector<std::string> written(const std::string& var, int value, int index) {
  return {var + " := " + std::to_string(value), "write_index := " + std::to_string(index), "send 171"};
}

// The output-range rule when nothing needs to move: PV device variable pv, limits 0 to 100, span 10.
inline std::vector<std::string> rangeRule(int pv) {
  return {"send 174",
          "send " + std::to_string(176 + pv),
          "CO_EDDOnlyInput04mAMinValue_1 := 0",
          "CO_EDDOnlyInput04mAMaxValue_1 := 90",
          "CO_EDDOnlyInput20mAMinValue_1 := 10",
          "CO_EDDOnlyInput20mAMaxValue_1 := 100",
          "old_CO_Input20mA_1_Local_online <- CO_Input20mA_1",
          "old_CO_Input04mA_1_Local_online <- CO_Input04mA_1",
          "write_index := 2074",
          "send 171",
          "write_index := 2075",
          "send 171"};
}

// A committed value as a number (0 when never committed).
inline double committedNumber(const Runs& s, const std::string& var) {
  auto v = s.committed(var);
  return v ? v->toDouble() : 0.0;
}

}  // namespace test
