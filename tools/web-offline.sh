#!/usr/bin/env bash
# Adds to a built web folder what makes it an installable app that plays offline: the web
# app manifest and its icons (the title's clinic), and the service worker holding the list of
# every file there, versioned by their contents. Run last, once everything else is in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: tools/web-offline.sh BUILD_DIR}"
[ -f "$out/index.html" ] || { echo "web-offline: $out/index.html not found" >&2; exit 1; }

cp "$root/web/manifest.webmanifest" "$root/web/offline.js" "$out/"

# The clinic from the title's cover, cut square: close for the icon, with room around it
# for the maskable one, which a launcher may crop to a circle.
mkdir -p "$out/icons"
cover="$root/assets/art/title/cover.svg"
icon() {  # VIEWBOX SIZE FILE
    sed "0,/<svg /s|width=\"1024\" height=\"600\" viewBox=\"0 0 1024 600\"|width=\"$2\" height=\"$2\" viewBox=\"$1\"|" \
        "$cover" | rsvg-convert -w "$2" -h "$2" -o "$out/icons/$3"
}
icon "45 20 520 520" 192 icon-192.png
icon "45 20 520 520" 512 icon-512.png
icon "5 0 600 600" 512 icon-maskable-512.png

rm -f "$out/sw.js"
files=$(cd "$out" && find . -path ./work -prune -o -type f ! -name sw.js ! -name '*.map' -printf '%P\n' | LC_ALL=C sort)
version=$(cd "$out" && printf '%s\n' "$files" | xargs -d '\n' sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "./" $files | sed 's/.*/    "&"/' | paste -sd, - | sed 's/,/,\n/g')
python3 - "$root/web/sw.js" "$out/sw.js" "$version" "$list" <<'PY'
import sys
src, dst, version, files = sys.argv[1:]
text = open(src).read().replace("@VERSION@", version).replace("@FILES@", "[\n" + files + "\n]")
open(dst, "w").write(text)
PY
echo "web-offline: $(printf '%s\n' $files | wc -l) files kept offline, version $version"
