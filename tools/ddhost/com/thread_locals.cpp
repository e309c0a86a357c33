// Thread-local variables of ddhost.exe. mingw-w64 emulates them: every access calls
// __emutls_get_address, whose runtime version takes a spin lock, saves and restores the last
// error and goes through the pthread layer; the stand-in host reads one on every host call. This
// one reads a Win32 TLS slot, takes a lock only when a variable is first used, and frees a
// thread's variables when the thread ends.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/com/tls_slot.h"

namespace {

// The compiler's description of one variable.
struct EmutlsObject {
  std::size_t size;
  std::size_t align;
  std::uintptr_t index;  // 0 until first use, then its slot + 1
  const void* initial;   // null: zero-initialized
};

// One thread's variables, by slot.
struct Slots {
  std::uintptr_t count;
  void* values[1];
};

INIT_ONCE once = INIT_ONCE_STATIC_INIT;
DWORD tlsIndex = TLS_OUT_OF_INDEXES;
DWORD flsIndex = FLS_OUT_OF_INDEXES;
SRWLOCK assign = SRWLOCK_INIT;
std::uintptr_t assigned = 0;

// A variable's storage is one allocation, aligned inside it; the allocation's start is kept
// just before the storage.
void freeValue(void* value) {
  if (value) std::free(static_cast<void**>(value)[-1]);
}

// At the thread's end; whatever still runs on it afterwards starts from fresh variables.
void WINAPI freeSlots(void* p) {
  auto* s = static_cast<Slots*>(p);
  if (!s) return;
  TlsSetValue(tlsIndex, nullptr);
  for (std::uintptr_t i = 0; i < s->count; ++i) freeValue(s->values[i]);
  std::free(s);
}

BOOL CALLBACK setUp(INIT_ONCE*, void*, void**) {
  tlsIndex = TlsAlloc();
  flsIndex = FlsAlloc(freeSlots);
  return tlsIndex != TLS_OUT_OF_INDEXES && flsIndex != FLS_OUT_OF_INDEXES;
}

[[noreturn]] void fail() { std::abort(); }

void* newValue(const EmutlsObject& o) {
  std::size_t align = o.align > sizeof(void*) ? o.align : sizeof(void*);
  auto* raw = static_cast<char*>(std::malloc(o.size + align + sizeof(void*)));
  if (!raw) fail();
  auto at = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
  void* value = reinterpret_cast<void*>(at);
  static_cast<void**>(value)[-1] = raw;
  if (o.initial)
    std::memcpy(value, o.initial, o.size);
  else
    std::memset(value, 0, o.size);
  return value;
}

// The slot of a variable on its first use by any thread.
std::uintptr_t indexOf(EmutlsObject& o) {
  if (!InitOnceExecuteOnce(&once, setUp, nullptr, nullptr)) fail();
  AcquireSRWLockExclusive(&assign);
  std::uintptr_t index = __atomic_load_n(&o.index, __ATOMIC_RELAXED);
  if (!index) {
    index = ++assigned;
    __atomic_store_n(&o.index, index, __ATOMIC_RELEASE);
  }
  ReleaseSRWLockExclusive(&assign);
  return index;
}

Slots* grow(Slots* s, std::uintptr_t index) {
  std::uintptr_t count = index < 16 ? 16 : index * 2;
  auto* grown = static_cast<Slots*>(std::calloc(1, sizeof(Slots) + (count - 1) * sizeof(void*)));
  if (!grown) fail();
  grown->count = count;
  if (s) {
    std::memcpy(grown->values, s->values, s->count * sizeof(void*));
    std::free(s);
  }
  TlsSetValue(tlsIndex, grown);
  FlsSetValue(flsIndex, grown);
  return grown;
}

}  // namespace

extern "C" void* __emutls_get_address(EmutlsObject* o) {
  std::uintptr_t index = __atomic_load_n(&o->index, __ATOMIC_ACQUIRE);
  if (!index) index = indexOf(*o);
  auto* s = static_cast<Slots*>(com::tlsSlot(tlsIndex));
  if (!s || index > s->count) s = grow(s, index);
  void*& value = s->values[index - 1];
  if (!value) value = newValue(*o);
  return value;
}
