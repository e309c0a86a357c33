// Limits and minimum spans of the eight device variables.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> deviceVariableLimitVariables() { return {}; }

}  // namespace defs
