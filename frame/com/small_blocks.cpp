// operator new and delete of this module: small blocks come from free lists, one per size class,
// larger ones from malloc. Under Wine every heap call is a trip through a locked general-purpose
// heap, and each host call makes a few short-lived small allocations on both sides of the
// boundary. Each module links its own runtime and has its own lists; a block is always freed by
// the module that allocated it.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// A block carries its size class in a header as wide as the alignment new promises.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 16;  // payloads up to 256 bytes
constexpr unsigned kLarge = 0xFF;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain zero-initialized data: usable before any constructor of the module has run.
struct Pool {
  std::atomic_flag busy;
  FreeBlock* heads[kClasses];
  char* cursor;
  char* end;
};
constinit Pool pool{};

class Lock {
 public:
  Lock() {
    while (pool.busy.test_and_set(std::memory_order_acquire)) SwitchToThread();
  }
  ~Lock() { pool.busy.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
};

unsigned classOf(std::size_t size) { return size ? static_cast<unsigned>((size - 1) / kGrain) : 0; }

void* take(std::size_t size) {
  if (size <= kClasses * kGrain) {
    unsigned c = classOf(size);
    std::size_t whole = kHeader + (c + 1) * kGrain;
    Lock lock;
    char* block;
    if (FreeBlock* f = pool.heads[c]) {
      pool.heads[c] = f->next;
      block = reinterpret_cast<char*>(f) - kHeader;
    } else {
      if (static_cast<std::size_t>(pool.end - pool.cursor) < whole) {
        // The rest of the old slab is left unused: at most one block's worth.
        auto* slab = static_cast<char*>(std::malloc(kSlab));
        if (!slab) return nullptr;
        pool.cursor = slab;
        pool.end = slab + kSlab;
      }
      block = pool.cursor;
      pool.cursor += whole;
      *reinterpret_cast<unsigned*>(block) = c;
    }
    return block + kHeader;
  }
  if (size > SIZE_MAX - kHeader) return nullptr;
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<unsigned*>(block) = kLarge;
  return block + kHeader;
}

void give(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  unsigned c = *reinterpret_cast<unsigned*>(block);
  if (c == kLarge) {
    std::free(block);
    return;
  }
  auto* f = static_cast<FreeBlock*>(p);
  Lock lock;
  f->next = pool.heads[c];
  pool.heads[c] = f;
}

void* takeOrThrow(std::size_t size) {
  for (;;) {
    if (void* p = take(size)) return p;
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
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
