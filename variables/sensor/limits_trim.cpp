// Sensor limits, offset and trim of both inputs.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> sensorLimitVariables() { return {}; }

}  // namespace defs
