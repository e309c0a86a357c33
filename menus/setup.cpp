// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> setupBranch() { return {}; }
}  // namespace menus
