// PV/SV/TV/QV and burst assignments, the four dynamic values and the damping.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> assignmentVariables() { return {}; }

}  // namespace defs
