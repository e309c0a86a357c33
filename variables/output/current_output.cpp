// The 4 to 20 mA current output and its range.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> currentOutputVariables() { return {}; }

}  // namespace defs
