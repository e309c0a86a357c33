#pragma once
#include <array>
#include <string_view>

namespace cat {

extern const std::array<std::string_view, 373> kVariableNames;
extern const std::array<std::string_view, 31> kCommandNames;
extern const std::array<std::string_view, 47> kMenuNames;
extern const std::array<std::string_view, 47> kMethodNames;
extern const std::array<std::string_view, 12> kRelationNames;
extern const std::array<std::string_view, 3> kArrayNames;

}  // namespace cat
