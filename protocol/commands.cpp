// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<cat::CommandDef> commands() { return {}; }
}  // namespace defs
