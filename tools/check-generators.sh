#!/usr/bin/env bash
# The art and layout generators write only their own files and write them the same every
# time: run into a copy of assets/, the copy must come out identical to the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r assets "$tmp/assets"
CURAVEL_ART_ROOT="$tmp" python3 assets/art/lobby/generator/make_art.py
if ! diff -r assets "$tmp/assets"; then
    echo "check-generators: the lobby generator's output differs from the checkout (above)" >&2
    exit 1
fi
