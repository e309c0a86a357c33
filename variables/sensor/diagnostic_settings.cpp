// Diagnostic settings and counters.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> diagnosticSettingVariables() { return {}; }

}  // namespace defs
