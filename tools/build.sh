#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: everything, or only the
# targets named (tools/play.sh builds just the game and its assets).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables (-g1) are all a crash or sanitizer trace needs; full debug info costs a third
# of the build. Configure by hand with -g for a debugger session.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$jobs" "${targets[@]}"
