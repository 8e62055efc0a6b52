#!/usr/bin/env bash
# Sets up, builds and starts the game: a window when a display is there, else headless.
# Builds only what it starts (the window program and the resource pack), not the tests.
# Fewer build jobs: CMAKE_BUILD_PARALLEL_LEVEL=2 ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
cmake --build --preset default -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target quillmere_desktop assets
exec build/default/desktop/quillmere "$@"
