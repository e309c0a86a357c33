// Not built yet.
#include "catalogue/registry.h"
#include "protocol/command_model.h"

namespace proto {
std::vector<CommandTable> indexCommands() { return {}; }
}  // namespace proto

namespace defs {
std::vector<eng::VarDef> indexVariables() { return {}; }
std::vector<cat::ArrayDef> indexArrays() { return {}; }
}  // namespace defs
