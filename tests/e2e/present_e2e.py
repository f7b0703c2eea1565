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
import sys
import time

from screensaver_e2e import Saver
from window_e2e import FRAME_H, FRAME_W, SKIP, Failure, Picture


def frame_colours(png):
    """The 640x480 RGB bytes of a Print Screen picture."""
    r = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, timeout=10)
    if r.returncode != 0 or len(r.stdout) != FRAME_W * FRAME_H * 3:
        raise Failure(f"cannot read {png}: {r.stderr.decode().strip()}")
    return r.stdout


def wrong_rows(pic, frame):
    """Rows of the capture that differ from `frame` at its place, black round it."""
    s, x0, y0 = pic.scale, pic.x0, pic.y0
    black = b"\0\0\0"
    left, right = black * x0, black * (pic.w - x0 - FRAME_W * s)
    wrong = []
    for y in range(pic.h):
        got = pic.data[y * pic.w * 3:(y + 1) * pic.w * 3]
        fy = (y - y0) // s if y >= y0 else -1
        if 0 <= fy < FRAME_H:
            row = frame[fy * FRAME_W * 3:(fy + 1) * FRAME_W * 3]
            wide = b"".join(row[i:i + 3] * s for i in range(0, len(row), 3))
            expected = left + wide + right
        else:
            expected = black * pic.w
        if got != expected:
            wrong.append(y)
    return wrong


class Checks:
    def __init__(self, session, shots):
        self.s, self.shots, self.count = session, shots, 0

    def same_as_print_screen(self, stage):
        """Pauses, captures the window and takes its Print Screen picture."""
        self.s.key("Pause")
        time.sleep(0.4)  # the window presents the paused picture
        pic = Picture(self.s.capture())
        before = set(glob.glob(os.path.join(self.shots, "*.png")))
        self.s.key("Print")
        deadline = time.monotonic() + 5
        new = set()
        while not new and time.monotonic() < deadline:
            time.sleep(0.1)
            new = set(glob.glob(os.path.join(self.shots, "*.png"))) - before
        if len(new) != 1:
            raise Failure(f"{stage}: Print Screen wrote {sorted(new)}")
        wrong = wrong_rows(pic, frame_colours(new.pop()))
        if wrong:
            path = os.path.join(self.s.work_dir, f"failed-{stage.replace(' ', '-')}.ppm")
            with open(path, "wb") as f:
                f.write(b"P6 %d %d 255\n" % (pic.w, pic.h) + pic.data)
            raise Failure(f"{stage}: {len(wrong)} rows differ from the picture, first {wrong[0]} "
                          f"({pic.w}x{pic.h}; capture in {path})")
        print(f"ok: {stage} ({pic.w}x{pic.h})")
        self.s.key("Pause")
        self.count += 1


def check_window(s, c):
    s.start_program("--seed", "5", "--shots", c.shots, "--keys", "@100 Enter",
                    "--scaling", "integer")
    c.same_as_print_screen("title sparkle")
    time.sleep(2)
    c.same_as_print_screen("auto design")
    # Within the 1280x1024 screen, whose edges would clip a capture.
    s.tool(["xdotool", "windowmove", "--sync", s.window, "0", "0"])
    for w, h in ((1000, 800), (1280, 1010)):
        s.tool(["xdotool", "windowsize", "--sync", s.window, str(w), str(h)])
        time.sleep(0.7)
        c.same_as_print_screen(f"resized to {w}x{h}")
    # Without a window manager the window keeps its size in fullscreen,
    # while SDL draws for the screen's: only the way back is checked.
    s.key("alt+Return")
    time.sleep(0.7)
    s.key("alt+Return")
    s.tool(["xdotool", "windowsize", "--sync", s.window, "1280", "960"])
    time.sleep(0.7)
    c.same_as_print_screen("fullscreen and back")
    s.tool(["xdotool", "windowunmap", "--sync", s.window])
    s.tool(["xdotool", "windowmap", "--sync", s.window])
    time.sleep(0.7)
    c.same_as_print_screen("unmapped and mapped again")
    s.key("h")
    time.sleep(1)
    c.same_as_print_screen("pattern key")
    s.key("Escape")
    time.sleep(0.7)
    s.key("Return")
    time.sleep(1.5)
    c.same_as_print_screen("auto design after the exit screen")
    s.program.kill()
    s.program.wait()


def check_renderer_window(s, c):
    """The same through SDL's renderer, whose texture takes the changed
    rectangles (where a GPU draws, or SDL_RENDER_DRIVER names one)."""
    s.env["SDL_RENDER_DRIVER"] = "software"
    try:
        s.start_program("--seed", "6", "--shots", c.shots, "--keys", "Enter",
                        "--scaling", "integer")
        time.sleep(1)
        c.same_as_print_screen("renderer: auto design")
        s.tool(["xdotool", "windowsize", "--sync", s.window, "1000", "800"])
        time.sleep(0.7)
        c.same_as_print_screen("renderer: resized to 1000x800")
        s.program.kill()
        s.program.wait()
    finally:
        del s.env["SDL_RENDER_DRIVER"]


def check_saver_window(s, work_dir):
    ticks = "1500"
    reference = os.path.join(work_dir, "saver-reference.png")
    subprocess.run([s.binary, "--headless", "--seed", "9", "--keys", "Enter", "--ticks", ticks,
                    "--screenshot", reference], check=True, timeout=20)
    h = s.helper(1000, 800)
    s.launch("--window-id", h.id, "--seed", "9", "--ticks", ticks, "--fps", "1000",
             "--scaling", "integer")
    time.sleep(0.5)
    h.resize(1280, 1000)
    time.sleep(0.4)
    h.resize(1270, 990)
    status = s.wait_exit(20)
    if status != 0:
        raise Failure(f"--window-id run: exit status {status}: {s.program.stderr.read().decode()}")
    pic = Picture(s.grab(h.id))
    wrong = wrong_rows(pic, frame_colours(reference))
    if wrong:
        path = os.path.join(work_dir, "failed-saver-window.ppm")
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (pic.w, pic.h) + pic.data)
        raise Failure(f"--window-id: {len(wrong)} rows differ from the headless run's frame, "
                      f"first {wrong[0]} (capture in {path})")
    print(f"ok: --window-id, resized while it ran: the headless run's frame at tick {ticks}")
    h.close()


def run(binary, helper, work_dir):
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"skipped: {tool} not installed")
            return SKIP
    shots = os.path.join(work_dir, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    s = Saver(binary, helper, work_dir)
    try:
        if not s.start_display():
            print("skipped: Xvfb did not start")
            return SKIP
        check_window(s, Checks(s, shots))
        check_renderer_window(s, Checks(s, shots))
        check_saver_window(s, work_dir)
    finally:
        s.stop()
    return 0


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    work_dir = os.path.abspath(sys.argv[3])
    os.makedirs(work_dir, exist_ok=True)
    try:
        return run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), work_dir)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
