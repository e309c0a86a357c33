/*
 * Shifts the integer held in a variant left or right within the width of its own type: 8 bits for
 * a byte, 16 for I2 and 32 for I4. Other types throw an automation error naming the routine.
 * shift() turns a negative count into the opposite shift, so RShift by -3 is LShift by 3. It
 * answers zero for counts at or past the width and hands the rest to right() or left(), which keep
 * the value's type.
 */
#include "catalogue/shift.h"

#include <climits>

namespace BinaryShift {

using hm::Variant;
using T = Variant::Type;

namespace {

int width(const Variant& v, const char* routine) {
  switch (v.type()) {
    case T::Byte:
      return 8;
    case T::I2:
      return 16;
    case T::I4:
      return 32;
    default:
      throw hm::AutomationError(kInvalidArgument, routine, "wrong data type");
  }
}

Variant zeroLike(const Variant& v) {
  switch (v.type()) {
    case T::Byte:
      return Variant::byte(0);
    case T::I2:
      return Variant::i2(0);
    default:
      return Variant::i4(0);
  }
}

// Logical right shift: zeros enter at the top.
Variant right(const Variant& v, int n) {
  switch (v.type()) {
    case T::Byte:
      return Variant::byte(static_cast<uint8_t>(v.as<uint8_t>() >> n));
    case T::I2: {
      int32_t x = v.as<int16_t>();
      if (x >= 0) return Variant::i2(static_cast<int16_t>(x >> n));
      // A negative value is shifted with its sign bit cleared, and that bit is put back n places
      // lower: -1 (0xFFFF) by 4 gives 0x7FF | 0x800 = 0x0FFF.
      return Variant::i2(static_cast<int16_t>(((x & 0x7FFF) >> n) | (1 << (15 - n))));
    }
    default: {
      int64_t x = v.as<int32_t>();
      if (x >= 0) return Variant::i4(static_cast<int32_t>(x >> n));
      return Variant::i4(static_cast<int32_t>(((x & 0x7FFFFFFF) >> n) | (int64_t{1} << (31 - n))));
    }
  }
}

// Left shift: bits shifted out at the top are lost; the bit landing on top becomes the sign.
Variant left(const Variant& v, int n) {
  switch (v.type()) {
    case T::Byte:
      return Variant::byte(static_cast<uint8_t>((v.as<uint8_t>() << n) & 0xFF));
    case T::I2: {
      int32_t x = v.as<int16_t>();
      int c = 15 - n;
      // Keeps the low 15-n bits, shifts them, and makes bit 15-n the new sign: 0x4001 by 1 keeps
      // 0x0001, which gives 2, and bit 14 being set makes 0x8002.
      int32_t r = (x & ((1 << c) - 1)) << n;
      if (x & (1 << c)) r |= -32768;
      return Variant::i2(static_cast<int16_t>(r));
    }
    default: {
      int64_t x = v.as<int32_t>();
      int c = 31 - n;
      int64_t r = (x & ((int64_t{1} << c) - 1)) << n;
      if (x & (int64_t{1} << c)) r |= INT32_MIN;
      return Variant::i4(static_cast<int32_t>(r));
    }
  }
}

Variant shift(const Variant& value, int32_t count, bool toRight) {
  const char* routine = toRight ? "BinaryShift.RShift" : "BinaryShift.LShift";
  if (count < 0) {
    // The most negative count cannot be negated: it shifts everything out, like any count
    // at or above the width.
    if (count == INT32_MIN) {
      width(value, routine);
      return zeroLike(value);
    }
    return shift(value, -count, !toRight);
  }
  // A zero count answers the value unchanged, before the type check the other counts go through.
  if (count == 0) return value;
  if (count >= width(value, routine)) return zeroLike(value);
  return toRight ? right(value, count) : left(value, count);
}

}  // namespace

Variant RShift(const Variant& value, int32_t count) { return shift(value, count, true); }
Variant LShift(const Variant& value, int32_t count) { return shift(value, count, false); }

}  // namespace BinaryShift
