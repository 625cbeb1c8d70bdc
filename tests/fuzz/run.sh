#!/usr/bin/env bash
# Builds the feed readers' fuzz target with clang and runs it for a bounded time over
# the corpus in corpus/ (new finds go to a scratch folder, not into the checkout).
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../../src"
out="$1"
secs="${2:-10}"
mkdir -p "$out"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$src" "$here/parsers_fuzz.cpp" "$src/screens/promotion/promoFeed.cpp" \
  "$src/screens/moregames/moreGamesList.cpp" -lpugixml -o "$out/parsers_fuzz"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$out"
./parsers_fuzz -max_total_time="$secs" -rss_limit_mb=1024 -max_len=65536 \
  -dict="$here/xml.dict" "$scratch" "$here/corpus" 2>&1 | tail -5
