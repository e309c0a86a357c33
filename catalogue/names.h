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

// Mixes a name's hash with a table's seed; the low and the high half each pick one candidate slot.
constexpr uint64_t slotBits(uint64_t hash, uint64_t seed) {
  const uint64_t x = (hash ^ seed) * 0xff51afd7ed558ccdull;
  return x ^ (x >> 32);
}

inline constexpr size_t kNoName = SIZE_MAX;
inline constexpr uint16_t kEmptySlot = UINT16_MAX;

struct NameSlot {
  uint32_t tag = 0;           // high half of the name's hash: most misses end here
  uint16_t pos = kEmptySlot;  // catalogue position
};

// The names of one kind in a two-choice table laid out at compile time: every name sits in one of
// its two candidate slots, so a look-up costs one hash, at most two slots and, on a hit, one full
// compare, wherever the name stands in the catalogue.
struct NameIndex {
  const NameSlot* slots;
  uint64_t mask;  // slot count - 1, a power of two
  uint64_t seed;
  const std::string_view* names;

  // The name's catalogue position; kNoName when it names nothing of this kind (exact, case-sensitive).
  size_t find(std::string_view name) const {
    const uint64_t h = nameHash(name);
    const uint64_t bits = slotBits(h, seed);
    const auto tag = static_cast<uint32_t>(h >> 32);
    for (uint64_t at : {bits & mask, (bits >> 32) & mask}) {
      const NameSlot& s = slots[at];
      if (s.tag == tag && s.pos != kEmptySlot && names[s.pos] == name) return s.pos;
    }
    return kNoName;
  }
};

extern const NameIndex kVariableIndex;
extern const NameIndex kCommandIndex;
extern const NameIndex kMenuIndex;
extern const NameIndex kMethodIndex;
extern const NameIndex kRelationIndex;
extern const NameIndex kArrayIndex;

}  // namespace cat
