// What method bodies remember between runs: the shadows of the values they react to, and the
// download marker.
#include "catalogue/codes.h"
#include "catalogue/definitions.h"
#include "catalogue/registry.h"

namespace defs {

using namespace eng;
using hm::VariableClass::Local;

namespace {

DeviceVar unitShadow(std::string name) {
  return enumerated(std::move(name), "old_MS_UnitLocal", std::nullopt, Local, readOnly(), 1,
                    unitEntries(37, units::measurementSelection()));
}
DeviceVar sensorTypeShadow(std::string name, int sensor, Access access) {
  return deviceVar(std::move(name), "old_ST_SensorType_" + std::to_string(sensor) + "_Local", std::nullopt, Local,
                   std::move(access), hm::VariableType::Unsigned, 1);
}
DeviceVar rangeShadow(const std::string& name) { return floating(name, name, std::nullopt, Local, writable(), "", ""); }

}  // namespace

std::vector<VarDef> shadowVariables() {
  auto out = canonical(std::vector<DeviceVar>{
      unitShadow("old_MS_UnitLocal_offline"),
      sensorTypeShadow("old_ST_SensorType_1_Local_offline", 1, readOnly()),
      sensorTypeShadow("old_ST_SensorType_2_Local_offline", 2, readOnly()),
      unitShadow("old_MS_UnitLocal_online"),
      sensorTypeShadow("old_ST_SensorType_1_Local_online", 1, writable()),
      sensorTypeShadow("old_ST_SensorType_2_Local_online", 2, writable()),
      rangeShadow("old_CO_Input04mA_1_Local_online"),
      rangeShadow("old_CO_Input20mA_1_Local_online"),
  });
  // A local variable of the description itself: no validity, no handling, its own order.
  out.push_back({"loc_valid_for_download",
                 false,
                 {step::Label{"loc_valid_for_download"}, step::Class{Local}, step::Type{hm::VariableType::Unsigned, 1},
                  step::Arithmetic{}}});
  return out;
}

}  // namespace defs
