// Saving and loading a whole game save: the 25 keys with their new-game values and a full
// 18-slot backpack, written to and read from a temporary storage folder. The day-end save
// runs this once per game day; it should stay far below a frame.
//
// A save of one record grown to 150,000 keys (the 4 MiB the loader takes) shows whether
// writing stays linear in the save's size: BM_EncodeLargeToSmall reports the time of
// encoding it over the time of a 40 KB save beside the ratio of their sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/modules.hpp"

namespace {

class StorageFolder {
 public:
  StorageFolder() : path_(std::filesystem::temp_directory_path() / ("fw-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    fw::files::setStorageRoot(path_);
    fw::log::setQuiet(true);
  }
  ~StorageFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

fw::game::SaveFile fullSave() {
  static const bool installed = (fw::game::installGameModules(), true);  // the save's keys are the modules' rows
  (void)installed;
  fw::game::SaveFile s("save");
  fw::Value bag = fw::Value::array();
  for (int i = 0; i < 18; ++i) bag.arr().push_back(fw::Value::array({"Items_" + std::to_string(2000 + i), 1 + i % 5}));
  s.set("PlayerBackpack", bag);
  s.set("GameDays", 12);
  return s;
}

// A full save whose "inventory_furniture" record holds `keys` entries (one furniture id each).
fw::game::SaveFile saveWithRecordOf(int keys) {
  fw::game::SaveFile s = fullSave();
  fw::Value furniture = fw::Value::record();
  for (int i = 0; i < keys; ++i) furniture.rec().set("Furniture_desk_" + std::to_string(1000000 + i), 1 + i % 9);
  s.set("inventory_furniture", furniture);
  return s;
}

// The keys that make the small save about 40 KB and the large one just under the 4 MiB limit.
constexpr int kSmallSaveKeys = 1500;
constexpr int kLargeSaveKeys = 150000;

void BM_EncodeRecordOfKeys(benchmark::State& state) {
  fw::game::SaveFile s = saveWithRecordOf(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto out = s.encode();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeRecordOfKeys)->Arg(kSmallSaveKeys)->Arg(kLargeSaveKeys)->Unit(benchmark::kMillisecond);

// Encodes both saves each iteration; "time_ratio" is the large save's time over the small
// one's, "size_ratio" their sizes' ratio (linear writing keeps the first near the second).
void BM_EncodeLargeToSmall(benchmark::State& state) {
  fw::game::SaveFile small = saveWithRecordOf(kSmallSaveKeys);
  fw::game::SaveFile large = saveWithRecordOf(kLargeSaveKeys);
  using Clock = std::chrono::steady_clock;
  double smallTime = 0, largeTime = 0;
  std::size_t smallBytes = 0, largeBytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 20; ++i) smallBytes = small.encode().size();
    auto t1 = Clock::now();
    largeBytes = large.encode().size();
    auto t2 = Clock::now();
    smallTime += std::chrono::duration<double>(t1 - t0).count() / 20;
    largeTime += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["small_bytes"] = static_cast<double>(smallBytes);
  state.counters["large_bytes"] = static_cast<double>(largeBytes);
  state.counters["size_ratio"] = static_cast<double>(largeBytes) / static_cast<double>(smallBytes);
  state.counters["time_ratio"] = largeTime / smallTime;
}
BENCHMARK(BM_EncodeLargeToSmall)->Unit(benchmark::kMillisecond)->Iterations(3);

// The day-end save of the large save, written to the disk.
void BM_SaveLargeRecord(benchmark::State& state) {
  StorageFolder folder;
  fw::game::SaveFile s = saveWithRecordOf(kLargeSaveKeys);
  for (auto _ : state) benchmark::DoNotOptimize(s.save());
}
BENCHMARK(BM_SaveLargeRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveFullDocument(benchmark::State& state) {
  StorageFolder folder;
  fw::game::SaveFile s = fullSave();
  for (auto _ : state) benchmark::DoNotOptimize(s.save());
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMicrosecond);

// Encoding alone: the part that does not depend on the disk's flush time.
void BM_EncodeFullDocument(benchmark::State& state) {
  fw::game::SaveFile s = fullSave();
  for (auto _ : state) benchmark::DoNotOptimize(s.encode());
}
BENCHMARK(BM_EncodeFullDocument)->Unit(benchmark::kMicrosecond);

void BM_LoadFullDocument(benchmark::State& state) {
  StorageFolder folder;
  fullSave().save();
  for (auto _ : state) {
    fw::game::SaveFile s("save");
    benchmark::DoNotOptimize(s.load());
  }
}
BENCHMARK(BM_LoadFullDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
