#!/usr/bin/env bash
# Installs what the build, the game and the tests need, then configures the build trees.
# Safe to run again: apt skips what is there, CMake reuses its caches.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libpng-dev libfreetype-dev nlohmann-json3-dev libpugixml-dev
  fonts-dejavu-core espeak-ng lame sox
  default-jdk-headless xvfb xauth
  libsfml-dev
)

# The fuzz tree needs clang and its sanitizer and libFuzzer runtimes.
for preset in "$@"; do
  [ "$preset" = fuzz ] && packages+=(clang libclang-rt-14-dev)
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
done
