#!/usr/bin/env python3
"""A session typed into a real window with --save-keys, replayed offline: the
window is paused on its last screen and captured, ended by SIGTERM (which
writes the session), and the headless run of the saved keys must end on
that very screen, pixel for pixel, both through --play and through the
plain --seed, --keys, --ticks and --pattern the file holds (the window
reads a patterns file that gives D a pattern of its own). Played again in a window,
the title says it replays and when the keyboard takes over.

usage: save_keys_e2e.py MOIRELIGHT WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
"""
import os
import signal
import subprocess

from harness import (OPTIONS_BANDS, Failure, Session, check_bands, check_pattern,
                     frame_rgb, main, require, wrong_rows)

# H's circles, which the window's patterns file gives D.
OWN_D = "E2-E8 E1:black E44:black"


def headless_shot(binary, work_dir, name, *args):
    path = os.path.join(work_dir, name)
    r = subprocess.run([binary, "--headless", *args, "--screenshot", path], capture_output=True,
                       timeout=60)
    if r.returncode != 0:
        raise Failure(f"headless {args}: status {r.returncode}: {r.stderr.decode().strip()}")
    return frame_rgb(path)


def removed(path):
    if os.path.exists(path):
        os.remove(path)
    return path


def run(binary, work_dir):
    require("Xvfb", "xdotool", "import", "convert")
    saved = removed(os.path.join(work_dir, "session.keys"))
    s = Session(binary, work_dir)
    try:
        s.start_display()
        config = os.path.join(work_dir, "config")
        os.makedirs(os.path.join(config, "moirelight"), exist_ok=True)
        with open(os.path.join(config, "moirelight", "patterns"), "w") as f:
            f.write("# the circles of H on D\nD=" + OWN_D + "\n")
        s.start_program("--seed", "21", "--save-keys", saved, env={"XDG_CONFIG_HOME": config})
        # Auto design, a pattern, the options and back, a shifted pattern;
        # each key once the screen it is meant for shows.
        s.key("Return")
        s.expect("auto design", check_pattern)
        before = s.capture()
        s.key("h")
        s.expect_changed("a pattern key", before)
        s.key("F1")
        s.expect("options", lambda p: check_bands(p, OPTIONS_BANDS))
        s.key("Return")
        s.expect("the pattern again", check_pattern)
        s.key("shift+d")
        s.expect_changed("a shifted pattern key", s.capture())
        s.pause()  # the window's own key: not part of the session
        live = s.still_picture("the paused picture")
        s.terminate("--save-keys")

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
        wrong = wrong_rows(live, played)
        if wrong:
            raise Failure(f"--headless --play: {len(wrong)} rows differ from the live window, "
                          f"first {wrong[0]}")
        print("ok: --headless --play ends on the live window's screen")
        plain = headless_shot(binary, work_dir, "plain.png", "--seed", "21", "--keys", keys,
                              "--ticks", ticks, "--pattern", "D=" + OWN_D)
        if plain != played:
            raise Failure("--seed/--keys/--ticks/--pattern from the file differ from --play")
        print("ok: the same through --seed, --keys, --ticks and --pattern")

        # Played in a window, the title says so, and when the keyboard takes over.
        s.start_program("--play", saved)
        s.expect_title("--play replaying", "moirelight - replaying")
        s.expect_title("--play over", "moirelight - replay over, the keyboard is yours",
                       timeout=10)
        s.terminate("--play")

        # A closed terminal (SIGHUP) ends the window as SIGTERM does.
        hung_up = removed(os.path.join(work_dir, "hung_up.keys"))
        s.start_program("--seed", "4", "--save-keys", hung_up)
        s.key("Return")
        s.expect("auto design before SIGHUP", check_pattern)  # Enter taken
        s.terminate("--save-keys", signal.SIGHUP)
        lines = open(hung_up).read().splitlines() if os.path.exists(hung_up) else []
        if len(lines) != 3 or lines[0] != "seed 4" or lines[1].split()[-1:] != ["Enter"]:
            raise Failure(f"session saved at SIGHUP is {lines}")
        print("ok: SIGHUP ends the window with status 0 and its session saved")
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    main(run, __doc__, ["MOIRELIGHT", "WORK_DIR"])
