// Reading a room of 250,000 cells (one 500 x 500 tile layer) from its text: with one
// tileset, with the 1,000 a room may have, and with 20,000 (the rest past the limit are left
// out). Each cell's tileset is found by binary search, so the time should not grow with
// the count: "vs_one" is each case's time over the one-tileset room's.
//
// The peak of memory the parse takes is reported beside the file's size ("peak_per_byte"),
// for this room and for a prefab document of the same kind of size: both loaders bound it
// by counting while they parse.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/json.hpp"
#include "engine/runtime/room.hpp"
#include "game/core/persistence/data_tables.hpp"

// Bytes held and their peak, for the memory counters (every allocation of the binary).
namespace {
std::atomic<std::size_t> gHeld{0}, gPeak{0};
void* counted(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t now = gHeld += malloc_usable_size(p);
  std::size_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {}
  return p;
}
void uncounted(void* p) {
  if (!p) return;
  gHeld -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

constexpr int kSide = 500;

// A 500 x 500 layer whose cells spread over the gids of 1,000 tilesets of 64 tiles: with
// more tilesets they use a thousand of them in turn, with one all are that one's. The cells'
// text is the same whatever the count.
std::string roomText(int tilesets) {
  std::string t = R"({"width": 500, "height": 500, "tilewidth": 16, "tileheight": 16, "tilesets": [)";
  for (int i = 0; i < tilesets; ++i)
    t += (i ? "," : "") + fmt::format(R"({{"firstgid": {}, "name": "spr_tiles_{}", "columns": 8}})", 1 + 64 * i, i);
  t += R"(], "layers": [{"type": "tilelayer", "name": "Ground", "width": 500, "height": 500, "data": [)";
  for (int c = 0; c < kSide * kSide; ++c) t += (c ? "," : "") + std::to_string(1 + 64 * (c % 1000) + c % 64);
  t += "]}]}";
  return t;
}

double parseSeconds(const std::string& text) {
  fw::RoomDef d;
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = fw::parseTiledRoom(text, "room_bench", d, nullptr);
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ok);
  return std::chrono::duration<double>(t1 - t0).count();
}

void BM_ReadRoomOfTilesets(benchmark::State& state) {
  fw::log::setQuiet(true);
  const std::string one = roomText(1), many = roomText(static_cast<int>(state.range(0)));
  double oneTime = 0, manyTime = 0;
  for (auto _ : state) {
    oneTime += parseSeconds(one);
    manyTime += parseSeconds(many);
  }
  state.counters["vs_one"] = manyTime / oneTime;
  state.counters["ms_one"] = 1000 * oneTime / static_cast<double>(state.iterations());
  state.counters["ms_many"] = 1000 * manyTime / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadRoomOfTilesets)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak bytes held while one parse runs, over the text's size.
template <typename Parse>
double peakPerByte(const std::string& text, Parse parse) {
  const std::size_t before = gHeld.load();
  gPeak = before;
  parse(text);
  return static_cast<double>(gPeak.load() - before) / static_cast<double>(text.size());
}

void BM_RoomParsePeak(benchmark::State& state) {
  fw::log::setQuiet(true);
  const std::string text = roomText(1);
  double ratio = 0;
  for (auto _ : state)
    ratio = peakPerByte(text, [](const std::string& t) {
      fw::RoomDef d;
      benchmark::DoNotOptimize(fw::parseTiledRoom(t, "room_bench", d, nullptr));
    });
  state.counters["file_bytes"] = static_cast<double>(text.size());
  state.counters["peak_per_byte"] = ratio;
}
BENCHMARK(BM_RoomParsePeak)->Unit(benchmark::kMillisecond)->Iterations(1);

// A prefab document of 200,000 cells (the most its value limit leaves room for), and one of
// twice that, which is refused as its parse passes the limit.
void BM_PrefabParsePeak(benchmark::State& state) {
  fw::log::setQuiet(true);
  const int cells = static_cast<int>(state.range(0));
  std::string text = R"({"normal": {"normal_big": [[)";
  for (int i = 0; i < cells; ++i) text += i ? ",[1,0,0,0,0,0,0,0,0,0]" : "[1,0,0,0,0,0,0,0,0,0]";
  text += "]]}}";
  double ratio = 0;
  bool loaded = false;
  for (auto _ : state)
    ratio = peakPerByte(text, [&](const std::string& t) {
      loaded = !fw::files::parseJsonQuiet(t, nullptr, {fw::game::kMaxRoomDataValues, fw::game::kMaxRoomDataDepth})
                    .isUndefined();
    });
  state.counters["file_bytes"] = static_cast<double>(text.size());
  state.counters["peak_per_byte"] = ratio;
  state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(BM_PrefabParsePeak)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
