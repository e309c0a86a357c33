#pragma once
// The device-type tables: for each manufacturer code, its device types with the model name as
// description and the device category (or nothing) as help.
#include <cstdint>
#include <span>

#include "tables/common_table.h"

namespace tables {

// A device type: its value, the model name, no condition, the device category (or "").
using DeviceType = eng::Entry;

struct DeviceTypeTable {
  int16_t manufacturer;  // the manufacturer identification code
  const char* name;
  std::span<const DeviceType> rows;  // ascending value
};

// Holds when every table has rows in ascending value: its largest value is its last.
constexpr bool ascending(std::span<const DeviceTypeTable> tables) {
  for (auto& t : tables) {
    if (t.rows.empty()) return false;
    for (size_t i = 1; i < t.rows.size(); ++i)
      if (t.rows[i - 1].value >= t.rows[i].value) return false;
  }
  return true;
}

// Each in ascending manufacturer code, as the catalogue lists them.
std::span<const DeviceTypeTable> deviceTypeTablesTo77();
std::span<const DeviceTypeTable> deviceTypeTablesFrom78();

}  // namespace tables
