#!/usr/bin/env bash
# Builds, in Release, what an installation holds and nothing more (no tests, no benchmarks):
# both programs, the icons, the manual pages and the shipped settings, so that
# `cmake --install BUILD_DIR` and cpack work after it. ./run builds with it.
# Usage: scripts/build-programs.sh [BUILD_DIR [CMAKE_OPTION...]]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build" -j "$(nproc)" --target vembra_installation
