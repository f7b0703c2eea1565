# Shared by the set-up scripts: install what is missing, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libcli11-dev libpng-dev
  libgif-dev libwebp-dev libavcodec-dev libavformat-dev libavutil-dev zlib1g-dev
  libgtest-dev libbenchmark-dev hershey-fonts-data console-setup-linux)
# The suite's own tools: nodejs for the page's scripts that the docs cite,
# weston (its headless backend) and xwayland for a Wayland desktop.
TEST_PACKAGES=(xvfb xdotool imagemagick x11-apps x11-utils evilwm clang-14 libclang-rt-14-dev
  bash-completion gifsicle nodejs weston xwayland)
# Building the .deb (scripts/package) and checking it (scripts/check-package).
PACKAGE_PACKAGES=(imagemagick dpkg-dev fakeroot file lintian desktop-file-utils appstream
  groff man-db bash-completion)
# The browser build (Debian's emscripten runs on Debian's nodejs and its
# acorn module) and its tests in Debian's chromium.
WEB_PACKAGES=(emscripten nodejs node-acorn python3 dpkg-dev)
# npm too, where the nodejs installed does not bring its own.
WEB_TEST_PACKAGES=(chromium)
# The Windows program, cross-built with MinGW-w64 (dpkg-dev unpacks the
# libpng, zlib and libwebp sources), and its tests under Wine on Xvfb.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix cmake make libcli11-dev dpkg-dev zip
  hershey-fonts-data console-setup-linux zlib1g-dev)
WINDOWS_TEST_PACKAGES=(wine64 xvfb xdotool imagemagick python3)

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

# build_web DIR: the page and its engine, built with emscripten, as the
# only files in DIR (the build tree is DIR/.build). Debian's emscripten
# needs Debian's node modules even under another node.
build_web() {
  local dir="$1"
  mkdir -p "$dir/.build"
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S "$ROOT/web" -B "$dir/.build" -DMOIRELIGHT_WEB_SITE="$dir" >/dev/null
  cmake --build "$dir/.build" -j "$JOBS"
}

# The system's own archives as source lines ("deb-src URI SUITE COMP..."),
# read from its apt configuration: one-line entries in sources.list and
# *.list, deb822 stanzas in *.sources. Nothing else names an archive.
debian_source_lines() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && suites != "") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) {
            line = "deb-src"
            if (signed != "") line = line " [signed-by=" signed "]"
            print line " " u[i] " " s[j] " " comps
          }
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
        if (key == "types") types = $0
        else if (key == "uris") uris = $0
        else if (key == "suites") suites = $0
        else if (key == "components") comps = $0
        else if (key == "signed-by") signed = $0
        else if (key == "enabled") enabled = tolower($0)
      }
      END { flush() }' "$f"
  done
}

# fetch_debian_source PACKAGE DIR: PACKAGE's Debian source package,
# unpacked as DIR/PACKAGE, from the archives the system's apt configuration
# names (with a source list of its own: that configuration is left alone).
# Prints the source tree, or nothing (with a message) when it cannot be had.
fetch_debian_source() {
  local package="$1"
  mkdir -p "$2"
  local root
  root="$(cd "$2" && pwd)"  # absolute: apt-get source runs from the download folder
  local dir="$root/$package"
  if [ ! -f "$dir/.fetched" ]; then
    local apt="$root/apt-$package"
    rm -rf "$dir" "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
    debian_source_lines >"$apt/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
      -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1 -qq)
    # An archive without sources fails its part of the update only.
    apt-get "${opts[@]}" update >"$apt/log" 2>&1 || true
    # The newest version that can be had: a mirror may lack a security
    # update's files while it has the release's.
    local version fetched=
    for version in $(apt-cache "${opts[@]}" showsrc --only-source "$package" 2>>"$apt/log" |
      sed -n 's/^Version: //p' | sort -u | sort -r -V); do
      if (cd "$apt/download" && apt-get "${opts[@]}" source --only-source \
        "$package=$version") >>"$apt/log" 2>&1; then
        fetched=1
        break
      fi
      rm -rf "${apt:?}/download"/*
    done
    if [ -z "$fetched" ]; then
      echo "moirelight: the sources of $package are not reachable (see $apt/log)" >&2
      return 0
    fi
    local tree
    tree="$(find "$apt/download" -mindepth 1 -maxdepth 1 -type d | head -1)"
    mv "$tree" "$dir"
    touch "$dir/.fetched"
  fi
  echo "$dir"
}

# build_windows DIR: moirelight.exe and moirelight.scr cross-built in DIR,
# with libpng, zlib and libwebp compiled from Debian's sources (in
# DIR/sources).
build_windows() {
  local dir="$1"
  local libpng zlib libwebp
  libpng="$(fetch_debian_source libpng1.6 "$dir/sources")"
  zlib="$(fetch_debian_source zlib "$dir/sources")"
  libwebp="$(fetch_debian_source libwebp "$dir/sources")"
  if [ -z "$libpng" ] || [ -z "$zlib" ] || [ -z "$libwebp" ]; then
    echo "moirelight: the Windows program needs the libpng, zlib and libwebp sources" >&2
    return 1
  fi
  cmake -S "$ROOT/win32" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMOIRELIGHT_LIBPNG_SOURCE="$libpng" \
    -DMOIRELIGHT_ZLIB_SOURCE="$zlib" -DMOIRELIGHT_LIBWEBP_SOURCE="$libwebp" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}
