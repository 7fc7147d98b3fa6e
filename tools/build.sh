#!/usr/bin/env bash
# Installs what is missing and builds into build/: every target (the program and its tests), or only the
# targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=${ORV_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A compiler cache, where the machine has one, makes rebuilds of several checkouts cheap.
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} $launcher ${CMAKE_EXTRA_ARGS:-} >/dev/null
if (($#)); then
    cmake --build build -j"$jobs" --target "$@"
else
    cmake --build build -j"$jobs"
fi
