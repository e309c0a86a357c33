// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<eng::VarDef> deviceTypeTableVariables() { return {}; }
std::vector<cat::ArrayDef> deviceTypeArrays() { return {}; }
}  // namespace defs
