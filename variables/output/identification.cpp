// Identification, access, locking, reset and upload/download codes.
#include "catalogue/registry.h"

namespace defs {

std::vector<eng::VarDef> identificationVariables() { return {}; }

}  // namespace defs
