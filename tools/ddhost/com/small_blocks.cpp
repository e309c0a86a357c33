// operator new and delete of ddhost.exe: small blocks come from free lists, one per size class,
// larger ones from malloc. The stand-in host makes a few short-lived small allocations per host
// call. The lists keep their memory for the life of the process.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "frame/com/block_pool.h"

namespace {

using com::BlockPool;

// A block carries its size class in a header as wide as the alignment new promises.
constexpr std::size_t kHeader = 16;
constexpr unsigned kLarge = BlockPool::kClasses;  // no class has this number

constinit BlockPool pool;

unsigned& sizeClassOf(void* p) { return *reinterpret_cast<unsigned*>(static_cast<char*>(p) - kHeader); }

void* allocate(std::size_t size) {
  if (size <= BlockPool::kLargest) {
    const unsigned c = BlockPool::sizeClass(size);
    void* p = pool.take(c, kHeader);
    if (p) sizeClassOf(p) = c;
    return p;
  }
  if (size > SIZE_MAX - kHeader) return nullptr;
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  sizeClassOf(block + kHeader) = kLarge;
  return block + kHeader;
}

void release(void* p) noexcept {
  if (!p) return;
  const unsigned c = sizeClassOf(p);
  if (c == kLarge)
    std::free(static_cast<char*>(p) - kHeader);
  else
    pool.give(p, c);
}

void* takeOrThrow(std::size_t size) {
  for (;;) {
    if (void* p = allocate(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* takeOrNull(std::size_t size) noexcept {
  try {
    return takeOrThrow(size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return takeOrThrow(size); }
void* operator new[](std::size_t size) { return takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return takeOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return takeOrNull(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
