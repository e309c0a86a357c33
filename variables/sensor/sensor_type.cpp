// The sensor-type selectors of both inputs.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> sensorTypeVariables() { return {}; }

}  // namespace defs
