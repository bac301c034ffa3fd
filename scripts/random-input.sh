#!/usr/bin/env bash
# Long random-input runs: the real game under AddressSanitizer and UndefinedBehaviorSanitizer,
# driven by seeded random keys, mouse, wheel, touch and pad events through the title, the
# settings, Play or Continue and every room (tests/game/flows/random_input_test.cpp), one
# seed after another, on the desktop and the Android paths in turn.
#
#   scripts/random-input.sh [--minutes M] [--frames N] [--jobs J] [--seed S]
#     --minutes M   keep starting runs for M minutes (default 10)
#     --frames N    frames per run (default 100000)
#     --jobs J      runs at once, and build jobs (default 4)
#     --seed S      the first seed (default: from the clock); later runs take S+1, S+2 ...
#
# Every failing seed is listed at the end with its replay line; its folder (script, game log,
# dumps) stays in the temporary folder. The exit code is 1 when any run failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes=10 frames=100000 jobs=4 seed=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "random-input.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$seed" ] || seed=$(( $(date +%s) % 1000000000 ))

"$root/scripts/deps.sh"
build="$root/out/asan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_SANITIZE=ON -DFW_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target test_game_flows fizzlewick
binary="$build/tests/game/flows/test_game_flows"

export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export FW_SOURCE_DIR="$root" FW_RANDOM_INPUT_FRAMES="$frames"

logs="$(mktemp -d "${TMPDIR:-/tmp}/fw_random_input_XXXXXX")"
deadline=$(( $(date +%s) + minutes * 60 ))
runs=0
echo "random input: $frames frames a run, $jobs at once, for $minutes minutes, seeds from $seed; logs in $logs"

one() {  # seed platform
  local filter="RandomInput.DesktopOutlastsSeededRandomInput"
  [ "$2" = android ] && filter="RandomInput.AndroidOutlastsSeededRandomInput"
  if FW_RANDOM_INPUT_SEED="$1" "$binary" --gtest_filter="$filter" > "$logs/$2_$1.txt" 2>&1; then
    echo "seed $1 ($2): passed"
  else
    echo "seed $1 ($2): FAILED, see $logs/$2_$1.txt" | tee -a "$logs/failures"
  fi
}

while [ "$(date +%s)" -lt "$deadline" ]; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  platform=desktop
  [ $(( runs % 2 )) -eq 1 ] && platform=android
  one "$seed" "$platform" &
  seed=$(( seed + 1 ))
  runs=$(( runs + 1 ))
done
wait

echo "random input: $runs runs"
if [ -s "$logs/failures" ]; then
  echo "failed seeds (replay: FW_RANDOM_INPUT_SEED=S FW_RANDOM_INPUT_FRAMES=$frames $binary --gtest_filter='RandomInput.*'):"
  cat "$logs/failures"
  exit 1
fi
echo "no failures"
