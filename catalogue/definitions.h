#pragma once
// How a device-specific definition starts. Every one states its name, label, help, class, access,
// type and size; whatever else it has is set on the result, next to its siblings.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/engine.h"

namespace eng {

// A help of std::nullopt writes no help at all; "" writes the empty text. Literals are viewed where
// they stand; a text put together is kept once.
DeviceVar deviceVar(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                    hm::VariableType type, int16_t size);

// An enumerated variable of `size` bytes with the entries it offers.
DeviceVar enumerated(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access, int16_t size,
                     Enumeration entries);

// The same, with entries that stand in static storage for the life of the program: they are
// viewed, not copied, by every variable that offers them.
DeviceVar enumeratedFrom(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                         int16_t size, const Enumeration& table);

// A float with its own display format and, unless empty, its own edit format.
DeviceVar floating(Text name, Text label, std::optional<Text> help, int32_t classFlag, Access access,
                   Text displayFormat, Text editFormat);

// A selector of a unit that offers exactly the texts its unit rule shows, in the same order.
Enumeration unitEntries(int32_t upperBound, const UnitSelection& selection);

// Each definition laid out by canonical(), in the order given.
std::vector<VarDef> canonical(std::vector<DeviceVar> vars);

// Device-specific definitions in the order they are added, each laid out by canonical() as it is
// added, so that no list of the large descriptions is grown or copied.
class DeviceVars {
 public:
  DeviceVars() { defs_.reserve(32); }
  void push_back(DeviceVar&& v) { defs_.push_back(canonical(std::move(v))); }
  std::vector<VarDef> take() && { return std::move(defs_); }

 private:
  std::vector<VarDef> defs_;
};
inline std::vector<VarDef> canonical(DeviceVars&& vars) { return std::move(vars).take(); }

// The definitions of sensor input 1, then those of input 2.
std::vector<VarDef> bothInputs(std::vector<VarDef> (*perInput)(int sensor));

}  // namespace eng
