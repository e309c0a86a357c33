// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> expertSensorMenus() { return {}; }
}  // namespace menus
