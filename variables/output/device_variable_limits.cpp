// Limits and minimum spans of the eight device variables.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;

namespace {

// What the device reports for device variable n; shown in that device variable's unit.
DeviceVar deviceVariableLimit(int n, const char* what) {
  std::string stem = "Var" + std::to_string(n) + "_" + what;
  auto v = floating("DV_" + stem + "_1", stem, std::nullopt, hm::VariableClass::Contained, readOnly(), ".2f", "");
  v.unit = n == codes::DeviceVariableCode::DeviceTemperature ? units::deviceTemperature() : units::measurement();
  return v;
}

}  // namespace

std::vector<VarDef> deviceVariableLimitVariables() {
  std::vector<VarDef> out;
  out.reserve(8 * 3);
  for (int n = 0; n < 8; ++n)
    for (const char* what : {"UpperLimit", "LowerLimit", "MinSpan"})
      out.push_back(canonical(deviceVariableLimit(n, what)));
  return out;
}

}  // namespace defs
