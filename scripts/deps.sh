#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs. Runs apt-get as root, else through sudo;
# without either it prints the exact command to run and stops.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libbox2d-dev nlohmann-json3-dev libfmt-dev libfreetype-dev libstb-dev
  libopenal-dev libsdl2-mixer-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-unifont fonts-wqy-microhei xvfb xauth
  python3  # the art scripts (scripts/art) and the test that rebuilds the art from them
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sh -c "$line"
elif command -v sudo >/dev/null 2>&1; then
  sudo sh -c "$line"
else
  echo "These packages are missing. Run as root:" >&2
  echo "  $line" >&2
  exit 1
fi
