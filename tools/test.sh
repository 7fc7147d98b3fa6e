#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# The benchmarks are built (not run) so they keep compiling.
CMAKE_EXTRA_ARGS="-DORV_WERROR=ON -DORV_BUILD_BENCH=ON ${CMAKE_EXTRA_ARGS:-}" bash tools/build.sh
# Headless; the support window's browser test starts its own virtual X screen (tests/browser/run-under-x.sh).
export QT_QPA_PLATFORM=offscreen
jobs=${ORV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cd build
ctest -j"$jobs" --output-on-failure --timeout 300

# CI also runs every test under AddressSanitizer and UBSan (tools/test.sh --sanitize does it locally).
if [ "${CI:-}" = true ] || [ "${1:-}" = --sanitize ]; then
    cd ..
    launcher=""
    command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_WERROR=ON $launcher >/dev/null
    cmake --build build-sanitize -j"$jobs"
    cd build-sanitize
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest -j"$jobs" --output-on-failure --timeout 600
fi
