#!/usr/bin/env python3
"""The program in a real window on a virtual X display, typed at with real
key events and looked at as a person would: the title's blue tiling, a
pattern's colours, a Print Screen picture and a Ctrl+F7 recording, the
options screen's bands, the exit and closing screens, and a clean end after
the second Y; then a --record run ended by SIGTERM, and the window's size
at --scale and --fullscreen, without a window manager and under evilwm
(when installed), and the pointer hiding in full screen. The title says
what goes on: a saved picture, a recording and its length; the window's
class is the menu entry's StartupWMClass.

usage: window_e2e.py MOIRELIGHT WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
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

# The VGA colours the checks look for, as a display shows them.
BLACK = (0, 0, 0)
BLUE = (0, 0, 170)
LIGHT_BLUE = (85, 85, 255)
RED = (170, 0, 0)
PALETTE = {
    BLACK, BLUE, (0, 170, 0), (0, 170, 170), RED, (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), LIGHT_BLUE, (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
}


class Failure(Exception):
    pass


class Picture:
    """A capture of the window, read through the frame's place in it."""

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
        # The frame sits centred at a whole multiple (never below one here).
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
        out = {}
        for fy in range(y0, y1, step):
            for fx in range(x0, x1, step):
                c = self.at(fx, fy)
                out[c] = out.get(c, 0) + 1
        return out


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


def name(c):
    names = {BLACK: "black", BLUE: "blue", LIGHT_BLUE: "light blue", RED: "red"}
    return names.get(c, str(c))


def check_bands(pic, expected):
    """`expected`: (first row, last row, colour) bands of a text screen."""
    for first, last, colour in expected:
        for row in range(first, last + 1):
            got = background_of_row(pic, row)
            if got != colour:
                return f"text row {row} is {name(got)}, not {name(colour)}"
    # Columns 1 and 80 are never written: black.
    for x0 in (0, 632):
        edge = pic.colours(x0, 0, x0 + 8, FRAME_H, step=2)
        if set(edge) != {BLACK}:
            return f"column {1 if x0 == 0 else 80} is not black: {sorted(edge)}"
    return None


def white_in_row(pic, row):
    y0, y1 = text_row_band(row)
    return pic.colours(8, y0, 632, y1).get((255, 255, 255), 0) > 0


def check_title(pic):
    # The left edge of the title, left of all its text, is all tiling: only
    # blue and light blue, both of them, repeating every 8 pixels across
    # and down.
    counts = pic.colours(0, 0, 12, FRAME_H)
    if set(counts) != {BLUE, LIGHT_BLUE}:
        return f"title edge has colours {sorted(counts)}"
    for fy in range(0, FRAME_H - 8):
        for fx in range(0, 4):
            if pic.at(fx, fy) != pic.at(fx + 8, fy) or pic.at(fx, fy) != pic.at(fx, fy + 8):
                return f"tiling does not repeat at ({fx}, {fy})"
    return None


def margins_black(pic):
    """None when all round the centred frame is black: the picture is centred."""
    mid_x, mid_y = pic.w // 2, pic.h // 2
    outside = [(x, mid_y) for x in (pic.x0 - 1, pic.w - pic.x0) if 0 <= x < pic.w]
    outside += [(mid_x, y) for y in (pic.y0 - 1, pic.h - pic.y0) if 0 <= y < pic.h]
    for x, y in outside:
        i = (y * pic.w + x) * 3
        if tuple(pic.data[i:i + 3]) != BLACK:
            return f"not black beside the centred frame at ({x}, {y})"
    return None


def check_pattern(pic):
    counts = pic.colours(FRAME_W // 2 - 100, FRAME_H // 2 - 100, FRAME_W // 2 + 100,
                         FRAME_H // 2 + 100, step=2)
    strange = set(counts) - PALETTE
    if strange:
        return f"colours outside the VGA palette: {sorted(strange)[:5]}"
    lit = set(counts) - {BLACK}
    if len(lit) < 3:
        return f"only {len(lit)} colours about the centre"
    return None


def wait_for_files(pattern, timeout=5.0, count=1):
    deadline = time.monotonic() + timeout
    while len(glob.glob(pattern)) < count and time.monotonic() < deadline:
        time.sleep(0.1)
    return sorted(glob.glob(pattern))


def check_gif(path, what):
    """A whole GIF: the header, at least one image, and the trailer last."""
    data = open(path, "rb").read()
    if not data.startswith(b"GIF89a") or not data.endswith(b"\x3b") or b"\x2c" not in data[13:]:
        raise Failure(f"{what}: {path} is not a finished GIF ({len(data)} bytes)")


class Session:
    def __init__(self, binary, work_dir):
        self.binary, self.work_dir = binary, work_dir
        self.xvfb = self.program = self.wm = None
        self.env = None
        self.window = None

    def start_display(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            # -noreset: the server would otherwise reset whenever its last client
            # leaves, refusing the next program that connects in that moment.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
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
            return False
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.env["DISPLAY"] = ":" + number.decode().strip()
        return True

    def start_window_manager(self):
        if not shutil.which("evilwm"):
            return False
        self.wm = subprocess.Popen(["evilwm"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        return self.wm.poll() is None

    def start_program(self, *args, env=None):
        self.program = subprocess.Popen([self.binary, *args], env={**self.env, **(env or {})},
                                        cwd=self.work_dir,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.find_window():
                # SDL may open the window anew as its renderer starts: the
                # one that stays is the one to type at.
                time.sleep(0.5)
                if self.find_window():
                    self.tool(["xdotool", "windowfocus", "--sync", self.window])
                    return
            if self.program.poll() is not None:
                raise Failure(f"program ended at once: {self.program.stderr.read().decode()}")
            time.sleep(0.1)
        raise Failure("no window appeared")

    def find_window(self):
        found = self.tool(["xdotool", "search", "--onlyvisible", "--name", "^moirelight( - .*)?$"],
                          check=False).split()
        self.window = found[-1] if found else None
        return self.window

    def tool(self, argv, check=True):
        r = subprocess.run(argv, env=self.env, capture_output=True, timeout=10)
        if check and r.returncode != 0:
            raise Failure(f"{argv[0]} failed: {r.stderr.decode().strip()}")
        return r.stdout.decode()

    def key(self, *names):
        self.tool(["xdotool", "key", "--delay", "30", *names])

    def capture(self):
        r = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env,
                           capture_output=True, timeout=10)
        if r.returncode != 0:
            raise Failure(f"import failed: {r.stderr.decode().strip()}")
        return r.stdout

    def expect(self, stage, check, timeout=5.0):
        """Captures until `check` passes; a failure keeps the last capture."""
        deadline = time.monotonic() + timeout
        while True:
            ppm = self.capture()
            problem = check(Picture(ppm))
            if problem is None:
                print(f"ok: {stage}")
                return
            if time.monotonic() > deadline:
                path = os.path.join(self.work_dir, f"failed-{stage.replace(' ', '-')}.ppm")
                with open(path, "wb") as f:
                    f.write(ppm)
                raise Failure(f"{stage}: {problem} (capture in {path})")
            time.sleep(0.1)

    def expect_title(self, stage, title, timeout=3.0):
        """Waits for the title to match the regular expression `title`."""
        deadline = time.monotonic() + timeout
        while True:
            now = self.tool(["xdotool", "getwindowname", self.window]).strip()
            if re.fullmatch(title, now):
                print(f"ok: title: {stage}")
                return
            if time.monotonic() > deadline:
                raise Failure(f"title: {stage}: {now!r}, not {title!r}")
            time.sleep(0.05)

    def geometry(self):
        """The window's place and size on the screen: x, y, width, height."""
        out = self.tool(["xdotool", "getwindowgeometry", "--shell", self.window])
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def wait_exit(self, timeout):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"program still running {timeout} s later")

    def stop(self):
        for p in (self.program, self.wm, self.xvfb):
            if p and p.poll() is None:
                p.kill()
                p.wait()


def no_display_check(binary):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    r = subprocess.run([binary], env=env, capture_output=True, timeout=10)
    lines = r.stderr.decode().strip().splitlines()
    if r.returncode != 1 or len(lines) != 1 or "--headless" not in lines[0]:
        raise Failure(f"without a display: status {r.returncode}, stderr {lines}")
    print("ok: no display: one line, status 1")


def check_window_class(s, binary):
    """The window's class is what the menu entry built beside the program
    names as StartupWMClass, so docks match the two."""
    entries = glob.glob(os.path.join(os.path.dirname(binary), "packaging", "*.desktop"))
    if not entries:
        print("skipped: window class (no menu entry built beside the program)")
        return
    with open(entries[0]) as f:
        named = [line.split("=", 1)[1].strip() for line in f if line.startswith("StartupWMClass=")]
    if not named:
        raise Failure(f"{entries[0]} has no StartupWMClass")
    found = s.tool(["xdotool", "search", "--class", "^" + re.escape(named[0]) + "$"],
                   check=False).split()
    if s.window not in found:
        raise Failure(f"the window's class is not {named[0]!r}, the menu entry's StartupWMClass")
    print(f"ok: window class {named[0]}, as the menu entry says")


def check_pointer_hides(s, binary):
    """In full screen the pointer hides once still a moment, and shows again
    when it moves or the window leaves full screen."""
    helper = os.path.join(os.path.dirname(binary), "tests", "e2e", "x11_pointer_shown")
    if not os.access(helper, os.X_OK):
        print("skipped: the pointer in full screen (no x11_pointer_shown beside the program)")
        return

    def expect_pointer(stage, want, timeout):
        deadline = time.monotonic() + timeout
        while (now := s.tool([helper]).strip()) != want:
            if time.monotonic() > deadline:
                raise Failure(f"pointer: {stage}: {now}, not {want}")
            time.sleep(0.1)
        print(f"ok: pointer: {stage}")

    s.tool(["xdotool", "mousemove", "600", "500"])
    expect_pointer("shown after it moved", "shown", 1)
    expect_pointer("hidden once still in full screen", "hidden", 4)
    s.tool(["xdotool", "mousemove", "700", "600"])
    expect_pointer("shown again when it moves", "shown", 1)
    expect_pointer("hidden again", "hidden", 4)
    s.key("alt+Return")
    expect_pointer("shown when the window leaves full screen", "shown", 1)


def run(binary, work_dir):
    no_display_check(binary)
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"skipped: {tool} not installed")
            return SKIP
    shots = os.path.join(work_dir, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)

    s = Session(binary, work_dir)
    try:
        if not s.start_display():
            print("skipped: Xvfb did not start")
            return SKIP
        s.start_program("--seed", "1", "--shots", shots)
        s.expect("title", check_title)
        check_window_class(s, binary)
        s.key("Return")
        s.key("h")
        s.expect("pattern", check_pattern)
        s.key("Print")
        pictures = wait_for_files(os.path.join(shots, "moirelight-*.png"))
        if len(pictures) != 1 or not open(pictures[0], "rb").read(8).startswith(b"\x89PNG"):
            raise Failure(f"Print Screen wrote {pictures}")
        print("ok: Print Screen picture")
        s.expect_title("the saved picture's name", "moirelight - saved " +
                       re.escape(os.path.basename(pictures[0])))
        # The key desktops leave alone.
        s.key("ctrl+F5")
        pictures = wait_for_files(os.path.join(shots, "moirelight-*.png"), count=2)
        if len(pictures) != 2:
            raise Failure(f"Ctrl+F5 after Print Screen left {pictures}")
        print("ok: Ctrl+F5 picture")
        # Ctrl+F7 twice: a recording into the same folder, finished at once.
        s.key("ctrl+F7")
        recordings = wait_for_files(os.path.join(shots, "moirelight-*.gif"))
        # Ctrl+F5's picture may still be named beside it.
        s.expect_title("a recording and its length", r"moirelight - recording 0:0\d( - saved .*)?")
        time.sleep(0.5)
        s.key("ctrl+F7")
        time.sleep(0.3)
        if len(recordings) != 1:
            raise Failure(f"Ctrl+F7 recorded into {recordings}")
        check_gif(recordings[0], "Ctrl+F7")
        print("ok: Ctrl+F7 recording")
        s.key("F1")
        s.expect("options", lambda p: check_bands(p, [(1, 14, BLUE), (15, 22, RED), (23, 25, BLUE)]))
        s.key("Return")
        s.expect("pattern again", check_pattern)
        s.key("Escape")
        s.expect("exit screen", lambda p: check_bands(p, [(1, 24, RED), (25, 25, BLUE)]))
        # Row 8 blinks, a little over twice a second; row 2 stays.
        seen = set()
        deadline = time.monotonic() + 2
        while len(seen) < 2 and time.monotonic() < deadline:
            pic = Picture(s.capture())
            if not white_in_row(pic, 2):
                raise Failure("exit screen row 2 lost its text")
            seen.add(white_in_row(pic, 8))
        if seen != {True, False}:
            raise Failure(f"exit screen row 8 does not blink: text shown {seen}")
        print("ok: exit screen row 8 blinks")
        s.key("y")
        s.expect("closing screen",
                 lambda p: check_bands(p, [(1, 2, BLUE), (3, 24, RED), (25, 25, BLUE)]))
        s.key("y")
        status = s.wait_exit(5)
        err = s.program.stderr.read().decode()
        if status != 0:
            raise Failure(f"exit status {status} after the second Y: {err}")
        if "screenshot written to " + pictures[0] not in err:
            raise Failure(f"Print Screen did not say where: {err!r}")
        for said in ("recording started: ", "recording stopped: "):
            if said + recordings[0] not in err:
                raise Failure(f"Ctrl+F7 did not say {said!r} and where: {err!r}")
        print("ok: exit status 0 after the second Y")

        # Ended from outside: SIGTERM is a clean end too, and finishes the
        # recording the command line asked for.
        recording = os.path.join(work_dir, "sigterm.gif")
        if os.path.exists(recording):
            os.remove(recording)
        s.start_program("--seed", "2", "--record", recording)
        time.sleep(0.5)
        s.program.send_signal(signal.SIGTERM)
        status = s.wait_exit(5)
        if status != 0:
            raise Failure(f"exit status {status} after SIGTERM")
        check_gif(recording, "--record")
        print("ok: SIGTERM ends with status 0, --record file finished")

        # Without --shots, pictures and recordings go to a moirelight folder
        # in the desktop's pictures and videos folders, made at the first.
        home = os.path.join(work_dir, "home")
        shutil.rmtree(home, ignore_errors=True)
        for folder in ("Bilder", "Filme"):
            os.makedirs(os.path.join(home, folder))
        os.makedirs(os.path.join(home, ".config"))
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_PICTURES_DIR="$HOME/Bilder"\n')
        s.start_program("--seed", "1", env={"HOME": home, "XDG_CONFIG_HOME": "",
                                            "XDG_VIDEOS_DIR": os.path.join(home, "Filme")})
        s.key("Print")
        s.key("ctrl+F7")
        s.key("ctrl+F7")
        for folder, pattern in (("Bilder", "*.png"), ("Filme", "*.gif")):
            if not wait_for_files(os.path.join(home, folder, "moirelight", pattern)):
                raise Failure(f"no {pattern} in ~/{folder}/moirelight: {os.listdir(home)}")
        s.program.send_signal(signal.SIGTERM)
        s.wait_exit(5)
        print("ok: pictures and recordings in the desktop's folders")

        # The window's size asked for at start-up: a scale is kept even where
        # the largest that fits (2 on this screen) would be larger.
        size_is = lambda w, h: lambda p: None if (p.w, p.h) == (w, h) else f"window is {p.w}x{p.h}"
        s.start_program("--seed", "3", "--scale", "1")
        s.expect("--scale 1", size_is(FRAME_W, FRAME_H))
        s.program.send_signal(signal.SIGTERM)
        s.wait_exit(5)
        # Without a window manager (a kiosk, xinit) nobody grants full
        # screen: the window covers the screen itself, the picture centred,
        # and Alt+Enter puts it back where it was, and again full screen.
        def placed(want):
            def check(pic):
                at = s.geometry()
                if at != want:
                    return f"window at {at}, not {want}"
                return check_title(pic) or margins_black(pic)
            return check
        s.start_program("--seed", "3", "--scale", "1")
        window_place = s.geometry()
        s.key("alt+Return")
        s.expect("Alt+Enter without a window manager", placed((0, 0, 1280, 1024)))
        s.key("alt+Return")
        s.expect("Alt+Enter back without a window manager", placed(window_place))
        s.key("alt+Return")
        s.expect("Alt+Enter again without a window manager", placed((0, 0, 1280, 1024)))
        s.program.send_signal(signal.SIGTERM)
        s.wait_exit(5)
        s.start_program("--seed", "3", "--fullscreen")
        s.expect("--fullscreen without a window manager", placed((0, 0, 1280, 1024)))
        check_pointer_hides(s, binary)
        s.program.send_signal(signal.SIGTERM)
        s.wait_exit(5)
        # Full screen is the window manager's to grant; Alt+Enter leaves it
        # for the window at its scale.
        if s.start_window_manager():
            s.start_program("--seed", "3", "--scale", "1", "--fullscreen")
            s.expect("--fullscreen", size_is(1280, 1024))
            s.key("alt+Return")
            s.expect("Alt+Enter from full screen", size_is(FRAME_W, FRAME_H))
            s.program.send_signal(signal.SIGTERM)
            s.wait_exit(5)
        else:
            print("skipped: --fullscreen (no evilwm)")
    finally:
        s.stop()
    return 0


def main(run_checks=None, doc=__doc__):
    """MOIRELIGHT WORK_DIR from the command line; `run_checks` (default: this
    file's) with them."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    work_dir = os.path.abspath(sys.argv[2])
    os.makedirs(work_dir, exist_ok=True)
    try:
        return (run_checks or run)(os.path.abspath(sys.argv[1]), work_dir)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
