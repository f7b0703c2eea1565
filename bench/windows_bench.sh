#!/usr/bin/env bash
# The Windows program under Wine beside the native program, in one run:
# headless ticks per second (auto design to tick 200,001, and the heavy
# pattern key F typed at tick 2 to tick 100,001: a second or so each, well
# above the jitter of starting Wine), timed as the difference between a run to tick N and
# a run to tick 1 so that starting up is left out, best of ROUNDS
# alternating rounds; then what showing the picture costs, by
# bench/window_cpu.sh with the Windows build as its other build, and the
# screensaver as Windows starts it (moirelight.scr /s, next to the .exe)
# at 1920x1080 by bench/side_by_side_cpu.sh, beside the native
# --screensaver and moire2 (and the screensaver of OTHER_EXE, another
# Windows build, in the same rounds, in a Wine prefix of its own).
#   bench/windows_bench.sh NATIVE MOIRELIGHT_EXE [OTHER_EXE]
#   ROUNDS=3 by default; HEADLESS=0 leaves out the headless part, WINDOW=0
#   the window part, SAVER=0 the screensaver part
set -euo pipefail
usage="usage: windows_bench.sh NATIVE MOIRELIGHT_EXE [OTHER_EXE]"
native="$(realpath "${1:?$usage}")"
exe="$(realpath "${2:?$usage}")"
other="${3:+$(realpath "$3")}"
rounds="${ROUNDS:-3}"

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  [ ! -d "$work/other-prefix" ] || WINEPREFIX="$work/other-prefix" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wine "$exe" --version >/dev/null  # makes the prefix
# A program waiting on its input keeps one Wine server up for every run.
coproc KEEP { wine cmd /k "echo ready"; }
read -r _ <&"${KEEP[0]}"

now() { date +%s.%N; }
# seconds COMMAND...: the wall time of one run
seconds() {
  local t0
  t0=$(now)
  "$@" >/dev/null
  awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.4f\n", b - a }'
}

# best_rate NAME KEYS TICKS: prints "NAME native_ticks_per_s wine_ticks_per_s"
best_rate() {
  local name="$1" keys="$2" ticks="$3" best_n=0 best_w=0
  for _ in $(seq "$rounds"); do
    for side in native wine; do
      local run=("$native")
      [ "$side" = wine ] && run=(wine "$exe")
      local t1 tn
      t1=$(seconds "${run[@]}" --headless --seed 1 --keys "$keys" --ticks 1)
      tn=$(seconds "${run[@]}" --headless --seed 1 --keys "$keys" --ticks "$ticks")
      local rate
      rate=$(awk -v n="$ticks" -v a="$t1" -v b="$tn" 'BEGIN { printf "%d", (n - 1) / (b - a) }')
      if [ "$side" = native ]; then
        [ "$rate" -gt "$best_n" ] && best_n=$rate
      else
        [ "$rate" -gt "$best_w" ] && best_w=$rate
      fi
    done
  done
  awk -v n="$name" -v a="$best_n" -v b="$best_w" \
    'BEGIN { printf "| %s | %d | %d | %.2f |\n", n, a, b, b / a }'
}

if [ "${HEADLESS:-1}" != 0 ]; then
  echo "Headless ticks per second, best of $rounds rounds ($(nproc) CPUs)"
  echo "| workload | native | Windows build under Wine | Wine / native |"
  echo "|---|---:|---:|---:|"
  best_rate "auto design, 200,000 ticks" "Enter" 200001
  best_rate "key F at tick 2, 100,000 ticks" "Enter @2 F" 100001
fi

# Wine's desktop process takes the display of the program that starts it,
# so what shows the picture starts Wine afresh on its own display.
exec {KEEP[1]}>&-
wineserver -k 2>/dev/null || true
if [ "${WINDOW:-1}" != 0 ]; then
  # The Windows build as window_cpu.sh's other build: the program's own
  # process is measured (Wine's server and service processes are not).
  printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$work/moirelight-wine"
  chmod +x "$work/moirelight-wine"
  "$(dirname "$0")/window_cpu.sh" "$native" "$work/moirelight-wine"
fi
if [ "${SAVER:-1}" != 0 ]; then
  # Screens change hands each round: each run stops the Wine of the round
  # before, so that Wine starts on the screen the run is given.
  # saver_wrapper NAME EXE PREFIX: $work/NAME runs EXE's moirelight.scr /s
  saver_wrapper() {
    printf '#!/bin/sh\nexport WINEPREFIX="%s"\nwineserver -k 2>/dev/null\nexec wine "%s" /s\n' \
      "$3" "$(dirname "$2")/moirelight.scr" >"$work/$1"
    chmod +x "$work/$1"
  }
  # seed_one PREFIX: the screensaver's stored seed 1, the native runs' (0
  # would take the clock's, a different picture each run).
  seed_one() {
    WINEPREFIX="$1" wine reg add 'HKCU\Software\moirelight' /v Seed /t REG_DWORD /d 1 /f \
      >/dev/null 2>&1
  }
  savers=("$work/saver-wine")
  seed_one "$WINEPREFIX"
  saver_wrapper saver-wine "$exe" "$WINEPREFIX"
  if [ -n "$other" ]; then
    WINEPREFIX="$work/other-prefix" wine "$other" --version >/dev/null
    seed_one "$work/other-prefix"
    saver_wrapper saver-wine-other "$other" "$work/other-prefix"
    savers+=("$work/saver-wine-other")
  fi
  SIZE=1920x1080 RUN=--screensaver SETTLE_SECONDS=5 ROUNDS="${ROUNDS:-3}" \
    "$(dirname "$0")/side_by_side_cpu.sh" "$native" "${savers[@]}"
fi
