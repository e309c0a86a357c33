#pragma once
// The HART common tables are plain rows; one routine turns a table into its variable definition.
#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/engine.h"

namespace tables {

struct Row {
  int32_t code;
  const char* description;
  const char* help;  // "" where the row has none
};

struct Table {
  const char* name;
  int16_t size;  // bytes
  int32_t upperBound;
  bool readOnly;    // writes its handling; the others keep the host's
  bool classFirst;  // class flags before the type, else after the last entry
  std::span<const Row> rows;
};

// Class Local, the handling where the table has it, an enumeration of `size` bytes, and one entry
// per row in the order given.
eng::VarDef tableVariable(const Table& t);

std::vector<eng::VarDef> companyVariables();
std::vector<eng::VarDef> unitsVariables();
std::vector<eng::VarDef> furtherTableVariables();

}  // namespace tables
