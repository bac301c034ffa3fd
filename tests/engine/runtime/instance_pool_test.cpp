// Where instances live: each class's instances side by side in creation order, a freed
// place reused by the next instance of its class, every destructor run once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/runtime/instance_pool.hpp"
#include "engine/runtime/runtime.hpp"
#include "test_objects.hpp"

namespace {

std::uintptr_t addr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(InstancePool, PlacesAreAlignedAdjacentAndReusedLastFirst) {
  fw::InstancePool pool(448);
  std::vector<void*> taken;
  for (std::size_t i = 0; i < fw::InstancePool::kFirstPlaces; ++i) taken.push_back(pool.take());
  EXPECT_EQ(pool.blocks(), 1u);
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(addr(taken[i]) % 64, 0u);
    if (i) {
      EXPECT_EQ(addr(taken[i]) - addr(taken[i - 1]), 448u) << i;
    }
  }
  pool.give(taken[3]);
  pool.give(taken[7]);
  EXPECT_EQ(pool.inUse(), taken.size() - 2);
  EXPECT_EQ(pool.take(), taken[7]);
  EXPECT_EQ(pool.take(), taken[3]);
  EXPECT_EQ(pool.blocks(), 1u);  // nothing new was needed
}

TEST(InstancePool, BlocksDoubleUpToAHugePageAlignedToOne) {
  // A size that does not divide 2 MB: a full block still holds whole places only.
  constexpr std::size_t kSize = 576;
  constexpr std::size_t kFull = fw::InstancePool::kHugeBlock / kSize;
  fw::InstancePool pool(kSize);
  std::vector<std::size_t> placesIn;  // by block, in the order they were begun
  std::vector<void*> firstIn;
  std::set<void*> seen;
  while (placesIn.size() < 11) {
    const std::size_t before = pool.blocks();
    void* p = pool.take();
    ASSERT_TRUE(seen.insert(p).second) << "a place handed out twice";
    if (pool.blocks() != before) {
      placesIn.push_back(0);
      firstIn.push_back(p);
    }
    ++placesIn.back();
  }
  for (std::size_t b = 0; b + 1 < placesIn.size(); ++b) {
    const std::size_t want = std::min(fw::InstancePool::kFirstPlaces << b, kFull);
    EXPECT_EQ(placesIn[b], want) << "block " << b;
    if (want == kFull) {
      EXPECT_EQ(addr(firstIn[b]) % fw::InstancePool::kHugeBlock, 0u) << "block " << b;
    }
  }
  EXPECT_EQ(placesIn[9], kFull);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build catches a pointer kept to a freed instance, as it would on the heap.
TEST(InstancePoolDeathTest, AFreedPlaceIsCaughtByTheSanitizer) {
  fw::InstancePool pool(64);
  auto* p = static_cast<volatile char*>(pool.take());
  p[0] = 1;
  pool.give(const_cast<char*>(p));
  EXPECT_DEATH(p[0] = 2, "use-after-poison");
}
#endif

// A class with a destructor of its own, to count that it runs.
int gDestroyed = 0;
std::vector<const void*> gFreed;  // where each destroyed one lived, in order
class obj_counted : public fw::Instance {
  FW_OBJECT(obj_counted, Instance)
 public:
  ~obj_counted() override {
    ++gDestroyed;
    gFreed.push_back(this);
  }
  long payload[5] = {};  // a size of its own, not the other classes'
};

class InstancePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtest::registerAll();
    fw::objects().add<obj_counted>();
    gDestroyed = 0;
    gFreed.clear();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    rt.addRoom(rtest::room("room_a"));
    rt.addRoom(rtest::room("room_b"));
    rt.start(0);
  }
  void TearDown() override { fw::Runtime::setCurrent(nullptr); }
  fw::Runtime rt;
};

TEST_F(InstancePlacesTest, EachClassLiesInCreationOrderThoughMadeInterleaved) {
  std::vector<fw::Instance*> counted, events;
  for (int i = 0; i < 40; ++i) {
    counted.push_back(rt.create<obj_counted>(i, 0));
    events.push_back(rt.create<rtest::obj_events>(i, 0));
  }
  for (const auto* list : {&counted, &events}) {
    const std::size_t size = list == &counted ? sizeof(obj_counted) : sizeof(rtest::obj_events);
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < list->size(); ++i) adjacent += addr((*list)[i]) - addr((*list)[i - 1]) == size;
    // Only the step from one block to the next may break the run.
    EXPECT_GE(adjacent, list->size() - 4) << "size " << size;
  }
}

TEST_F(InstancePlacesTest, AFreedPlaceGoesToTheNextInstanceOfItsClass) {
  std::vector<fw::InstanceId> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(rt.create<obj_counted>(0, 0)->id());
  // The memory goes once the lists are swept of the dead (when they are a quarter of them).
  for (int i : {2, 3, 4}) rt.destroy(ids[static_cast<std::size_t>(i)]);
  rt.runFrame();
  ASSERT_FALSE(gFreed.empty());
  const void* last = gFreed.back();
  // Another class never takes that class's places; the class's next instance takes the
  // place freed last (the one most likely still in the cache).
  EXPECT_EQ(std::count(gFreed.begin(), gFreed.end(), rt.create<rtest::obj_events>(0, 0)), 0);
  EXPECT_EQ(rt.create<obj_counted>(0, 0), last);
  for (int i : {2, 3, 4}) EXPECT_EQ(rt.find(ids[static_cast<std::size_t>(i)]), nullptr);  // old ids name no one
}

TEST_F(InstancePlacesTest, EveryDestructorRunsOnceAtRoomChangeAndAtTheEnd) {
  for (int i = 0; i < 20; ++i) rt.create<obj_counted>(0, 0);
  auto* kept = rt.create<obj_counted>(0, 0);
  kept->persistent = true;
  rt.room_goto(1);
  rt.runFrame();
  rt.runFrame();  // the lists are swept: the memory of the twenty goes
  EXPECT_EQ(gDestroyed, 20);
  {
    fw::Runtime other;  // a runtime freed with instances still alive frees them too
    fw::Runtime::setCurrent(&other);
    other.addRoom(rtest::room("room_c"));
    other.start(0);
    for (int i = 0; i < 5; ++i) other.create<obj_counted>(0, 0);
    fw::Runtime::setCurrent(&rt);
  }
  EXPECT_EQ(gDestroyed, 25);
}

}  // namespace
