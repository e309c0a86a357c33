// Not built yet.
#include "catalogue/registry.h"

namespace defs {
std::vector<cat::RelationDef> refreshRelations() { return {}; }
}  // namespace defs
