#!/usr/bin/env bash
# What showing the picture costs: CPU time per second of wall time of the
# program and of the X server under Xvfb, at the default 60 ticks a second:
# on a 1920x1080 screen full screen and in a 1280x960 window at whole
# multiples, and full screen in the sharp fill; on a 1366x768 screen full
# screen in the sharp fill. Beside XScreenSaver's moire2 on the same screen
# and, when given, another build of moirelight.
# Rounds alternate the programs, so a busy machine weighs on all alike.
#   bench/window_cpu.sh PROGRAM [OTHER_BUILD]
#   WINDOW_SECONDS=12 ROUNDS=3 SETTLE_SECONDS=3 by default; MOIRE2=path of moire2
set -euo pipefail
program="${1:?usage: window_cpu.sh PROGRAM [OTHER_BUILD]}"
other="${2:-}"
seconds="${WINDOW_SECONDS:-12}"
rounds="${ROUNDS:-3}"
moire2="${MOIRE2:-/usr/libexec/xscreensaver/moire2}"
settle="${SETTLE_SECONDS:-3}"  # start-up is not measured
ticks_per_s="$(getconf CLK_TCK)"
# shellcheck source=bench/xvfb_cpu.sh
. "$(dirname "$0")/xvfb_cpu.sh"

work="$(mktemp -d)"
xvfb_pids=()
cleanup() {
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# start_screen NAME WxH: an Xvfb of that size; Xvfb picks a free display.
# 1920x1080 holds a window of twice 640x480 and no more, so the window
# opens at 1280x960.
declare -A display_of xvfb_of
start_screen() {
  start_xvfb "$2" "$work/xvfb-$1"
  xvfb_of[$1]=$xvfb_pid
  xvfb_pids+=("$xvfb_pid")
  display_of[$1]=$xvfb_display
}
start_screen wide 1920x1080
start_screen laptop 1366x768
screen=wide  # the one measure and each use
now() { date +%s.%N; }

# measure ROW COLUMN COMMAND...: appends "ROW COLUMN program_ms xvfb_ms"
# (CPU ms per second of wall time over `seconds`) to the results.
measure() {
  local row="$1" column="$2"
  shift 2
  local xvfb_pid="${xvfb_of[$screen]}"
  DISPLAY="${display_of[$screen]}" "$@" >"$work/out.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  local p0 x0 t0 p1 x1 t1
  p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb_pid"); t0=$(now)
  sleep "$seconds"
  p1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xvfb_pid"); t1=$(now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v r="$row" -v c="$column" -v p="$((p1 - p0))" -v x="$((x1 - x0))" \
      -v t0="$t0" -v t1="$t1" -v hz="$ticks_per_s" 'BEGIN {
    wall = t1 - t0
    printf "%s\t%s\t%.1f\t%.1f\n", r, c, p / hz / wall * 1000, x / hz / wall * 1000
  }' >>"$work/results"
  printf '.' >&2
}

# The same run for each program that can make it. An other build from
# before the sharp fill shows whole multiples without being asked, and
# cannot show the sharp fill.
other_scales=""
[ -n "$other" ] && "$other" --help | grep -q -- --scaling && other_scales=1
each() {
  local row="$1" peer="$2"
  shift 2
  measure "$row" moirelight "$program" --seed 1 "$@"
  [ -n "$peer" ] && [ -x "$moire2" ] && measure "$row" moire2 "$moire2" $peer
  if [ -n "$other_scales" ]; then
    measure "$row" other "$other" --seed 1 "$@"
  elif [ -n "$other" ] && [ "$2" = integer ]; then
    measure "$row" other "$other" --seed 1 "${@:3}"
  fi
  return 0
}

# --screensaver: SDL windows of our own; --root: the root window, as
# moire2 -root draws.
for _ in $(seq "$rounds"); do
  screen=wide
  each "--screensaver 1920x1080, auto design" "-root" --scaling integer --screensaver
  each "--root 1920x1080, auto design" "-root" --scaling integer --root
  each "1280x960 window, auto design" "-geometry 1280x960" --scaling integer --keys '@2 Enter'
  each "title screen (sparkle every tick)" "" --scaling integer --keys ''
  each "exit screen (still, blinking text)" "" --scaling integer --keys 'Enter @60 Esc'
  each "sharp, --screensaver 1920x1080" "-root" --scaling sharp --screensaver
  each "sharp, --root 1920x1080" "-root" --scaling sharp --root
  screen=laptop
  each "sharp, --screensaver 1366x768" "-root" --scaling sharp --screensaver
  each "sharp, --root 1366x768" "-root" --scaling sharp --root
done
echo >&2

echo "CPU ms per second of wall time, program + X server, least - most of $rounds rounds"
echo "of $seconds s each ($(nproc) CPUs; 1000 ms/s is one core)"
[ -x "$moire2" ] || echo "($moire2 not installed: no moire2 column)"
awk -F '\t' -v other="$other" '
  function cell(key,   t) {
    if (!(key in n)) return "-"
    return sprintf("%.0f-%.0f + %.0f-%.0f = %.0f-%.0f", pmin[key], pmax[key], xmin[key], xmax[key],
                   tmin[key], tmax[key])
  }
  {
    key = $1 SUBSEP $2
    t = $3 + $4
    if (!(key in n)) { pmin[key] = pmax[key] = $3; xmin[key] = xmax[key] = $4; tmin[key] = tmax[key] = t }
    if ($3 < pmin[key]) pmin[key] = $3; if ($3 > pmax[key]) pmax[key] = $3
    if ($4 < xmin[key]) xmin[key] = $4; if ($4 > xmax[key]) xmax[key] = $4
    if (t < tmin[key]) tmin[key] = t; if (t > tmax[key]) tmax[key] = t
    n[key]++
    if (!($1 in seen)) { seen[$1] = 1; order[++rows] = $1 }
  }
  END {
    printf "  %-38s %-28s %-28s %s\n", "run", "moirelight", "moire2",
           (other != "" ? "other build" : "")
    for (i = 1; i <= rows; i++) {
      r = order[i]
      printf "  %-38s %-28s %-28s %s\n", r, cell(r SUBSEP "moirelight"), cell(r SUBSEP "moire2"),
             (other != "" ? cell(r SUBSEP "other") : "")
    }
  }' "$work/results"
