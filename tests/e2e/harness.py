"""What every end-to-end test shares: a virtual X display with the tools that
type at it and look at it, the windows drawn there read as frames of VGA
colours, waits on what can be seen (a title, a file, a window's pixels),
and the command line every test script takes.

A wait polls until what it looks for is there or its deadline passes: the
machine may be loaded by other tests, so nothing is assumed to have
happened after a fixed time.
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77
FRAME_W, FRAME_H = 640, 480
SCREEN_W, SCREEN_H = 1280, 1024  # the virtual display's screen

# The VGA colours, as a display shows them.
BLACK = (0, 0, 0)
BLUE = (0, 0, 170)
LIGHT_BLUE = (85, 85, 255)
RED = (170, 0, 0)
WHITE = (255, 255, 255)
PALETTE = {
    BLACK, BLUE, (0, 170, 0), (0, 170, 170), RED, (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), LIGHT_BLUE, (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), WHITE,
}
# The window's title, with whatever it says after the program's name.
TITLE = r"moirelight( - .*)?"
PAUSED = r"moirelight( - .*)? - paused( - .*)?"


class Failure(Exception):
    pass


class Skip(Exception):
    """The test cannot run here (a tool missing, no display)."""


def require(*tools):
    for tool in tools:
        if not shutil.which(tool):
            raise Skip(f"{tool} not installed")


def wait_for(stage, probe, timeout, interval=0.05):
    """Polls `probe` until it returns None; else fails with its last word."""
    deadline = time.monotonic() + timeout
    while (problem := probe()) is not None:
        if time.monotonic() > deadline:
            raise Failure(f"{stage}: {problem}")
        time.sleep(interval)


def wait_for_files(pattern, timeout=5.0, count=1):
    """The files matching `pattern` once there are `count`, or at the deadline."""
    deadline = time.monotonic() + timeout
    while len(glob.glob(pattern)) < count and time.monotonic() < deadline:
        time.sleep(0.05)
    return sorted(glob.glob(pattern))


class Picture:
    """A capture of a window (a binary PPM), read through the frame's place
    in it: centred at a whole multiple, never below one."""

    def __init__(self, ppm):
        # "P6 <w> <h> 255" and one white-space byte, then the pixels.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"unexpected capture format {fields}")
        self.w, self.h, self.data = int(fields[1]), int(fields[2]), ppm[pos + 1:]
        self.scale = max(1, min(self.w // FRAME_W, self.h // FRAME_H))
        self.x0 = (self.w - FRAME_W * self.scale) // 2
        self.y0 = (self.h - FRAME_H * self.scale) // 2

    def at(self, fx, fy):
        """The colour of frame pixel (fx, fy)."""
        x = self.x0 + fx * self.scale + self.scale // 2
        y = self.y0 + fy * self.scale + self.scale // 2
        i = (y * self.w + x) * 3
        return tuple(self.data[i:i + 3])

    def colours(self, x0, y0, x1, y1, step=1):
        """How often each colour shows among frame pixels [x0, x1) x [y0, y1)."""
        out = {}
        for fy in range(y0, y1, step):
            for fx in range(x0, x1, step):
                c = self.at(fx, fy)
                out[c] = out.get(c, 0) + 1
        return out

    def rows(self):
        return [self.data[y * self.w * 3:(y + 1) * self.w * 3] for y in range(self.h)]

    def drawn(self):
        """Whether anything is drawn: more than one colour among its pixels."""
        first = self.data[:3]
        return any(self.data[i:i + 3] != first for i in range(0, len(self.data), 3 * 7))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.w, self.h) + self.data)


def png_picture(path):
    """A PNG (a screenshot of a headless run) as a Picture, through ImageMagick."""
    r = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, timeout=20)
    if r.returncode != 0:
        raise Failure(f"cannot read {path}: {r.stderr.decode().strip()}")
    return Picture(r.stdout)


def frame_rgb(path):
    """The 640x480 RGB bytes of a picture of the frame."""
    pic = png_picture(path)
    if (pic.w, pic.h) != (FRAME_W, FRAME_H):
        raise Failure(f"{path} is {pic.w}x{pic.h}, not a frame")
    return pic.data


def wrong_rows(pic, frame):
    """Rows of the capture that differ from `frame` (RGB bytes) at its place,
    black all round it."""
    s, x0, y0 = pic.scale, pic.x0, pic.y0
    black = b"\0\0\0"
    left, right = black * x0, black * (pic.w - x0 - FRAME_W * s)
    wrong = []
    for y, got in enumerate(pic.rows()):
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


# What the screens look like. Each check returns None when it holds, else
# what is wrong.

def text_row_band(row):
    """Frame rows showing text row `row` (1-25): 400 text lines stretched to 480."""
    first = next(y for y in range(FRAME_H) if y * 400 // 480 // 16 == row - 1)
    last = max(y for y in range(FRAME_H) if y * 400 // 480 // 16 == row - 1)
    return first, last + 1


def background_of_row(pic, row):
    """The most common colour of text row `row` in columns 2-79."""
    y0, y1 = text_row_band(row)
    counts = pic.colours(8, y0, 632, y1, step=2)
    return max(counts, key=counts.get)


def colour_name(c):
    names = {BLACK: "black", BLUE: "blue", LIGHT_BLUE: "light blue", RED: "red"}
    return names.get(c, str(c))


def check_bands(pic, expected):
    """A text screen of (first row, last row, colour) bands."""
    for first, last, colour in expected:
        for row in range(first, last + 1):
            got = background_of_row(pic, row)
            if got != colour:
                return f"text row {row} is {colour_name(got)}, not {colour_name(colour)}"
    # Columns 1 and 80 are never written: black.
    for x0 in (0, 632):
        edge = pic.colours(x0, 0, x0 + 8, FRAME_H, step=2)
        if set(edge) != {BLACK}:
            return f"column {1 if x0 == 0 else 80} is not black: {sorted(edge)}"
    return None


OPTIONS_BANDS = [(1, 14, BLUE), (15, 22, RED), (23, 25, BLUE)]
EXIT_BANDS = [(1, 24, RED), (25, 25, BLUE)]


def check_title(pic):
    """The title screen: its left edge, left of all its text, is all tiling,
    blue and light blue repeating every 8 pixels across and down."""
    counts = pic.colours(0, 0, 12, FRAME_H)
    if set(counts) != {BLUE, LIGHT_BLUE}:
        return f"title edge has colours {sorted(counts)}"
    for fy in range(0, FRAME_H - 8):
        for fx in range(0, 4):
            if pic.at(fx, fy) != pic.at(fx + 8, fy) or pic.at(fx, fy) != pic.at(fx, fy + 8):
                return f"tiling does not repeat at ({fx}, {fy})"
    return None


def check_pattern(pic):
    """A pattern: VGA colours only about the centre, at least three lit,
    and not the title (whose text has as many)."""
    if check_title(pic) is None:
        return "the title shows"
    counts = pic.colours(FRAME_W // 2 - 100, FRAME_H // 2 - 100, FRAME_W // 2 + 100,
                         FRAME_H // 2 + 100, step=2)
    strange = set(counts) - PALETTE
    if strange:
        return f"colours outside the VGA palette: {sorted(strange)[:5]}"
    lit = set(counts) - {BLACK}
    if len(lit) < 3:
        return f"only {len(lit)} colours about the centre"
    return None


class WindowHelper:
    """A plain X window of someone else's, as a screensaver daemon hands
    over: x11_window_helper, told on its input to resize or destroy it."""

    def __init__(self, binary, env, width, height):
        self.process = subprocess.Popen([binary, str(width), str(height)], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.id = self.process.stdout.readline().strip()
        if not self.id.startswith("0x"):
            raise Failure(f"window helper said {self.id!r}")
        self.size = (width, height)

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "ok":
            raise Failure(f"window helper did not do {line!r}")

    def resize(self, width, height):
        self.command(f"size {width} {height}")
        self.size = (width, height)

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=5)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Session:
    """A virtual X display, the program on it (one run at a time), and
    windows handed to it; everything started is ended by stop()."""

    def __init__(self, binary, work_dir, window_helper=None):
        self.binary, self.work_dir, self.window_helper = binary, work_dir, window_helper
        self.xvfb = self.program = self.wm = None
        self.env = None
        self.window = None
        self.helpers = []

    def start_display(self):
        """Xvfb on a free display; Skip where it does not start."""
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            # -noreset: the server would otherwise reset whenever its last client
            # leaves, refusing the next program that connects in that moment.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as f:
            while not number.endswith(b"\n"):
                byte = f.read(1)
                if not byte:
                    break
                number += byte
        if not number.strip():
            raise Skip("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XSCREENSAVER_WINDOW")}
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_window_manager(self):
        """evilwm, once it says on the root window that it makes windows
        full screen (as the program asks); False where it is not installed."""
        if not shutil.which("evilwm"):
            return False
        self.wm = subprocess.Popen(["evilwm"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        def managing():
            if self.wm.poll() is not None:
                raise Failure(f"evilwm ended with status {self.wm.returncode}")
            said = self.tool(["xprop", "-root", "_NET_SUPPORTED"], check=False)
            return None if "_NET_WM_STATE_FULLSCREEN" in said else "it says no full screen"
        wait_for("evilwm", managing, timeout=10)
        return True

    def tool(self, argv, check=True):
        r = subprocess.run(argv, env=self.env, capture_output=True, timeout=10)
        if check and r.returncode != 0:
            raise Failure(f"{argv[0]} failed: {r.stderr.decode().strip()}")
        return r.stdout.decode()

    def key(self, *names):
        self.tool(["xdotool", "key", "--delay", "30", *names])

    def launch(self, *args, env=None):
        """The program started with `args`, on this display."""
        self.program = subprocess.Popen([self.binary, *args], env={**self.env, **(env or {})},
                                        cwd=self.work_dir, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        return self.program

    def windows_named(self, name):
        return self.tool(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                         check=False).split()

    def start_program(self, *args, env=None, name=TITLE, timeout=10):
        """The program in a window of its own, once drawn in, and focused.
        SDL may make the window anew as its renderer starts, before the
        first picture, so the one drawn in is the one that stays; windows
        of earlier runs the server has yet to take down do not count."""
        earlier = set(self.windows_named(name))
        self.launch(*args, env=env)

        def shown():
            if self.program.poll() is not None:
                raise Failure(f"program ended at once: {self.program.stderr.read().decode()}")
            windows = [w for w in self.windows_named(name) if w not in earlier]
            if not windows:
                return "no window appeared"
            self.window = windows[-1]
            ppm = self.capture(check=False)
            return None if ppm and Picture(ppm).drawn() else "its window shows nothing"
        wait_for("the program's window", shown, timeout)
        self.tool(["xdotool", "windowfocus", "--sync", self.window])

    def capture(self, window=None, check=True):
        """The window's pixels as a binary PPM (None where it went, unchecked)."""
        r = subprocess.run(["import", "-window", window or self.window, "-depth", "8", "ppm:-"],
                           env=self.env, capture_output=True, timeout=10)
        if r.returncode != 0:
            if not check:
                return None
            raise Failure(f"import failed: {r.stderr.decode().strip()}")
        return r.stdout

    def expect(self, stage, check, timeout=5.0, window=None):
        """Captures until `check` passes; a failure keeps the last capture."""
        last = None

        def looks():
            nonlocal last
            last = Picture(self.capture(window))
            return check(last)
        try:
            wait_for(stage, looks, timeout)
        except Failure as e:
            path = os.path.join(self.work_dir, f"failed-{stage.replace(' ', '-')}.ppm")
            last.save(path)
            raise Failure(f"{e} (capture in {path})") from None
        print(f"ok: {stage}")
        return last

    def expect_changed(self, stage, before, timeout=5.0, times=1):
        """Waits until the window's pixels have changed `times` times from
        the capture `before`: the program is presenting again."""
        for _ in range(times):
            def changed():
                return None if self.capture() != before else "the window does not change"
            wait_for(stage, changed, timeout)
            before = self.capture()
        return before

    def still_picture(self, stage, timeout=5.0):
        """The window's picture once it stops changing: two captures in a
        row the same (a paused run, once its last picture is presented)."""
        last = self.capture()

        def settled():
            nonlocal last
            now, last = last, self.capture()
            return None if now == last else "the window keeps changing"
        wait_for(stage, settled, timeout, interval=0.02)
        return Picture(last)

    def title(self):
        return self.tool(["xdotool", "getwindowname", self.window]).strip()

    def expect_title(self, stage, title, timeout=5.0):
        """Waits for the title to match the regular expression `title`."""
        def says():
            now = self.title()
            return None if re.fullmatch(title, now) else f"{now!r}, not {title!r}"
        wait_for(f"title: {stage}", says, timeout)
        print(f"ok: title: {stage}")

    def pause(self):
        """Pauses the run, once the title says so: no tick after it."""
        self.key("Pause")
        wait_for("pause", lambda: None if re.fullmatch(PAUSED, self.title()) else
                 f"the title says {self.title()!r}", timeout=5)

    def resume(self):
        self.key("Pause")
        wait_for("resume", lambda: None if not re.fullmatch(PAUSED, self.title()) else
                 "the title still says paused", timeout=5)

    def geometry(self, window=None):
        """A window's place and size on the screen: x, y, width, height."""
        out = self.tool(["xdotool", "getwindowgeometry", "--shell", window or self.window])
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def expect_geometry(self, stage, want, timeout=5.0, window=None):
        def placed():
            now = self.geometry(window)
            return None if now == want else f"window at {now}, not {want}"
        wait_for(stage, placed, timeout)

    def wait_exit(self, timeout):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"program still running {timeout} s later") from None

    def terminate(self, stage, sig=signal.SIGTERM, timeout=5):
        """Ends the run with `sig`: it must end at once, with status 0."""
        self.program.send_signal(sig)
        status = self.wait_exit(timeout)
        if status != 0:
            raise Failure(f"{stage}: exit status {status} after {sig.name}: "
                          f"{self.program.stderr.read().decode()}")

    def helper(self, width, height):
        """A window of someone else's, `width` x `height`, to hand the program."""
        h = WindowHelper(self.window_helper, self.env, width, height)
        self.helpers.append(h)
        return h

    def stop(self):
        for h in self.helpers:
            h.kill()
        for p in (self.program, self.wm, self.xvfb):
            if p and p.poll() is None:
                p.kill()
                p.wait()


def main(run, doc, names):
    """Runs `run` with the command line's paths, one for each of `names`
    (a last one named WORK_DIR is made); exits 0 pass, 1 fail, 77 skipped,
    2 for a wrong command line."""
    args = sys.argv[1:]
    if len(args) != len(names):
        print(doc)
        sys.exit(2)
    paths = [os.path.abspath(a) for a in args]
    if names[-1] == "WORK_DIR":
        os.makedirs(paths[-1], exist_ok=True)
    try:
        status = run(*paths)
    except Skip as e:
        print(f"skipped: {e}")
        status = SKIP
    except Failure as e:
        print(f"FAILED: {e}")
        status = 1
    sys.exit(status or 0)
