#!/usr/bin/env bash
# Sets up, builds the game (not the tests and benchmarks) and starts it in a window. Extra
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh curavel
exec build/curavel "$@"
