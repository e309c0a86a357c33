#pragma once
// The HART common tables are static arrays of engine entries (value, text, no condition, help),
// laid out by the compiler; one routine turns a table into a variable definition that views them.
#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/engine.h"

namespace tables {

struct Table {
  const char* name;
  int16_t size;  // bytes
  int32_t upperBound;
  bool readOnly;    // writes its handling; the others keep the host's
  bool classFirst;  // class flags before the type, else after the last entry
  std::span<const eng::Entry> rows;
};

// Class Local, the handling where the table has it, an enumeration of `size` bytes, and one entry
// per row in the order given. The rows are viewed, not copied: they must outlive the definition.
eng::VarDef tableVariable(const Table& t);

std::vector<eng::VarDef> companyVariables();
std::vector<eng::VarDef> unitsVariables();
std::vector<eng::VarDef> furtherTableVariables();

}  // namespace tables
