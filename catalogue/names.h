#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace cat {

inline constexpr size_t kVariableCount = 373, kCommandCount = 31, kMenuCount = 47, kMethodCount = 47,
                        kRelationCount = 12, kArrayCount = 3;

extern const std::array<std::string_view, kVariableCount> kVariableNames;
extern const std::array<std::string_view, kCommandCount> kCommandNames;
extern const std::array<std::string_view, kMenuCount> kMenuNames;
extern const std::array<std::string_view, kMethodCount> kMethodNames;
extern const std::array<std::string_view, kRelationCount> kRelationNames;
extern const std::array<std::string_view, kArrayCount> kArrayNames;

// ---- a name's catalogue position ----

// Eight bytes of a name as one little-endian word.
constexpr uint64_t nameWord(const char* p) {
  if (std::is_constant_evaluated()) {
    uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return w;
  }
  static_assert(std::endian::native == std::endian::little, "the run-time word must equal the compile-time one");
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

constexpr uint64_t nameStep(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0x9fb21c651e98df25ull;
  return h ^ (h >> 28);
}

// A name's hash, a word at a time: computed at compile time for the catalogue, once per call for
// an incoming name.
constexpr uint64_t nameHash(std::string_view s) {
  const size_t n = s.size();
  const uint64_t h = 0x9e3779b97f4a7c15ull * (n + 1);
  if (n < 8) {
    uint64_t w = 0;
    for (size_t i = 0; i < n; ++i) w |= uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
    return nameStep(h, w);
  }
  uint64_t x = h;
  for (size_t i = 0; i + 8 < n; i += 8) x = nameStep(x, nameWord(s.data() + i));
  return nameStep(x, nameWord(s.data() + n - 8));  // the last eight bytes, overlapping the word before
}

// The slot a name's hash takes with its bucket's displacement: the top bits of a multiply, which
// every bit of the hash reaches.
constexpr uint64_t slotOf(uint64_t hash, uint8_t displacement, unsigned shift) {
  return ((hash + displacement * 0x9e3779b97f4a7c15ull) * 0xff51afd7ed558ccdull) >> shift;
}

// Whether two names are the same, compared a word at a time where they are that long.
constexpr bool sameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8 || std::is_constant_evaluated()) return a == b;
  for (size_t i = 0; i + 8 < n; i += 8)
    if (nameWord(a.data() + i) != nameWord(b.data() + i)) return false;
  return nameWord(a.data() + n - 8) == nameWord(b.data() + n - 8);
}

inline constexpr size_t kNoName = SIZE_MAX;
inline constexpr uint16_t kEmptySlot = UINT16_MAX;

// The names of one kind in a perfect hash laid out at compile time: the hash picks a bucket, the
// bucket's displacement sends each of its names to a slot of its own. A look-up costs one hash,
// two small tables and one compare, wherever the name stands in the catalogue; the tables are
// small enough to stay in the cache while the host works between two look-ups.
struct NameIndex {
  const uint8_t* displacements;  // per bucket
  const uint16_t* slots;         // catalogue position per slot, kEmptySlot where none
  uint64_t bucketMask;           // bucket count - 1, a power of two
  unsigned slotShift;            // 64 - log2(slot count)
  const std::string_view* names;

  // The name's catalogue position; kNoName when it names nothing of this kind (exact, case-sensitive).
  size_t find(std::string_view name) const {
    const uint64_t h = nameHash(name);
    const uint16_t pos = slots[slotOf(h, displacements[h & bucketMask], slotShift)];
    return pos != kEmptySlot && sameName(names[pos], name) ? pos : kNoName;
  }
};

extern const NameIndex kVariableIndex;
extern const NameIndex kCommandIndex;
extern const NameIndex kMenuIndex;
extern const NameIndex kMethodIndex;
extern const NameIndex kRelationIndex;
extern const NameIndex kArrayIndex;

}  // namespace cat
