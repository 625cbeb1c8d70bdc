#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, only when missing.
# With --web also what the browser build needs (tools/web.sh): emscripten, the Ogg encoder,
# the host tools SQLite's sources want, and the Debian source lines `apt-get source` reads.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libsqlite3-dev libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-comfortaa
  xvfb xauth nginx-light libnginx-mod-http-echo libx11-dev python3
  clang libclang-rt-14-dev
  nodejs chromium
)

if [ $web = 1 ]; then
  packages+=(emscripten vorbis-tools pngquant tcl dpkg-dev xz-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The source lines for the suites the machine installs from, in a file of their own so the
# normal ones stay as they are.
src_list=/etc/apt/sources.list.d/curavel-src.sources
need_src=0
if [ $web = 1 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_src = 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ $need_src = 1 ]; then
  echo "Adding the Debian source lines: $src_list"
  . /etc/os-release
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | "${sudo[@]}" tee "$src_list" >/dev/null
fi
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
