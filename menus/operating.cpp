// Not built yet.
#include "menus/model.h"

namespace menus {
std::vector<MenuData> operatingRoot() { return {}; }
}  // namespace menus
