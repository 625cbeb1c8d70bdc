#!/usr/bin/env bash
# Draws the sample site's pictures from art/ (run after changing an SVG there).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$here/site"
mkdir -p "$site/prize" "$site/moreGamesAndroid/vorn/icons"
rsvg-convert "$here/art/interstitiala.svg" -o "$site/prize/interstitiala.png"
names=(bakery puddle rocket farm train)
for i in 1 2 3 4 5; do
  rsvg-convert "$here/art/icon$i.svg" -o "$site/moreGamesAndroid/vorn/icons/${names[$((i-1))]}.png"
done
rsvg-convert "$here/art/banner.svg" -o "$site/moreGamesAndroid/vorn/icons/banner.png"
