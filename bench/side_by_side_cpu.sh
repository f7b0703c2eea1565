#!/usr/bin/env bash
# Two or more builds of moirelight (and moire2) showing the picture at the
# same time, each on an Xvfb of its own of one size: CPU ms per second of
# wall time of each program and of its X server. A machine whose load
# changes from minute to minute weighs on all of them alike, which taking
# turns (bench/window_cpu.sh) does not: the spread between two runs of one
# build falls from about 15 % to about 5 %, small enough to tell a change
# of a few ms/s. Screens change hands each round; each build is also
# weighed against moire2 round by round.
#   bench/side_by_side_cpu.sh BUILD BUILD...
#   SIZE=1366x768 SECONDS_EACH=10 ROUNDS=5 SETTLE_SECONDS=3 by default;
#   RUN='--scaling sharp --root' the options each build runs with;
#   MOIRE2=path of moire2 (run beside them with -root when it exists).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: side_by_side_cpu.sh BUILD [BUILD...]" >&2; exit 2; }
size="${SIZE:-1366x768}"
seconds="${SECONDS_EACH:-10}"
rounds="${ROUNDS:-5}"
settle="${SETTLE_SECONDS:-3}"
run_options="${RUN:---scaling sharp --root}"
moire2="${MOIRE2:-/usr/libexec/xscreensaver/moire2}"
ticks_per_s="$(getconf CLK_TCK)"
# shellcheck source=bench/xvfb_cpu.sh
. "$(dirname "$0")/xvfb_cpu.sh"

labels=() commands=()
for build in "$@"; do
  labels+=("$build")
  commands+=("$build --seed 1 $run_options")
done
if [ -x "$moire2" ]; then
  labels+=(moire2)
  commands+=("$moire2 -root")
fi
count="${#commands[@]}"

work="$(mktemp -d)"
xvfb_pids=() program_pids=()
cleanup() {
  for pid in "${program_pids[@]}" "${xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

displays=()
for i in $(seq 0 $((count - 1))); do
  start_xvfb "$size" "$work/xvfb-$i"
  xvfb_pids+=("$xvfb_pid")
  displays+=("$xvfb_display")
done

for round in $(seq "$rounds"); do
  program_pids=() screen_of=()
  for i in $(seq 0 $((count - 1))); do
    screen=$(((i + round) % count))
    # Word splitting of the command is wanted: options as given.
    # shellcheck disable=SC2086
    DISPLAY="${displays[$screen]}" ${commands[$i]} >"$work/out-$i.log" 2>&1 &
    program_pids+=("$!")
    screen_of+=("$screen")
  done
  sleep "$settle"
  p0=() x0=() p1=() x1=()
  for i in $(seq 0 $((count - 1))); do
    p0+=("$(cpu_ticks "${program_pids[$i]}")")
    x0+=("$(cpu_ticks "${xvfb_pids[${screen_of[$i]}]}")")
  done
  t0="$(date +%s.%N)"
  sleep "$seconds"
  for i in $(seq 0 $((count - 1))); do
    p1+=("$(cpu_ticks "${program_pids[$i]}")")
    x1+=("$(cpu_ticks "${xvfb_pids[${screen_of[$i]}]}")")
  done
  t1="$(date +%s.%N)"
  for pid in "${program_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; done
  program_pids=()
  for i in $(seq 0 $((count - 1))); do
    awk -v round="$round" -v i="$i" -v p="$((p1[i] - p0[i]))" -v x="$((x1[i] - x0[i]))" -v t0="$t0" -v t1="$t1" \
        -v hz="$ticks_per_s" 'BEGIN {
      wall = t1 - t0
      printf "%s\t%s\t%.1f\t%.1f\n", round, i, p / hz / wall * 1000, x / hz / wall * 1000
    }' >>"$work/results"
  done
  printf '.' >&2
done
echo >&2

echo "CPU ms per second of wall time on $size, all at once, $rounds rounds of $seconds s:"
echo "program + X server, least - most (mean)"
peer=-1  # the column each build is weighed against, when moire2 ran
if [ "${labels[-1]}" = moire2 ]; then
  peer=$((count - 1))
  echo "and against moire2 in the same round, least - most"
fi
for i in $(seq 0 $((count - 1))); do
  awk -F '\t' -v i="$i" -v peer="$peer" -v label="${labels[$i]}" '
    { total[$1, $2] = $3 + $4 }
    $2 == i {
      t = $3 + $4
      if (!n || t < lo) lo = t
      if (!n || t > hi) hi = t
      sp += $3; sx += $4; n++
      rounds[n] = $1
    }
    END {
      line = sprintf("  %-40s %.0f-%.0f (%.1f + %.1f = %.1f)", label, lo, hi, sp / n, sx / n,
                     (sp + sx) / n)
      if (peer >= 0 && i != peer) {
        for (k = 1; k <= n; k++) {
          r = total[rounds[k], i] / total[rounds[k], peer]
          if (k == 1 || r < rlo) rlo = r
          if (k == 1 || r > rhi) rhi = r
        }
        line = line sprintf("  x %.2f-%.2f", rlo, rhi)
      }
      print line
    }
  ' "$work/results"
done
