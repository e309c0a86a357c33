// Measurement unit, mains filter, drift and corrosion settings.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> measurementSettingVariables() { return {}; }

}  // namespace defs
