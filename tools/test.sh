#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
CMAKE_EXTRA_ARGS="-DORV_WERROR=ON ${CMAKE_EXTRA_ARGS:-}" bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest -j"$jobs" --output-on-failure --timeout 300
