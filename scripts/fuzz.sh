#!/usr/bin/env bash
# Builds the loaders' fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in out/fuzz and
# runs them, several at once, each on its own corpus seeded from the shipped files and
# tests/fuzz/seeds/<target>/.
#
#   scripts/fuzz.sh                       every target for 60 seconds
#   scripts/fuzz.sh --time 600 --jobs 6   every target for 10 minutes, 6 at a time
#   scripts/fuzz.sh --runs 3000           every target for a fixed number of inputs (CI)
#   scripts/fuzz.sh --list                the targets
#   scripts/fuzz.sh [options] room song   only those targets
#
# A finding (crash, sanitizer report, timeout, out-of-memory) is written to
# out/fuzz/findings/<target>/ and makes the script fail. Replay one with
#   out/fuzz/fuzz_<target> out/fuzz/findings/<target>/<file>
# then keep it as a seed (tests/fuzz/seeds/<target>/) and as a fixture of the loader's unit
# tests, with the debug line it now gives.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/out/fuzz"

time_limit=60
runs=""
jobs="$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))"
list=false
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_limit="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --list) list=true; shift ;;
    -h|--help) sed -n '2,17p' "${BASH_SOURCE[0]}"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

"$root/scripts/deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

# fuzz_targets.txt: one line per target, its name and the files and folders that seed it.
declare -A seeds
all=()
while read -r name files; do
  [ -n "$name" ] || continue
  all+=("$name")
  seeds[$name]="$files"
done < "$build/fuzz_targets.txt"
if $list; then
  printf '%s\n' "${all[@]}"
  exit 0
fi
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]+x}" ] || { echo "no fuzz target named $t (scripts/fuzz.sh --list)" >&2; exit 2; }
done

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Limits per input: a loader that takes seconds or a gigabyte on one input is a finding too.
limits=(-timeout=10 -rss_limit_mb=1536 -malloc_limit_mb=1024 -print_final_stats=1)
if [ -n "$runs" ]; then
  limits+=(-runs="$runs" -seed=1)
else
  limits+=(-max_total_time="$time_limit")
fi

run_target() {
  local t="$1"
  local corpus="$build/corpus/$t" findings="$build/findings/$t" log="$build/logs/$t.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  # The seeds join the working corpus (kept between runs, never committed).
  for s in ${seeds[$t]}; do
    if [ -d "$s" ]; then find "$s" -type f -exec cp -f {} "$corpus/" \; ; elif [ -f "$s" ]; then cp -f "$s" "$corpus/"; fi
  done
  local status=0
  (cd "$findings" && "$build/fuzz_$t" "${limits[@]}" -artifact_prefix="$findings/" "$corpus") >"$log" 2>&1 || status=$?
  local done_runs
  done_runs="$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)"
  local found
  found="$(find "$findings" -type f -newer "$log.start" 2>/dev/null | wc -l)"
  printf '%-16s %12s runs  %3s findings  exit %s\n' "$t" "${done_runs:-?}" "$found" "$status" >"$build/logs/$t.summary"
}

mkdir -p "$build/logs"
pids=()
for t in "${targets[@]}"; do
  touch "$build/logs/$t.log.start"
  run_target "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait || true

failed=0
if [ -n "$runs" ]; then label="$runs runs"; else label="$time_limit s"; fi
echo "fuzz targets ($label each, $jobs at a time):"
for t in "${targets[@]}"; do
  cat "$build/logs/$t.summary"
  if ! grep -q ' 0 findings  exit 0$' "$build/logs/$t.summary"; then
    failed=1
    echo "  see $build/logs/$t.log and $build/findings/$t/" >&2
    grep -m1 -E 'ERROR: |runtime error:|==ERROR' "$build/logs/$t.log" >&2 || true
  fi
done
exit $failed
