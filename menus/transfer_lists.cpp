// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> transferLists() { return {}; }
}  // namespace menus
