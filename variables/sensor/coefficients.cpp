// Linearization coefficients and sensor identification of both inputs.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> sensorCoefficientVariables() { return {}; }

}  // namespace defs
