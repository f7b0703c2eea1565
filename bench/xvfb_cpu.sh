# What the scripts measuring the program under Xvfb share; sourced.

# start_xvfb WxH PREFIX: an Xvfb of that size on a display it picks itself
# (PREFIX.display, its log PREFIX.log); sets xvfb_pid and xvfb_display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$2.display" 2>"$2.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$2.display" ] && break; sleep 0.1; done
  xvfb_display=":$(cat "$2.display")"
}

# cpu_ticks PID: the process's user + system time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
