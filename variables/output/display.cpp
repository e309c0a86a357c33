// The local display.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> displayVariables() { return {}; }

}  // namespace defs
