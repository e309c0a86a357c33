#pragma once
#include <cstdint>
#include <string_view>

namespace proto {

// A device parameter's index, from the parameter index table; a variable the table does not
// hold is a definition error (std::logic_error).
int16_t ParameterIndex(std::string_view var);

}  // namespace proto
