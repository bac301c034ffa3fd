#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks) and runs the whole test suite through ctest.
#   scripts/test.sh              Release build in out/test
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in out/asan
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

build="$root/out/test"
flags=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/out/asan"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_SANITIZE=ON -DFW_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp"
fi
cmake -S "$root" -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"
# No display and no sound card are needed: rendering is offscreen, sound uses the null device.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
