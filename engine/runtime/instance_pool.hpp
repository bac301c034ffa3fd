#pragma once
// InstancePool: the memory of one object class's instances, in blocks the runtime owns.
//
// Instances of a class sit side by side in creation order (a freed place is reused by the
// next instance of that class), so an event pass, which walks one list in creation order
// and mostly meets instances of a few classes, reads memory forwards and the hardware's own
// prefetching keeps up. Blocks start small (a class with three instances costs three
// instances' memory and a little) and double up to 2 MB; the 2 MB blocks are aligned to
// 2 MB and asked for as huge pages, so a walk over a hundred thousand instances is not
// paying for a page-table look-up at nearly every one.
//
// Places are 64-byte aligned (Instance is alignas(64)). The pool hands out raw memory: the
// runtime constructs in it and destroys before giving a place back. Every block is freed
// with the pool, so the pool must outlive every instance made in it.
#include <cstddef>
#include <memory>
#include <vector>

namespace fw {

class Instance;

class InstancePool {
 public:
  // `size`: sizeof the class (a multiple of 64, as every class derived from Instance is).
  explicit InstancePool(std::size_t size);
  ~InstancePool();
  InstancePool(const InstancePool&) = delete;
  InstancePool& operator=(const InstancePool&) = delete;

  void* take();
  void give(void* place);

  std::size_t size() const { return size_; }
  std::size_t blocks() const { return blocks_.size(); }
  // Places handed out and not given back.
  std::size_t inUse() const { return inUse_; }

  static constexpr std::size_t kHugeBlock = std::size_t{2} << 20;
  static constexpr std::size_t kFirstPlaces = 16;

 private:
  struct Block {
    char* base;
    std::size_t bytes;
  };
  void addBlock();

  std::size_t size_;
  std::vector<Block> blocks_;
  std::vector<void*> free_;    // given back, reused last-in first-out
  char* next_ = nullptr;       // the newest block's first unused place
  char* end_ = nullptr;
  std::size_t inUse_ = 0;
};

// Owns an instance: destroys it and gives its place back to its class's pool, or deletes it
// when it was made on the heap (no pool).
struct InstanceDeleter {
  InstancePool* pool = nullptr;
  void operator()(Instance* in) const;
};
using InstancePtr = std::unique_ptr<Instance, InstanceDeleter>;

}  // namespace fw
