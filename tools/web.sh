#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, the script and the wasm, the
# packed assets, the manifest and the service worker. The libraries (tools/web-libs.sh), the
# desktop build's assets it starts from and the wasm objects stay under build-web/work/, so a
# second run redoes only what changed.
#   tools/web.sh                 build
#   tools/web.sh --serve [...]   serve the built folder (tools/web-serve.sh's options)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--serve" ]; then
  shift
  exec tools/web-serve.sh "$@"
fi
export NODE_PATH=/usr/share/nodejs
tools/install-deps.sh --web
tools/web-libs.sh
out=build-web
work=$out/work
jobs=$(nproc 2>/dev/null || echo 2)

# The art and sounds as the desktop build makes them, then made smaller for the page. The
# desktop build folder's own when it makes them (after tools/build.sh: the test command
# rasterises them once, not twice).
host=$work/host
if [ -f build/build.ninja ] && grep -qx 'CURAVEL_PREBUILT_ASSETS:PATH=' build/CMakeCache.txt; then
  host=build
else
  cmake -S . -B $host -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURAVEL_TESTS=OFF >/dev/null
fi
cmake --build $host -j "$jobs" --target curavel_assets >/dev/null
python3 tools/web-assets.py $host/assets $work/assets

emcmake cmake -S . -B $work/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURAVEL_TESTS=OFF \
  -DCURAVEL_PREBUILT_ASSETS=/assets -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build $work/game -j "$jobs"

# What the title needs is packed for the page to load before the game starts; the other
# pictures follow in curavel-later.data. Only the page's own files go in; a file of an
# earlier build is replaced, never appended to.
python3 tools/web-pack.py $work/assets $work/first $work/curavel-later.data
python3 /usr/share/emscripten/tools/file_packager.py $work/curavel.data --preload $work/first@/assets \
  --js-output=$work/curavel.data.js --no-heap-copy >/dev/null
find $out -mindepth 1 -maxdepth 1 ! -name work -exec rm -rf {} +
cp $work/game/curavel.js $work/game/curavel.wasm $work/curavel.data $work/curavel.data.js $work/curavel-later.data \
  src/shell/index.html $out/
# The page's bar weighs the first pack and the wasm by their sizes.
sed -i "s|^const kBytes = null;|const kBytes = { data: $(stat -c %s $out/curavel.data), wasm: $(stat -c %s $out/curavel.wasm) };|" \
  $out/index.html
tools/web-offline.sh $out
gz=$(cd $out && find . -path ./work -prune -o -type f -print | while read -r f; do gzip -9c "$f" | wc -c; done |
  awk '{n += $1} END {printf "%.1f MiB", n / 1048576}')
echo "web: $(du -sh --exclude=work $out | cut -f1) in $out, $gz as served gzipped"
