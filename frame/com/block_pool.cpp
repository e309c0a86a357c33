/*
 * Refills the pool from 64 KiB slabs taken from malloc and frees them as a chain. carve() runs
 * under the lock that take() already holds, while release() takes the lock itself.
 */
#include "frame/com/block_pool.h"

#include <cstdlib>
#include <utility>

namespace com {

namespace {
constexpr std::size_t kSlab = 64 * 1024;
constexpr std::size_t kSlabHeader = alignof(std::max_align_t);
}  // namespace

void* BlockPool::carve(unsigned c, std::size_t header) {
  // A class-c block spans (c+1)*16 bytes plus the header: class 2 with no header takes 48.
  const std::size_t whole = header + (c + 1) * kGrain;
  if (static_cast<std::size_t>(end_ - cursor_) < whole) {
    // The rest of the old slab is left unused: less than one block.
    auto* slab = static_cast<char*>(std::malloc(kSlab));
    if (!slab) return nullptr;
    *reinterpret_cast<char**>(slab) = slabs_;
    slabs_ = slab;
    cursor_ = slab + kSlabHeader;
    end_ = slab + kSlab;
  }
  char* block = cursor_ + header;
  cursor_ += whole;
  ++out_;
  return block;
}

void BlockPool::release() {
  Lock lock(busy_);
  if (out_) return;
  while (slabs_) std::free(std::exchange(slabs_, *reinterpret_cast<char**>(slabs_)));
  for (auto& h : heads_) h = nullptr;
  cursor_ = end_ = nullptr;
}

}  // namespace com
