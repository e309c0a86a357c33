// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<cat::MethodDef> methods() { return {}; }
}  // namespace defs
