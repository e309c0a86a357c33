// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> hostMenus() { return {}; }
}  // namespace menus
