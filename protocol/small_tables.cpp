// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<eng::VarDef> smallTableVariables() { return {}; }
}  // namespace defs
