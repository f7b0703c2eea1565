#!/usr/bin/env bash
# Measures --record against the usual ways of making a small GIF of the
# same frames: the frames written whole (16 colours, no transparency) and
# then optimised by gifsicle -O3, and ffmpeg's palettegen + paletteuse on
# those frames. Then the WebP recorder at each effort against ffmpeg's
# libwebp_anim (lossless, compression levels 0 and 4) on the same frames,
# and the video formats. Everything runs on one core unless a column says
# otherwise. Prints markdown tables.
#
#   tools/gif_compare.sh            (needs gifsicle; ffmpeg is optional)
#
# BUILD (default build-gif-bench) is the build directory; PREBUILT=1 takes
# the moirelight and gif_bench already in BUILD and builds nothing; KEEP=1
# keeps the files in the printed work directory; EFFORTS (default
# 0,1,2,3,4,5) are the WebP efforts measured; VIDEO=0 leaves out the video
# table; TICKS=N runs every scenario for N ticks instead (the test suite's
# short run, to see that the script still works).
#
#   GOAL=1 tools/gif_compare.sh     (needs gifsicle)
#
# measures only the GIF recorder against gifsicle -O3, in bytes, on the
# three runs its goal names: 601 samples (seed 7, 1200 ticks) each of auto
# design, pattern key F and pattern key L (about 91 % black); gif_bench
# also checks that each recording plays its frames exactly.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build-gif-bench}"
WORK="$(mktemp -d)"
EFFORTS="${EFFORTS:-0,1,2,3,4,5}"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$WORK"' EXIT

command -v gifsicle >/dev/null || { echo "gif_compare: gifsicle is needed" >&2; exit 1; }
HAVE_FFMPEG=0
command -v ffmpeg >/dev/null && HAVE_FFMPEG=1
ONE_CORE=()
command -v taskset >/dev/null && ONE_CORE=(taskset -c "${CORE:-0}")

if [ "${PREBUILT:-0}" != 1 ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DMOIRELIGHT_TESTS=OFF \
    -DMOIRELIGHT_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j4 --target moirelight gif_bench >/dev/null
fi
PROGRAM="$BUILD/moirelight"
for binary in "$PROGRAM" "$BUILD/gif_bench"; do
  [ -x "$binary" ] || { echo "gif_compare: $binary is missing" >&2; exit 1; }
done

# user + system seconds of a command, its own output discarded
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  { time "${ONE_CORE[@]}" "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.2f", $1 + $2}'
}
size() { stat -c %s "$1"; }
kib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1024 }'; }
ms_per() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.2f", s * 1000 / n }'; }
speed() { awk -v ms="$1" 'BEGIN { printf "%.0f", (1000 / 30) / ms }'; }

# The goal's runs: bytes and the speed ratio, gif_bench's exact check.
if [ "${GOAL:-0}" = 1 ]; then
  echo "| run | frames | --record bytes | gifsicle -O3 bytes | ratio | --record ms/frame | gifsicle ms/frame | times faster | plays exactly |"
  echo "|---|---|---|---|---|---|---|---|---|"
  for s in "auto design|@30 Enter" "pattern F|@30 Enter @60 F" "pattern L|@30 Enter @60 L"; do
    IFS='|' read -r name keys <<<"$s"
    dir="$WORK/${name// /-}"
    mkdir -p "$dir"
    line="$("${ONE_CORE[@]}" "$BUILD/gif_bench" 7 "${TICKS:-1200}" 30 "$keys" "$dir")" ||
      { echo "gif_compare: gif_bench failed on $name" >&2; exit 1; }
    frames="$(sed -E 's/.*samples=([0-9]+).*/\1/' <<<"$line")"
    ours_ms="$(sed -E 's/.*ours_ms_per_frame=([0-9.]+).*/\1/' <<<"$line")"
    exact="$(sed -E 's/.*exact=([01]).*/\1/' <<<"$line")"
    gifsicle_ms="$(ms_per "$(cpu_seconds gifsicle -O3 "$dir/full.gif" -o "$dir/gifsicle.gif")" "$frames")"
    ours="$(size "$dir/ours.gif")" theirs="$(size "$dir/gifsicle.gif")"
    awk -v n="$name" -v f="$frames" -v a="$ours" -v b="$theirs" -v am="$ours_ms" \
      -v bm="$gifsicle_ms" -v e="$exact" 'function c(x,  s, r) { s = sprintf("%d", x); r = ""
        while (length(s) > 3) { r = "," substr(s, length(s) - 2) r; s = substr(s, 1, length(s) - 3) }
        return s r }
      BEGIN { printf "| %s | %d | %s | %s | %.4f | %.2f | %.2f | %.1f | %s |\n", n, f, c(a), c(b),
        a / b, am, bm, bm / am, e == 1 ? "yes" : "**no**" }'
    rm -f "$dir"/*.gif
  done
  exit 0
fi

# name | seed | ticks (60 a second) | key script
SCENARIOS=(
  "auto design, 100 s|7|6000|@30 Enter"
  "pattern keys, 100 s|3|6000|Enter @1000 H @2000 a @3000 7 @4000 Home @5000 Z"
  "title screen, 30 s|5|1800|"
)
# ONLY=N measures scenario N alone (0-2), on CORE (default 0), so that the
# three can run side by side on separate cores.
[ -n "${ONLY:-}" ] && SCENARIOS=("${SCENARIOS[$ONLY]}")
if [ -n "${TICKS:-}" ]; then
  for i in "${!SCENARIOS[@]}"; do
    IFS='|' read -r name seed _ keys <<<"${SCENARIOS[$i]}"
    SCENARIOS[$i]="$name|$seed|$TICKS|$keys"
  done
fi

echo "| run | frames | --record | gifsicle -O3 | ffmpeg | --record ms/frame (x real time) | gifsicle ms/frame | ffmpeg ms/frame | --record whole run, ms/frame |"
echo "|---|---|---|---|---|---|---|---|---|"
for s in "${SCENARIOS[@]}"; do
  IFS='|' read -r name seed ticks keys <<<"$s"
  dir="$WORK/$seed"
  mkdir -p "$dir"
  "${ONE_CORE[@]}" "$BUILD/gif_bench" "$seed" "$ticks" 30 "$keys" "$dir" "$EFFORTS" \
    >"$dir/bench.txt"
  line="$(head -1 "$dir/bench.txt")"
  frames="$(sed -E 's/.*samples=([0-9]+).*/\1/' <<<"$line")"
  ours_ms="$(sed -E 's/.*ours_ms_per_frame=([0-9.]+).*/\1/' <<<"$line")"

  # The program itself, with and without recording.
  run=("$PROGRAM" --headless --seed "$seed" --ticks "$ticks" --keys "$keys")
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
done

# WebP: ours at each effort (the encoder's own work per sample, timed
# inside gif_bench) against ffmpeg's libwebp_anim on the same whole frames.
# ffmpeg's time is its run less its decoding of those frames alone.
if [ "$HAVE_FFMPEG" = 1 ]; then
  echo
  echo "| run | gifsicle -O3 | libwebp_anim 0 | libwebp_anim 4 |$(for e in ${EFFORTS//,/ }; do printf ' effort %s |' "$e"; done)"
  echo "|---|---|---|---|$(for e in ${EFFORTS//,/ }; do printf -- '---|'; done)"
  for s in "${SCENARIOS[@]}"; do
    IFS='|' read -r name seed ticks keys <<<"$s"
    dir="$WORK/$seed"
    frames="$(sed -nE 's/.*samples=([0-9]+).*/\1/p' "$dir/bench.txt")"
    gs="$(size "$dir/gifsicle.gif")"
    # share of gifsicle's size, and ms a frame
    cell() { awk -v b="$1" -v g="$gs" -v ms="$2" 'BEGIN { printf "%.1f %%, %.2f ms", 100 * b / g, ms }'; }
    decode="$(cpu_seconds ffmpeg -v error -threads 1 -i "$dir/full.gif" -f null -)"
    peers=""
    for level in 0 4; do
      t="$(cpu_seconds ffmpeg -v error -y -threads 1 -i "$dir/full.gif" -c:v libwebp_anim \
        -lossless 1 -compression_level "$level" -loop 0 "$dir/ffmpeg-$level.webp")"
      peers+=" $(cell "$(size "$dir/ffmpeg-$level.webp")" \
        "$(ms_per "$(awk -v a="$t" -v b="$decode" 'BEGIN { print a - b }')" "$frames")") |"
    done
    ours=""
    for e in ${EFFORTS//,/ }; do
      ms="$(sed -nE "s/^webp_${e}_ms_per_frame=([0-9.]+)/\1/p" "$dir/bench.txt")"
      ours+=" $(cell "$(size "$dir/ours-$e.webp")" "$ms") |"
    done
    echo "| $name | $(kib "$gs") KiB |$peers$ours"
    [ "${KEEP:-0}" = 1 ] || rm -f "$dir"/*.gif "$dir"/*.webp
  done
fi

[ "${VIDEO:-1}" = 1 ] || exit 0
# Video through the program itself, the whole run's CPU time less a run
# without recording, per frame at 60 a second; one core, then all of them
# (wall time).
echo
echo "| run | format | size | one core, ms/frame (x real time) | all cores, wall ms/frame (x real time) |"
echo "|---|---|---|---|---|"
IFS='|' read -r name seed ticks keys <<<"${SCENARIOS[0]}"
run=("$PROGRAM" --headless --seed "$seed" --ticks "$ticks" --keys "$keys")
without="$(cpu_seconds "${run[@]}")"
for ext in mp4 webm; do
  file="$WORK/run.$ext"
  with="$(cpu_seconds "${run[@]}" --record "$file")"
  one_ms="$(ms_per "$(awk -v a="$with" -v b="$without" 'BEGIN { print a - b }')" "$ticks")"
  start="$(date +%s.%N)"
  "${run[@]}" --record "$file"
  wall_ms="$(ms_per "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')" "$ticks")"
  x() { awk -v ms="$1" 'BEGIN { printf "%.1f", (1000 / 60) / ms }'; }
  echo "| $name | $ext | $(kib "$(size "$file")") KiB | $one_ms ($(x "$one_ms")x) | $wall_ms ($(x "$wall_ms")x) |"
  [ "${KEEP:-0}" = 1 ] || rm -f "$file"
done
[ "${KEEP:-0}" = 1 ] && echo "Files kept in $WORK" >&2
exit 0
