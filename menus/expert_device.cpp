// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> expertDeviceMenus() { return {}; }
}  // namespace menus
