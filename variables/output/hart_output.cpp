// HART output settings.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> hartOutputVariables() { return {}; }

}  // namespace defs
