#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, behaviour, integration).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
