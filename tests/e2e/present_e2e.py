#!/usr/bin/env python3
"""Changed-region presents end to end: the window on a virtual X display,
drawn into its own pixels and through SDL's renderer, paused at moments
through a run (title sparkle, auto design, a pattern key, a return from the
exit screen) and after resizes, a fullscreen toggle and back, and an unmap
and map that lose its pixels; each time every pixel of a capture of the
window must be the Print Screen picture of the same moment, scaled to its
place, with black all round (at whole multiples). Then a screensaver run into a window it is
handed, resized twice while it runs, must leave there exactly the
--screenshot of a headless run of the same script at the same tick.

usage: present_e2e.py MOIRELIGHT X11_WINDOW_HELPER WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
"""
import glob
import os
import shutil
import subprocess

from harness import (EXIT_BANDS, SCREEN_H, SCREEN_W, Failure, Picture, Session, check_bands,
                     check_pattern, frame_rgb, main, require, wait_for, wrong_rows)


class Checks:
    def __init__(self, session, shots):
        self.s, self.shots = session, shots

    def same_as_print_screen(self, stage, timeout=5.0):
        """Pauses and takes the Print Screen picture; the window must come
        to show it (a present may still be on its way), and keep it."""
        self.s.pause()
        before = set(glob.glob(os.path.join(self.shots, "*.png")))
        self.s.key("Print")

        def written():
            return set(glob.glob(os.path.join(self.shots, "*.png"))) - before
        wait_for(f"{stage}: Print Screen", lambda: None if written() else "no picture", timeout)
        new = written()
        if len(new) != 1:
            raise Failure(f"{stage}: Print Screen wrote {sorted(new)}")
        frame = frame_rgb(new.pop())
        pic = None

        def shown():
            nonlocal pic
            pic = self.s.still_picture(stage)
            wrong = wrong_rows(pic, frame)
            return None if not wrong else (f"{len(wrong)} rows differ from the picture, first "
                                           f"{wrong[0]} ({pic.w}x{pic.h})")
        try:
            wait_for(stage, shown, timeout)
        except Failure as e:
            path = os.path.join(self.s.work_dir, f"failed-{stage.replace(' ', '-')}.ppm")
            pic.save(path)
            raise Failure(f"{e}; capture in {path}") from None
        print(f"ok: {stage} ({pic.w}x{pic.h})")
        self.s.resume()


def resize(s, w, h):
    s.tool(["xdotool", "windowsize", "--sync", s.window, str(w), str(h)])


def check_window(s, c):
    s.start_program("--seed", "5", "--shots", c.shots, "--keys", "@100 Enter",
                    "--scaling", "integer")
    c.same_as_print_screen("title sparkle")
    s.expect("auto design under way", check_pattern, timeout=10)
    c.same_as_print_screen("auto design")
    # Within the 1280x1024 screen, whose edges would clip a capture.
    s.tool(["xdotool", "windowmove", "--sync", s.window, "0", "0"])
    for w, h in ((1000, 800), (1280, 1010)):
        resize(s, w, h)
        c.same_as_print_screen(f"resized to {w}x{h}")
    # Without a window manager the window keeps its size in fullscreen,
    # while SDL draws for the screen's: only the way back is checked.
    full = (0, 0, SCREEN_W, SCREEN_H)
    s.key("alt+Return")
    s.expect_geometry("fullscreen", full)
    s.key("alt+Return")
    wait_for("fullscreen and back", lambda: None if s.geometry() != full else "still full", 5)
    resize(s, 1280, 960)
    c.same_as_print_screen("fullscreen and back")
    s.tool(["xdotool", "windowunmap", "--sync", s.window])
    s.tool(["xdotool", "windowmap", "--sync", s.window])
    c.same_as_print_screen("unmapped and mapped again")
    before = s.capture()
    s.key("h")
    s.expect_changed("pattern key", before, times=2)
    c.same_as_print_screen("pattern key")
    s.key("Escape")
    s.expect("exit screen", lambda p: check_bands(p, EXIT_BANDS))
    s.key("Return")
    s.expect("auto design after the exit screen", check_pattern)
    c.same_as_print_screen("auto design after the exit screen")
    s.program.kill()
    s.program.wait()


def check_renderer_window(s, c):
    """The same through SDL's renderer, whose texture takes the changed
    rectangles (where a GPU draws, or SDL_RENDER_DRIVER names one)."""
    s.start_program("--seed", "6", "--shots", c.shots, "--keys", "Enter", "--scaling", "integer",
                    env={"SDL_RENDER_DRIVER": "software"})
    s.expect("renderer: auto design under way", check_pattern)
    c.same_as_print_screen("renderer: auto design")
    resize(s, 1000, 800)
    c.same_as_print_screen("renderer: resized to 1000x800")
    s.program.kill()
    s.program.wait()


def check_saver_window(s, work_dir):
    ticks = "1500"
    reference = os.path.join(work_dir, "saver-reference.png")
    subprocess.run([s.binary, "--headless", "--seed", "9", "--keys", "Enter", "--ticks", ticks,
                    "--screenshot", reference], check=True, timeout=20)
    h = s.helper(1000, 800)
    s.launch("--window-id", h.id, "--seed", "9", "--ticks", ticks, "--fps", "1000",
             "--scaling", "integer")
    # Resized while it draws: each time once it has drawn at the size before.
    drawn = lambda p: None if p.drawn() else "nothing drawn"
    s.expect("--window-id drawing", drawn, window=h.id)
    h.resize(1280, 1000)
    s.expect("--window-id drawing at 1280x1000",
             lambda p: drawn(p) if (p.w, p.h) == (1280, 1000) else f"{p.w}x{p.h}", window=h.id)
    h.resize(1270, 990)
    status = s.wait_exit(20)
    if status != 0:
        raise Failure(f"--window-id run: exit status {status}: {s.program.stderr.read().decode()}")
    pic = Picture(s.capture(h.id))
    wrong = wrong_rows(pic, frame_rgb(reference))
    if wrong:
        path = os.path.join(work_dir, "failed-saver-window.ppm")
        pic.save(path)
        raise Failure(f"--window-id: {len(wrong)} rows differ from the headless run's frame, "
                      f"first {wrong[0]} (capture in {path})")
    print(f"ok: --window-id, resized while it ran: the headless run's frame at tick {ticks}")
    h.close()


def run(binary, helper, work_dir):
    require("Xvfb", "xdotool", "import", "convert")
    shots = os.path.join(work_dir, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    s = Session(binary, work_dir, window_helper=helper)
    try:
        s.start_display()
        check_window(s, Checks(s, shots))
        check_renderer_window(s, Checks(s, shots))
        check_saver_window(s, work_dir)
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    main(run, __doc__, ["MOIRELIGHT", "X11_WINDOW_HELPER", "WORK_DIR"])
