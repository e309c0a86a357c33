// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<eng::VarDef> commonTableVariables() { return {}; }
}  // namespace defs
