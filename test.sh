#!/usr/bin/env bash
# Sets up, builds and runs every test. ./test.sh [preset] (default: "default").
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
scripts/setup.sh "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
