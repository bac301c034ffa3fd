// Saving and loading a whole game save: the 25 keys with their new-game values and a full
// 18-slot backpack, written to and read from a temporary storage folder. The day-end save
// runs this once per game day; it should stay far below a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "game/core/persistence/save_file.hpp"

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
  fw::game::SaveFile s("save");
  fw::Value bag = fw::Value::array();
  for (int i = 0; i < 18; ++i) bag.arr().push_back(fw::Value::array({"Items_" + std::to_string(2000 + i), 1 + i % 5}));
  s.set("PlayerBackpack", bag);
  s.set("GameDays", 12);
  return s;
}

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
