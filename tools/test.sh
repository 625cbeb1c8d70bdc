#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, behaviour, integration), warnings as errors; then
# builds again in build-asan under AddressSanitizer + UndefinedBehaviorSanitizer (LeakSanitizer
# on) and runs the whole suite a second time there, where any report fails; last, builds the
# game for the browser (build-web) and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600 -LE web

echo "== the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DCURAVEL_SANITIZE=ON \
      -DCURAVEL_PREBUILT_ASSETS="$PWD/build/assets" >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200

echo "== the game in a browser"
tools/web.sh
ctest --test-dir build --output-on-failure -L web
