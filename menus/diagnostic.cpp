// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> diagnosticBranch() { return {}; }
}  // namespace menus
