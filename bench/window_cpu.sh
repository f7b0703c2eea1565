#!/usr/bin/env bash
# What showing the picture costs: CPU time per second of wall time of the
# program and of the X server under Xvfb (1920x1080), at the default 60
# ticks a second, full screen and in a 1280x960 window, beside XScreenSaver's
# moire2 on the same screen and, when given, another build of moirelight.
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

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# 1920x1080 holds a window of twice 640x480 and no more, so the window opens
# at 1280x960. Xvfb picks a free display itself.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }

# measure ROW COLUMN COMMAND...: appends "ROW COLUMN program_ms xvfb_ms"
# (CPU ms per second of wall time over `seconds`) to the results.
measure() {
  local row="$1" column="$2"
  shift 2
  "$@" >"$work/out.log" 2>&1 &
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

# The same run for each program that can make it.
each() {
  local row="$1" peer="$2"
  shift 2
  measure "$row" moirelight "$program" --seed 1 "$@"
  [ -n "$peer" ] && [ -x "$moire2" ] && measure "$row" moire2 "$moire2" $peer
  [ -n "$other" ] && measure "$row" other "$other" --seed 1 "$@"
  return 0
}

for _ in $(seq "$rounds"); do
  each "full screen, auto design" "-root" --screensaver
  each "1280x960 window, auto design" "-geometry 1280x960" --keys '@2 Enter'
  each "title screen (sparkle every tick)" "" --keys ''
  each "exit screen (still, blinking text)" "" --keys 'Enter @60 Esc'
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
    printf "  %-36s %-28s %-28s %s\n", "run", "moirelight", "moire2", (other != "" ? "other build" : "")
    for (i = 1; i <= rows; i++) {
      r = order[i]
      printf "  %-36s %-28s %-28s %s\n", r, cell(r SUBSEP "moirelight"), cell(r SUBSEP "moire2"),
             (other != "" ? cell(r SUBSEP "other") : "")
    }
  }' "$work/results"
