#!/usr/bin/env bash
# Builds the game in Release and starts it. Extra arguments go to the game
# (for example: scripts/play.sh --windowed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/out/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFW_BUILD_TESTS=OFF -DFW_BUILD_BENCH=OFF
cmake --build "$root/out/release" --target fizzlewick
exec "$root/out/release/game/fizzlewick" "$@"
