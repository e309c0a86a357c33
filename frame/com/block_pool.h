#pragma once
// Small blocks from free lists, one per size class, carved from slabs, behind a spin lock. Under
// Wine every heap call is a trip through a locked general-purpose heap; objects that come and go
// by the thousand per pass are cheaper from here.
//
// Plain zero-initialized data, usable before any constructor of the module has run. It keeps its
// slabs until release() is called, which only frees them while no block is out.
#include <windows.h>

#include <atomic>
#include <cstddef>

namespace com {

class BlockPool {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB
  static constexpr std::size_t kLargest = kGrain * kClasses;

  constexpr BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // The size class of a block of `size` bytes (1 to kLargest).
  static constexpr unsigned sizeClass(std::size_t size) {
    return size ? static_cast<unsigned>((size - 1) / kGrain) : 0;
  }

  // A block of class `c`; a fresh one comes with `header` bytes before it for the caller (the
  // same for every take of a pool). Null when memory is out.
  void* take(unsigned c, std::size_t header = 0) {
    Lock lock(busy_);
    if (FreeBlock* f = heads_[c]) {
      heads_[c] = f->next;
      ++out_;
      return f;
    }
    return carve(c, header);
  }
  void give(void* block, unsigned c) {
    Lock lock(busy_);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = heads_[c];
    heads_[c] = f;
    --out_;
  }
  // Frees every slab when no block is out; else keeps them (a block still held stays valid).
  void release();

 private:
  class Lock {
   public:
    explicit Lock(std::atomic_flag& busy) : busy_(busy) {
      while (busy_.test_and_set(std::memory_order_acquire)) SwitchToThread();
    }
    ~Lock() { busy_.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;

   private:
    std::atomic_flag& busy_;
  };
  struct FreeBlock {
    FreeBlock* next;
  };
  void* carve(unsigned c, std::size_t header);  // from the slab, under the lock
  FreeBlock* heads_[kClasses]{};
  char* slabs_ = nullptr;  // each slab starts with the address of the one before
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  std::size_t out_ = 0;
  std::atomic_flag busy_;
};

}  // namespace com
