#!/usr/bin/env bash
# The art and layout generators write only their own files and write them the same every
# time: run into a copy of assets/ and src/, the copy must come out identical to the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r assets src "$tmp/"
generators=(assets/art/lobby/generator/make_art.py src/screens/shop/generator/make_shop.py
            src/screens/spin/generator/make_spin.py src/screens/scratch/generator/make_scratch.py)
for g in "${generators[@]}"; do
    CURAVEL_ART_ROOT="$tmp" python3 "$g" >/dev/null
done
if ! diff -r assets "$tmp/assets" || ! diff -r src "$tmp/src"; then
    echo "check-generators: a generator's output differs from the checkout (above)" >&2
    exit 1
fi
