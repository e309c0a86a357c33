// operator new and delete of ddhost.exe: small blocks come from free lists, one per size class,
// larger ones from malloc. Under Wine every heap call is a trip through a locked general-purpose
// heap, and the stand-in host makes a few short-lived small allocations per host call. The lists
// keep their memory for the life of the process. The component's DLL keeps the system heap: it
// can be unloaded, and memory kept back would then be lost to its host.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>


namespace {

// A block carries its size class in a header as wide as the alignment new promises.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;   // payloads up to 1 KiB
constexpr unsigned kLarge = kClasses;  // no class has this number
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// One set of free lists and the slab blocks are carved from. Plain zero-initialized data: usable
// before any constructor of the module has run.
struct Pool {
  FreeBlock* heads[kClasses];
  char* cursor;
  char* end;
};

void* take(Pool& pool, std::size_t size) {
  unsigned c = size ? static_cast<unsigned>((size - 1) / kGrain) : 0;
  if (FreeBlock* f = pool.heads[c]) {
    pool.heads[c] = f->next;
    return f;
  }
  std::size_t whole = kHeader + (c + 1) * kGrain;
  if (static_cast<std::size_t>(pool.end - pool.cursor) < whole) {
    // The rest of the old slab is left unused: less than one block.
    auto* slab = static_cast<char*>(std::malloc(kSlab));
    if (!slab) return nullptr;
    pool.cursor = slab;
    pool.end = slab + kSlab;
  }
  char* block = pool.cursor;
  pool.cursor += whole;
  *reinterpret_cast<unsigned*>(block) = c;
  return block + kHeader;
}

void give(Pool& pool, void* p, unsigned c) {
  auto* f = static_cast<FreeBlock*>(p);
  f->next = pool.heads[c];
  pool.heads[c] = f;
}

// One set of lists behind a spin lock.
constinit Pool shared{};
std::atomic_flag busy;

class Lock {
 public:
  Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) SwitchToThread();
  }
  ~Lock() { busy.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
};

void* take(std::size_t size) {
  Lock lock;
  return take(shared, size);
}
void give(void* p, unsigned c) {
  Lock lock;
  give(shared, p, c);
}
void* allocate(std::size_t size) {
  if (size <= kClasses * kGrain) return take(size);
  if (size > SIZE_MAX - kHeader) return nullptr;
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<unsigned*>(block) = kLarge;
  return block + kHeader;
}

void release(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  unsigned c = *reinterpret_cast<unsigned*>(block);
  if (c == kLarge)
    std::free(block);
  else
    give(p, c);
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
