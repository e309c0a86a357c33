/*
 * Runs RShift and LShift from BinaryShift over a table of hm::Variant cases and compares each
 * result with operator==, then checks that types the routines reject raise hm::AutomationError.
 * Each row gives the value, the count and the direction. A negative count is expected to shift the
 * other way, and a count at or beyond the type's width is expected to give 0.
 */
#include "catalogue/shift.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using BinaryShift::LShift;
using BinaryShift::RShift;
using hm::Variant;

// One table row: what labels a failing row, right chooses RShift over LShift, and expected is the
// whole Variant that must come back, type included.
struct Case {
  const char* what;
  Variant value;
  int32_t count;
  bool right;
  Variant expected;
};

// Right shifts fill from the top with zeros at each width, so i2 -1 (0xFFFF) >> 1 gives 0x7FFF =
// 32767, and left shifts keep only the width's bits, so byte 200 << 1 = 400 - 256 = 144 and i2 3
// << 14 = 49152 - 65536 = -16384. A count of 0 hands back any type unchanged, even text or double,
// which are rejected once a bit would move.
TEST(Shift, Results) {
  const std::vector<Case> cases = {
      {"int 7 >> 1", Variant::i2(7), 1, true, Variant::i2(3)},
      {"int 7 >> 2", Variant::i2(7), 2, true, Variant::i2(1)},
      {"odd value drops its low bit", Variant::i2(5), 1, true, Variant::i2(2)},
      {"int -1 >> 1 is logical", Variant::i2(-1), 1, true, Variant::i2(32767)},
      {"int -32768 >> 15", Variant::i2(-32768), 15, true, Variant::i2(1)},
      {"long -1 >> 1", Variant::i4(-1), 1, true, Variant::i4(2147483647)},
      {"long -2147483648 >> 31", Variant::i4(INT32_MIN), 31, true, Variant::i4(1)},
      {"byte 200 >> 3", Variant::byte(200), 3, true, Variant::byte(25)},
      {"int 16384 << 1 becomes the sign", Variant::i2(16384), 1, false, Variant::i2(-32768)},
      {"int 3 << 14 keeps the low bit", Variant::i2(3), 14, false, Variant::i2(-16384)},
      {"int -1 << 1", Variant::i2(-1), 1, false, Variant::i2(-2)},
      {"byte 200 << 1 loses the top", Variant::byte(200), 1, false, Variant::byte(144)},
      {"long 1 << 31", Variant::i4(1), 31, false, Variant::i4(INT32_MIN)},
      {"long 0x40000001 << 1", Variant::i4(0x40000001), 1, false, Variant::i4(INT32_MIN + 2)},
      {"negative count turns round", Variant::i2(1), -3, true, Variant::i2(8)},
      {"negative left is right", Variant::i2(8), -3, false, Variant::i2(1)},
      {"byte by 8", Variant::byte(255), 8, true, Variant::byte(0)},
      {"byte by 8 left", Variant::byte(255), 8, false, Variant::byte(0)},
      {"int by 16", Variant::i2(-1), 16, true, Variant::i2(0)},
      {"int by 16 left", Variant::i2(-1), 16, false, Variant::i2(0)},
      {"long by 32", Variant::i4(-1), 32, true, Variant::i4(0)},
      {"long by 40 left", Variant::i4(-1), 40, false, Variant::i4(0)},
      {"count 0 copies a text", Variant::str("x"), 0, true, Variant::str("x")},
      {"count 0 copies a double", Variant::r8(2.5), 0, false, Variant::r8(2.5)},
      // The most negative count cannot be negated: it shifts everything out.
      {"int by INT32_MIN", Variant::i2(-1), INT32_MIN, true, Variant::i2(0)},
      {"long by INT32_MIN left", Variant::i4(-1), INT32_MIN, false, Variant::i4(0)},
      {"byte by INT32_MIN", Variant::byte(7), INT32_MIN, false, Variant::byte(0)},
  };
  for (auto& c : cases) {
    // A throw from either routine ends the whole test here, not just this row.
    auto got = c.right ? RShift(c.value, c.count) : LShift(c.value, c.count);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// The source is the routine that made the type test. A negative count passes the work to the
// opposite direction, so RShift by -3 reports LShift and the reverse, while INT32_MIN has no
// positive counterpart and stays with the routine called, as the boolean row shows.
TEST(Shift, WrongTypeNamesTheRoutineThatTested) {
  struct ErrCase {
    Variant value;
    int32_t count;
    bool right;
    const char* source;
  };
  for (auto& c : std::vector<ErrCase>{{Variant::r8(1.0), 1, true, "BinaryShift.RShift"},
                                      {Variant::str("1"), 1, false, "BinaryShift.LShift"},
                                      {Variant(), 2, true, "BinaryShift.RShift"},
                                      {Variant::r4(1.0f), -3, true, "BinaryShift.LShift"},
                                      {Variant::r4(1.0f), -3, false, "BinaryShift.RShift"},
                                      {Variant::boolean(true), INT32_MIN, true, "BinaryShift.RShift"}}) {
    try {
      c.right ? RShift(c.value, c.count) : LShift(c.value, c.count);
      // Records the failure but keeps looping, so every row is still tried.
      ADD_FAILURE() << "no error from " << c.source;
    } catch (const hm::AutomationError& e) {
      // All rejected types share this number and the fixed message; only the source tells the rows
      // apart.
      EXPECT_EQ(e.number, 0x80070057u);
      EXPECT_EQ(e.source, c.source);
      EXPECT_STREQ(e.what(), "wrong data type");
    }
  }
}

}  // namespace
