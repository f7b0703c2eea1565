#!/usr/bin/env bash
# Measures --record against the usual ways of making a small GIF of the
# same frames: the frames written whole (16 colours, no transparency) and
# then optimised by gifsicle -O3, and ffmpeg's palettegen + paletteuse on
# those frames. Everything runs on one core. Prints a markdown table.
#
#   tools/gif_compare.sh            (needs gifsicle; ffmpeg is optional)
#
# BUILD (default build-gif-bench) is the build directory; KEEP=1 keeps the
# GIFs in the printed work directory.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-gif-bench}"
WORK="$(mktemp -d)"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$WORK"' EXIT

command -v gifsicle >/dev/null || { echo "gif_compare: gifsicle is needed" >&2; exit 1; }
HAVE_FFMPEG=0
command -v ffmpeg >/dev/null && HAVE_FFMPEG=1
ONE_CORE=()
command -v taskset >/dev/null && ONE_CORE=(taskset -c 0)

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMOIRELIGHT_TESTS=OFF \
  -DMOIRELIGHT_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j4 --target moirelight gif_bench >/dev/null

# user + system seconds of a command, its own output discarded
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time "${ONE_CORE[@]}" "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.2f", $1 + $2}'
}
size() { stat -c %s "$1"; }
kib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1024 }'; }
ms_per() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.2f", s * 1000 / n }'; }
speed() { awk -v ms="$1" 'BEGIN { printf "%.0f", (1000 / 30) / ms }'; }

# name | seed | ticks (60 a second) | key script
SCENARIOS=(
  "auto design, 100 s|7|6000|@30 Enter"
  "pattern keys, 100 s|3|6000|Enter @1000 H @2000 a @3000 7 @4000 Home @5000 Z"
  "title screen, 30 s|5|1800|"
)

echo "| run | frames | --record | gifsicle -O3 | ffmpeg | --record ms/frame (x real time) | gifsicle ms/frame | ffmpeg ms/frame | --record whole run, ms/frame |"
echo "|---|---|---|---|---|---|---|---|---|"
for s in "${SCENARIOS[@]}"; do
  IFS='|' read -r name seed ticks keys <<<"$s"
  dir="$WORK/$seed"
  mkdir -p "$dir"
  line="$("${ONE_CORE[@]}" "$BUILD/gif_bench" "$seed" "$ticks" 30 "$keys" "$dir")"
  frames="$(sed -E 's/.*samples=([0-9]+).*/\1/' <<<"$line")"
  ours_ms="$(sed -E 's/.*ours_ms_per_frame=([0-9.]+).*/\1/' <<<"$line")"

  # The program itself, with and without recording.
  run=("$BUILD/moirelight" --headless --seed "$seed" --ticks "$ticks" --keys "$keys")
  with="$(cpu_seconds "${run[@]}" --record "$dir/run.gif")"
  without="$(cpu_seconds "${run[@]}")"
  whole_ms="$(ms_per "$(awk -v a="$with" -v b="$without" 'BEGIN { print a - b }')" "$frames")"
  cmp -s "$dir/run.gif" "$dir/ours.gif" || echo "gif_compare: --record differs from gif_bench" >&2

  gifsicle_s="$(cpu_seconds gifsicle -O3 "$dir/full.gif" -o "$dir/gifsicle.gif")"
  ffmpeg_size="-" ffmpeg_ms="-"
  if [ "$HAVE_FFMPEG" = 1 ]; then
    a="$(cpu_seconds ffmpeg -v error -y -threads 1 -i "$dir/full.gif" -filter_threads 1 \
      -vf palettegen "$dir/palette.png")"
    b="$(cpu_seconds ffmpeg -v error -y -threads 1 -i "$dir/full.gif" -i "$dir/palette.png" \
      -filter_threads 1 -lavfi paletteuse "$dir/ffmpeg.gif")"
    ffmpeg_size="$(kib "$(size "$dir/ffmpeg.gif")") KiB"
    ffmpeg_ms="$(ms_per "$(awk -v a="$a" -v b="$b" 'BEGIN { print a + b }')" "$frames")"
  fi
  echo "| $name | $frames | $(kib "$(size "$dir/ours.gif")") KiB | $(kib "$(size "$dir/gifsicle.gif")") KiB | $ffmpeg_size | $ours_ms ($(speed "$ours_ms")x) | $(ms_per "$gifsicle_s" "$frames") | $ffmpeg_ms | $whole_ms |"
  [ "${KEEP:-0}" = 1 ] || rm -f "$dir"/*.gif
done
[ "${KEEP:-0}" = 1 ] && echo "GIFs kept in $WORK" >&2
exit 0
