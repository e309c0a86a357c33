#pragma once
// The device-type tables: for each manufacturer code, its device types with the model name as
// description and the device category (or nothing) as help.
#include <cstdint>
#include <span>

#include "tables/common_table.h"

namespace tables {

// A device type: its value, the model name, the device category (or "").
using DeviceType = Row;

struct DeviceTypeTable {
  int16_t manufacturer;  // the manufacturer identification code
  const char* name;
  std::span<const DeviceType> rows;  // ascending value
};

// Each in ascending manufacturer code, as the catalogue lists them.
std::span<const DeviceTypeTable> deviceTypeTablesTo77();
std::span<const DeviceTypeTable> deviceTypeTablesFrom78();

}  // namespace tables
