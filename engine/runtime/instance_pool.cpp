#include "engine/runtime/instance_pool.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/runtime/instance.hpp"

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under the address sanitizer a place given back is poisoned until it is taken again, so a
// pointer kept to a freed instance is caught as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define FW_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_POOL_ASAN 1
#endif
#endif
#if defined(FW_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define FW_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FW_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FW_POOL_POISON(p, n) ((void)(p), (void)(n))
#define FW_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace fw {

namespace {
constexpr std::size_t kPlaceAlign = 64;
}

InstancePool::InstancePool(std::size_t size) : size_((std::max<std::size_t>(size, 1) + kPlaceAlign - 1) / kPlaceAlign * kPlaceAlign) {}

InstancePool::~InstancePool() {
  for (const Block& b : blocks_) {
    FW_POOL_UNPOISON(b.base, b.bytes);
    std::free(b.base);
  }
}

void InstancePool::addBlock() {
  // Doubling from kFirstPlaces places up to one huge page; a class bigger than half of one
  // gets blocks of a single place.
  const std::size_t doublings = std::min<std::size_t>(blocks_.size(), 20);
  std::size_t bytes = std::min(kHugeBlock, size_ * kFirstPlaces << doublings);
  bytes = std::max(bytes / size_, std::size_t{1}) * size_;
  const bool huge = bytes + size_ > kHugeBlock;  // the block fills a huge page
  const std::size_t align = huge ? kHugeBlock : kPlaceAlign;
  const std::size_t reserved = (bytes + align - 1) / align * align;  // aligned_alloc wants a multiple
  char* base = static_cast<char*>(std::aligned_alloc(align, reserved));
  if (!base) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Advice only: where huge pages are off, the block is plain pages.
  if (huge) madvise(base, reserved, MADV_HUGEPAGE);
#endif
  blocks_.push_back({base, reserved});
  FW_POOL_POISON(base, reserved);  // untaken places
  next_ = base;
  end_ = base + bytes;
}

void* InstancePool::take() {
  void* p;
  if (!free_.empty()) {
    p = free_.back();
    free_.pop_back();
  } else {
    if (next_ == end_) addBlock();
    p = next_;
    next_ += size_;
  }
  FW_POOL_UNPOISON(p, size_);
  ++inUse_;
  return p;
}

void InstancePool::give(void* place) {
  free_.push_back(place);
  FW_POOL_POISON(place, size_);
  --inUse_;
}

void InstanceDeleter::operator()(Instance* in) const {
  if (!pool) {
    delete in;
    return;
  }
  in->~Instance();
  pool->give(in);
}

}  // namespace fw
