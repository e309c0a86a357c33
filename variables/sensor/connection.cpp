// Sensor connection, wire compensation and reference junction of both inputs.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> sensorConnectionVariables() { return {}; }

}  // namespace defs
