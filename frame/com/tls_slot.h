#pragma once
// A Win32 TLS slot's value read where TlsGetValue reads it, in the thread's environment block:
// no call, and the thread's last error stays as it was (TlsGetValue clears it, and code may look
// at the error of a failed call after an allocation). Only the first 64 slots are there.
#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>

namespace com {

inline void* tlsSlot(DWORD index) {
  if (index >= 64) {
    DWORD error = GetLastError();
    void* value = TlsGetValue(index);
    SetLastError(error);
    return value;
  }
  // volatile: another call may have changed the slot since the last read.
  void* value;
#ifdef _WIN64
  __asm__ volatile("movq %%gs:%c1(,%2,8), %0" : "=r"(value) : "i"(offsetof(TEB, TlsSlots)), "r"(std::uintptr_t{index}));
#else
  __asm__ volatile("movl %%fs:%c1(,%2,4), %0" : "=r"(value) : "i"(offsetof(TEB, TlsSlots)), "r"(std::uintptr_t{index}));
#endif
  return value;
}

}  // namespace com
