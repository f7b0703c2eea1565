# Shared by the set-up scripts: install what is missing, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libcli11-dev libpng-dev
  libgif-dev libwebp-dev libavcodec-dev libavformat-dev libavutil-dev zlib1g-dev
  libgtest-dev libbenchmark-dev hershey-fonts-data console-setup-linux)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-apps evilwm clang-14 libclang-rt-14-dev
  bash-completion gifsicle)
# Building the .deb (scripts/package) and checking it (scripts/check-package).
PACKAGE_PACKAGES=(imagemagick dpkg-dev fakeroot file lintian desktop-file-utils appstream
  groff man-db bash-completion)
# The browser build (Debian's emscripten runs on Debian's nodejs and its
# acorn module) and its tests in Debian's chromium.
WEB_PACKAGES=(emscripten nodejs node-acorn python3 dpkg-dev)
# npm too, where the nodejs installed does not bring its own.
WEB_TEST_PACKAGES=(chromium)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# build DIR [cmake options...]
build() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# giflib's C sources from Debian's source package, unpacked into DIR/giflib
# (the page's GIF recorder is the native one, and emscripten cannot link
# the packaged library). Uses a source list of its own: the system's apt
# configuration is left alone. Prints the source tree, or nothing when the
# archive cannot be reached.
fetch_giflib_source() {
  mkdir -p "$1"
  # Absolute: apt-get source runs from the download folder.
  local root
  root="$(cd "$1" && pwd)"
  local dir="$root/giflib"
  if [ ! -f "$dir/egif_lib.c" ]; then
    local apt="$root/apt"
    rm -rf "$dir" "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
    printf '%s\n' "deb-src http://deb.debian.org/debian bookworm main" \
      "deb-src http://deb.debian.org/debian-security bookworm-security main" >"$apt/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
      -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1 -qq)
    if ! (apt-get "${opts[@]}" update && cd "$apt/download" &&
      apt-get "${opts[@]}" source giflib) >"$apt/log" 2>&1; then
      echo "moirelight: giflib's sources not reachable; the page will record no GIFs" >&2
      return 0
    fi
    mv "$apt"/download/giflib-*/ "$dir"
  fi
  echo "$dir"
}

# build_web DIR: the page and its engine, built with emscripten, as the
# only files in DIR (the build tree is DIR/.build). Debian's emscripten
# needs Debian's node modules even under another node.
build_web() {
  local dir="$1"
  mkdir -p "$dir/.build"
  local giflib
  giflib="$(fetch_giflib_source "$dir/.build")"
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S "$ROOT/web" -B "$dir/.build" -DMOIRELIGHT_GIFLIB_SOURCE="$giflib" \
    -DMOIRELIGHT_WEB_SITE="$dir" >/dev/null
  cmake --build "$dir/.build" -j "$JOBS"
}
