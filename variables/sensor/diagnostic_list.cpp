// Active diagnostics and the event log.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> diagnosticListVariables() { return {}; }

}  // namespace defs
