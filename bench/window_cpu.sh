#!/usr/bin/env bash
# The window's cost: CPU time per second of wall time of a windowed run at
# 60 ticks a second in a 1280x960 window under Xvfb, beside the same window
# showing a picture that does not change. Both the program and the X server
# are counted, each on its own.
#   bench/window_cpu.sh PROGRAM     (WINDOW_SECONDS=20 by default)
set -euo pipefail
program="${1:?usage: window_cpu.sh PROGRAM}"
seconds="${WINDOW_SECONDS:-20}"
settle=5  # start-up is not measured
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

# measure LABEL KEYS: the program's and the X server's CPU share over
# `seconds` of wall time.
measure() {
  local label="$1" keys="$2"
  "$program" --seed 1 --keys "$keys" >"$work/out.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  local geometry WIDTH=? HEIGHT=? window
  window="$(xdotool search --pid "$pid" 2>/dev/null | head -1)"
  [ -n "$window" ] &&
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  geometry="${WIDTH}x${HEIGHT}"
  local p0 x0 t0 p1 x1 t1
  p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb_pid"); t0=$(now)
  sleep "$seconds"
  p1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xvfb_pid"); t1=$(now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v g="$geometry" -v p="$((p1 - p0))" -v x="$((x1 - x0))" \
      -v t0="$t0" -v t1="$t1" -v hz="$ticks_per_s" 'BEGIN {
    wall = t1 - t0
    printf "  %-36s %-10s %8.1f ms/s %8.1f ms/s\n", l, g, p / hz / wall * 1000, x / hz / wall * 1000
  }'
}

echo "CPU time per second of wall time, ${seconds} s each ($(nproc) CPUs; 1000 ms/s is one core)"
printf "  %-36s %-10s %13s %13s\n" "window showing" "size" "program" "Xvfb"
measure "auto design, 60 ticks/s" "Enter"
measure "title screen, waiting (sparkles)" ""
measure "exit screen, waiting (still picture)" "Enter @60 Esc"
