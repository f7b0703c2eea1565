#!/usr/bin/env python3
"""A session typed into a real window with --save-keys, replayed offline: the
window is paused on its last screen and captured, ended by SIGTERM (which
writes the session), and the headless run of the saved keys must end on
that very screen, pixel for pixel, both through --play and through the
plain --seed, --keys, --ticks and --pattern the file holds. The window
gives D the pattern of its patterns file, and the session keeps it.
Played again in a window, the title says it replays and when the keyboard
takes over.

usage: save_keys_e2e.py MOIRELIGHT WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
"""
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_e2e  # noqa: E402
from window_e2e import FRAME_H, FRAME_W, SKIP, Failure, Picture, Session  # noqa: E402


# H's pattern, which the window's patterns file gives D.
OWN_D = "E2-E8 E1:black E44:black"


def png_pixels(path):
    """A PNG's pixels as RGB bytes, through ImageMagick."""
    r = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, timeout=20)
    if r.returncode != 0 or len(r.stdout) != FRAME_W * FRAME_H * 3:
        raise Failure(f"cannot read {path}: {r.stderr.decode().strip()}")
    return r.stdout


def differing_pixels(pic, rgb):
    n = 0
    for fy in range(FRAME_H):
        for fx in range(FRAME_W):
            i = (fy * FRAME_W + fx) * 3
            if pic.at(fx, fy) != tuple(rgb[i:i + 3]):
                n += 1
    return n


def headless_shot(binary, work_dir, name, *args):
    path = os.path.join(work_dir, name)
    r = subprocess.run([binary, "--headless", *args, "--screenshot", path], capture_output=True,
                       timeout=60)
    if r.returncode != 0:
        raise Failure(f"headless {args}: status {r.returncode}: {r.stderr.decode().strip()}")
    return png_pixels(path)


def run(binary, work_dir):
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"skipped: {tool} not installed")
            return SKIP
    saved = os.path.join(work_dir, "session.keys")
    if os.path.exists(saved):
        os.remove(saved)
    s = Session(binary, work_dir)
    try:
        if not s.start_display():
            print("skipped: Xvfb did not start")
            return SKIP
        config = os.path.join(work_dir, "config")
        os.makedirs(os.path.join(config, "moirelight"), exist_ok=True)
        with open(os.path.join(config, "moirelight", "patterns"), "w") as f:
            f.write("# the circles of H on D\nD=" + OWN_D + "\n")
        s.start_program("--seed", "21", "--save-keys", saved, env={"XDG_CONFIG_HOME": config})
        # Auto design, a pattern, the options and back, a shifted pattern.
        for keys, pause in ((["Return"], 0.6), (["h"], 0.5), (["F1"], 0.3), (["Return"], 0.4),
                            (["shift+d"], 0.5)):
            s.key(*keys)
            time.sleep(pause)
        s.key("Pause")  # the window's own key: not part of the session
        time.sleep(0.4)
        live = Picture(s.capture())
        s.program.send_signal(signal.SIGTERM)
        status = s.wait_exit(10)
        if status != 0:
            raise Failure(f"exit status {status} after SIGTERM")
    finally:
        s.stop()

    lines = open(saved).read().splitlines()
    if (len(lines) != 4 or lines[0] != "seed 21" or not lines[1].startswith("keys ")
            or lines[3] != "pattern D=" + OWN_D):
        raise Failure(f"saved session is {lines}")
    keys, ticks = lines[1][5:], lines[2].split(" ")[1]
    words = [w for w in keys.split() if not w.startswith("@")]
    if words != ["Enter", "h", "F1", "Enter", "D"]:
        raise Failure(f"saved keys are '{keys}'")
    print(f"ok: saved session: {keys} to tick {ticks}")

    played = headless_shot(binary, work_dir, "played.png", "--play", saved)
    n = differing_pixels(live, played)
    if n:
        raise Failure(f"--headless --play: {n} pixels differ from the live window")
    print("ok: --headless --play ends on the live window's screen")
    plain = headless_shot(binary, work_dir, "plain.png", "--seed", "21", "--keys", keys,
                          "--ticks", ticks, "--pattern", "D=" + OWN_D)
    if plain != played:
        raise Failure("--seed/--keys/--ticks/--pattern from the file differ from --play")
    print("ok: the same through --seed, --keys, --ticks and --pattern")

    # Played in a window, the title says so, and when the keyboard takes over.
    s = Session(binary, work_dir)
    try:
        if not s.start_display():
            raise Failure("Xvfb did not start a second time")
        s.start_program("--play", saved)
        s.expect_title("--play replaying", "moirelight - replaying")
        s.expect_title("--play over", "moirelight - replay over, the keyboard is yours",
                       timeout=10)
        s.program.send_signal(signal.SIGTERM)
        s.wait_exit(10)

        # A closed terminal (SIGHUP) ends the window as SIGTERM does.
        hung_up = os.path.join(work_dir, "hung_up.keys")
        if os.path.exists(hung_up):
            os.remove(hung_up)
        s.start_program("--seed", "4", "--save-keys", hung_up)
        s.key("Return")
        time.sleep(0.5)
        s.program.send_signal(signal.SIGHUP)
        status = s.wait_exit(10)
        if status != 0:
            raise Failure(f"exit status {status} after SIGHUP")
        lines = open(hung_up).read().splitlines() if os.path.exists(hung_up) else []
        if len(lines) != 3 or lines[0] != "seed 4" or lines[1].split()[-1:] != ["Enter"]:
            raise Failure(f"session saved at SIGHUP is {lines}")
        print("ok: SIGHUP ends the window with status 0 and its session saved")
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    sys.exit(window_e2e.main(run, __doc__))
