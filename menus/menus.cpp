// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<cat::MenuDef> menus() { return {}; }
}  // namespace defs
