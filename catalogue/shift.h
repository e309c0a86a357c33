#pragma once
// Bit shifts of a byte, 16-bit or 32-bit value held in a variant, within the width of the
// value's own type.
#include "host_model/host.h"

namespace BinaryShift {

constexpr uint32_t kInvalidArgument = 0x80070057;

hm::Variant RShift(const hm::Variant& value, int32_t shift);
hm::Variant LShift(const hm::Variant& value, int32_t shift);

}  // namespace BinaryShift
