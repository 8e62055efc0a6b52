#!/usr/bin/env bash
# Sets up, builds and starts the game: a window when a display is there, else headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
cmake --build --preset default -j "$(nproc)"
exec build/default/desktop/quillmere "$@"
