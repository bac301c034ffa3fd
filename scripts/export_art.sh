#!/usr/bin/env bash
# Rebuilds the PNG files the room files name (tile sheets, image-layer pictures) from the
# sprite sources, so the rooms open in Tiled. Run after changing a sprite or a room:
#   scripts/export_art.sh [BUILD_DIR] [--pictures DIR]
# With --pictures it also draws every room and each of its 320x180 screens into DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/out/dev}"
shift || true
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j4 --target fw_export_art >/dev/null
exec "$build/tests/content/tools/fw_export_art" "$here" "$@"
