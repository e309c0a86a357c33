// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<eng::VarDef> indexVariables() { return {}; }
std::vector<cat::ArrayDef> indexArrays() { return {}; }
}  // namespace defs
