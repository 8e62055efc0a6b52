#!/usr/bin/env bash
# Sets up, builds and runs every test. ./test.sh [preset] (default: "default").
# Fewer jobs: CMAKE_BUILD_PARALLEL_LEVEL (building) and CTEST_PARALLEL_LEVEL (testing).
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
scripts/setup.sh "$preset"
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
