#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// FNV-1a, 64 bits: computed at compile time for the catalogue, once per call for an incoming name.
constexpr uint64_t nameHash(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char ch : s) {
    h ^= static_cast<unsigned char>(ch);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Mixes a name's hash with a table's seed; the low and the high half each pick one candidate slot.
constexpr uint64_t slotBits(uint64_t hash, uint64_t seed) {
  uint64_t x = hash ^ seed;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

inline constexpr size_t kNoName = SIZE_MAX;
inline constexpr uint16_t kEmptySlot = UINT16_MAX;

struct NameSlot {
  uint32_t tag = 0;           // low half of the name's hash: most misses end here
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
    const auto tag = static_cast<uint32_t>(h);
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
