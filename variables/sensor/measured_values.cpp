// Measured values, drag indicators and the device temperature.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> measuredValueVariables() { return {}; }

}  // namespace defs
