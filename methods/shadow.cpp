// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<eng::VarDef> shadowVariables() { return {}; }
}  // namespace defs
