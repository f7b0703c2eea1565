#!/usr/bin/env python3
"""The window on a Wayland desktop: weston's headless backend, with
Xwayland (when installed) for DISPLAY. With DISPLAY set the window runs on
it; with SDL's Wayland driver asked for, or DISPLAY unset, the program
either runs there or, where that driver cannot serve, says so in one line
(and uses X11 when DISPLAY is set): it never crashes.

usage: wayland_e2e.py MOIRELIGHT WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no weston or its headless backend).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Into auto design, then out through the exit and closing screens: the
# program's own end, status 0, within a few seconds at 600 ticks a second.
RUN = ["--seed", "3", "--fps", "600", "--keys", "@2 Enter @300 Esc Y Y"]


class Failure(Exception):
    pass


def start_weston(runtime, socket, log_path):
    args = ["weston", "--backend=headless-backend.so", f"--socket={socket}",
            "--width=1366", "--height=768"]
    if shutil.which("Xwayland"):
        args.append("--xwayland")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    log = open(log_path, "w")
    weston = subprocess.Popen(args, env=env, stdout=log, stderr=subprocess.STDOUT)
    display = None
    for _ in range(100):
        time.sleep(0.05)
        text = open(log_path).read()
        m = re.search(r"xserver listening on display (:\d+)", text)
        if m:
            display = m.group(1)
        if os.path.exists(os.path.join(runtime, socket)) and (display or "--xwayland" not in args):
            return weston, display
        if weston.poll() is not None:
            break
    return weston, None if weston.poll() is None else False


def run(binary, runtime, socket, display, extra_env=None):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
    env.pop("DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    if display:
        env["DISPLAY"] = display
    env.update(extra_env or {})
    try:
        r = subprocess.run([binary, *RUN], env=env, capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        raise Failure(f"DISPLAY={display} {extra_env}: still running after 30 s")
    return r.returncode, r.stderr.decode(errors="replace")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, work_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("weston"):
        print("skipped: weston not installed")
        return SKIP
    os.makedirs(work_dir, exist_ok=True)
    runtime = tempfile.mkdtemp(prefix="wayland-e2e-", dir=work_dir)
    os.chmod(runtime, 0o700)
    socket = f"moirelight-e2e-{os.getpid()}"
    weston, display = start_weston(runtime, socket, os.path.join(work_dir, "weston.log"))
    try:
        if weston.poll() is not None or display is False:
            print("skipped: weston's headless backend did not start (see weston.log)")
            return SKIP
        if display:
            status, err = run(binary, runtime, socket, display)
            if status != 0:
                raise Failure(f"on Xwayland ({display}): status {status}: {err.strip()}")
            print(f"ok: WAYLAND_DISPLAY and DISPLAY set: the window runs on Xwayland ({display})")
            status, err = run(binary, runtime, socket, display, {"SDL_VIDEODRIVER": "wayland"})
            if status != 0:
                raise Failure(f"SDL_VIDEODRIVER=wayland with Xwayland: status {status}: {err}")
            if err.strip() and ("using X11" not in err or err.count("\n") != 1):
                raise Failure(f"SDL_VIDEODRIVER=wayland: not a one-line note: {err!r}")
            print("ok: SDL's Wayland driver asked for: "
                  + ("it serves" if not err.strip() else "a one-line note, then X11"))
        status, err = run(binary, runtime, socket, None)
        if status < 0:
            raise Failure(f"WAYLAND_DISPLAY alone: ended by signal {-status}: {err}")
        if status != 0 and (status != 1 or err.count("\n") != 1 or "Wayland" not in err):
            raise Failure(f"WAYLAND_DISPLAY alone: status {status}: {err!r}")
        print("ok: WAYLAND_DISPLAY alone: "
              + ("the window runs on Wayland" if status == 0 else "one line: " + err.strip()))
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        weston.terminate()
        try:
            weston.wait(timeout=10)
        except subprocess.TimeoutExpired:
            weston.kill()
            weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
