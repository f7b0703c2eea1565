#!/usr/bin/env python3
"""The Windows program under Wine, beside the native program in the same run:
scripted --headless runs must write the same PNG, trace and recordings byte
for byte and end with the same status; bad input the same one-line
messages and statuses; names beyond ASCII, Windows' devices and the names
it refuses; README.txt's command lines in cmd.exe; errors in a message box
without a console; then on a virtual X display the window (its size, the
title, a key starting a pattern, the paused picture against a headless run
of the session it saves, Ctrl+F5 and Ctrl+F7 into Pictures and Videos,
Alt+Enter there and back), the screensaver's /s (the whole screen, ended by
a key while another window has the focus), /p in a stand-in preview window
(drawn in, ended when that window goes), /c (its dialog, and the settings
it stores), and the arguments Windows passes when they are wrong.

One Wine prefix for the whole run, in a temporary folder.

usage: windows_e2e.py MOIRELIGHT_EXE NATIVE_MOIRELIGHT
Exit status 0 pass, 1 fail, 77 skipped (no wine, Xvfb, xdotool or ImageMagick).
"""
import os
import shlex
import shutil
import subprocess
import tempfile
import time

from harness import (SCREEN_H, SCREEN_W, Failure, Session, check_pattern, check_title,
                     frame_rgb, main, require, wait_for, wrong_rows)

# Scripted runs across the title, auto design, patterns and text screens,
# and one that ends with the program's own exit.
HEADLESS_RUNS = [
    ["--seed", "3", "--ticks", "200"],
    ["--seed", "7", "--keys", "Enter", "--ticks", "600"],
    ["--seed", "9", "--keys", "A", "--ticks", "3000"],
    ["--seed", "11", "--keys", "Enter @300 H @900 F1", "--ticks", "1200"],
    ["--seed", "5", "--keys", "Enter @100 Esc", "--ticks", "400"],
    ["--seed", "2", "--keys", "Enter @50 Esc @60 Y @70 Y"],
]

# Bad input, from the native table: each must give the native program's
# message and status. DIR is the work folder.
BAD_INPUT = [
    ["--seed"], ["--seed", "12abc"], ["--seed", "70000"], ["--seed", "99999999999999999999999"],
    ["--ticks", "0"], ["--ticks", "-1"], ["--ticks", "4294967296"],
    ["--fps", "nan"], ["--fps", "-0.5"], ["--fps", "1e309"],
    ["--screenshot", ""], ["--trace"], ["--shots", "DIR/no-such-folder"],
    ["--scale", "2"], ["--fullscreen"], ["--frobnicate=1"], ["--Seed", "3"],
    ["--seed", "1", "--seed", "2"],
    ["--keys", "F13"], ["--keys", "Enterx"], ["--keys", "@-1"], ["--keys", "@1.5"],
    ["--keys", "@4294967296"], ["--keys", "a @10 b @9 c"],
    ["--play", "DIR/no-such-session"],
    ["--screenshot", "DIR/no-such-folder/s.png"], ["--trace", "DIR/no-such-folder/t.txt"],
    ["--screenshot", "DIR"],
]

# What Windows passes a screensaver, wrongly: status 2 and a line naming it.
BAD_SCR_ARGS = [
    (["/p"], "/p"), (["/p", "abc"], "abc"), (["/p:"], "/p"), (["/p", "12345"], "12345"),
    (["/p", "1", "2"], "2"), (["/s", "x"], "/s"), (["/x"], "/x"), (["/sx"], "/sx"),
]


# Names from profiles and folders beyond ASCII, in a folder that is one.
UNICODE_NAMES = ["café.png", "картинка.png", "图片.png", "🌀.png"]
UNICODE_FOLDER = "Bilder ü"


class Wine:
    def __init__(self, exe, work_dir):
        self.exe = exe
        self.scr = os.path.join(os.path.dirname(exe), "moirelight.scr")
        self.helper = os.path.join(os.path.dirname(exe), "preview_parent.exe")
        self.work_dir = work_dir
        self.waiting = None
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=os.path.join(work_dir, "prefix"), WINEDEBUG="-all",
                        # No Mono or Gecko installer when the prefix is made.
                        WINEDLLOVERRIDES="mscoree,mshtml=",
                        # The prefix links the profile's Pictures and Videos
                        # to the home folder: one of the test's own.
                        HOME=os.path.join(work_dir, "home"))
        os.mkdir(self.env["HOME"])
        for name in ("DISPLAY", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR", "XDG_VIDEOS_DIR"):
            self.env.pop(name, None)

    def known_folder(self, name):
        """The profile's Pictures or Videos folder, as a folder here."""
        users = os.path.join(self.env["WINEPREFIX"], "drive_c", "users")
        for user in os.listdir(users):
            if user != "Public" and os.path.isdir(os.path.join(users, user, name)):
                return os.path.realpath(os.path.join(users, user, name))
        raise Failure(f"the prefix has no {name} folder")

    def run(self, program, args, timeout=60):
        return subprocess.run(["wine", program, *args], env=self.env, cwd=self.work_dir,
                              capture_output=True, timeout=timeout)

    def keep_alive(self):
        self.waiting = subprocess.Popen(["wine", "cmd", "/k", "echo ready"], env=self.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        # A program started while it is still starting can wait half a minute.
        self.waiting.stdout.readline()

    def stop(self):
        if self.waiting:
            self.waiting.stdin.close()
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=30)
        if self.waiting:
            self.waiting.wait(timeout=30)


def native(binary, args, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XSCREENSAVER_WINDOW")}
    return subprocess.run([binary, *args], env=env, cwd=cwd, capture_output=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_headless(wine, binary, work):
    for n, args in enumerate(HEADLESS_RUNS):
        outs = {}
        for side in ("native", "wine"):
            png, trace = os.path.join(work, f"{side}.png"), os.path.join(work, f"{side}.trace")
            full = ["--headless", *args, "--screenshot", png, "--trace", trace]
            r = native(binary, full, work) if side == "native" else wine.run(wine.exe, full)
            outs[side] = (r.returncode, r.stderr, read(png), read(trace))
        (ns, ne, npng, ntrace), (ws, we, wpng, wtrace) = outs["native"], outs["wine"]
        if (ns, ne) != (ws, we):
            raise Failure(f"headless {args}: native {ns} {ne!r}, Windows {ws} {we!r}")
        if npng != wpng:
            raise Failure(f"headless {args}: the screenshots differ")
        if ntrace != wtrace:
            raise Failure(f"headless {args}: the traces differ")
        print(f"ok: headless run {n + 1}: same PNG, same trace ({len(wtrace)} bytes), status {ws}")
    # The trace on standard output, unchanged by the console's text mode.
    args = ["--headless", "--seed", "4", "--keys", "Enter", "--ticks", "30", "--trace", "-"]
    n, w = native(binary, args, work), wine.run(wine.exe, args)
    if n.stdout != w.stdout or not w.stdout:
        raise Failure(f"--trace -: the standard output differs ({len(n.stdout)} and "
                      f"{len(w.stdout)} bytes)")
    print("ok: --trace - on standard output, byte for byte")


def check_bad_input(wine, binary, work):
    for args in BAD_INPUT:
        full = ["--headless"] + [a.replace("DIR", work) for a in args]
        if "--ticks" not in args:
            full += ["--ticks", "5"]
        n, w = native(binary, full, work), wine.run(wine.exe, full)
        # Windows names the folder in the message as given, as Linux does.
        if (n.returncode, n.stderr) != (w.returncode, w.stderr) or n.returncode == 0:
            raise Failure(f"{args}: native {n.returncode} {n.stderr!r}, "
                          f"Windows {w.returncode} {w.stderr!r}")
    left = [f for f in os.listdir(work) if ".partial" in f]
    if left:
        raise Failure(f"partial files left behind: {left}")
    print(f"ok: {len(BAD_INPUT)} bad inputs: the native messages and statuses, nothing left")
    for args, named in BAD_SCR_ARGS:
        r = wine.run(wine.scr, args)
        lines = r.stderr.decode().splitlines()
        if r.returncode != 2 or len(lines) != 1 or named not in lines[0]:
            raise Failure(f"moirelight.scr {args}: status {r.returncode}, stderr {lines}")
    print(f"ok: {len(BAD_SCR_ARGS)} bad screensaver arguments: one line each, status 2")


def check_names(wine, binary, work):
    """Names beyond ASCII written and told as typed; Windows' devices and
    the names it refuses; /? for help."""
    folder = os.path.join(work, UNICODE_FOLDER)
    os.mkdir(folder)
    run = ["--headless", "--seed", "6", "--keys", "Enter", "--ticks", "120"]
    expected = os.path.join(work, "expected.png")
    native(binary, run + ["--screenshot", expected], work)
    for name in UNICODE_NAMES:
        r = wine.run(wine.exe, run + ["--screenshot", os.path.join(folder, name)])
        if r.returncode != 0:
            raise Failure(f"--screenshot {name}: status {r.returncode}: {r.stderr!r}")
    if sorted(os.listdir(folder)) != sorted(UNICODE_NAMES):
        raise Failure(f"written as {sorted(os.listdir(folder))}, not {sorted(UNICODE_NAMES)}")
    if any(read(os.path.join(folder, n)) != read(expected) for n in UNICODE_NAMES):
        raise Failure("a picture under a name beyond ASCII differs from the native one")
    print(f"ok: {', '.join(UNICODE_NAMES)} written in {UNICODE_FOLDER!r} as named, "
          "the native picture")
    missing = os.path.join(folder, "missing")
    for args in (["--screenshot", os.path.join(missing, "café.png")],
                 ["--trace", os.path.join(missing, "图片.txt")],
                 ["--play", os.path.join(folder, "nö.txt")],
                 ["--screenshot", "x.jpg"]):
        n, w = native(binary, run + args, work), wine.run(wine.exe, run + args)
        if (n.returncode, n.stderr) != (w.returncode, w.stderr) or n.returncode == 0:
            raise Failure(f"{args}: native {n.returncode} {n.stderr!r}, "
                          f"Windows {w.returncode} {w.stderr!r}")
    print("ok: messages name the files as typed, as the native ones do")
    before = set(os.listdir(work))
    r = wine.run(wine.exe, run + ["--trace", "NUL", "--screenshot", "nul"])
    if r.returncode != 0 or r.stderr or set(os.listdir(work)) != before:
        raise Failure(f"--trace NUL: status {r.returncode}, {r.stderr!r}, "
                      f"new files {set(os.listdir(work)) - before}")
    print("ok: --trace NUL and --screenshot nul write to the device")
    for name, char in (("bad<>|.png", "<"), ("a|b.png", "|"), ("why?.png", "?")):
        r = wine.run(wine.exe, run + ["--screenshot", name])
        said = f"moirelight: cannot write {name}: Windows allows no {char} in a file name"
        if r.returncode != 1 or not r.stderr.decode().startswith(said) or \
                set(os.listdir(work)) != before:
            raise Failure(f"--screenshot {name}: status {r.returncode}, {r.stderr!r}")
    print("ok: names Windows refuses are told so, before the run, and leave nothing")
    # A headless run that can never end is refused as natively, once the
    # native program refuses it (it ran on for ever before).
    try:
        n = subprocess.run([binary, "--headless"], cwd=work, capture_output=True, timeout=5)
    except subprocess.TimeoutExpired:
        print("skipped: --headless with no end: the native program does not refuse it")
    else:
        try:
            w = wine.run(wine.exe, ["--headless"], timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("--headless with no end: refused natively, runs on under Windows")
        if (w.returncode, w.stderr) != (n.returncode, n.stderr) or w.returncode != 2 or \
                b"--ticks" not in w.stderr or len(w.stderr.splitlines()) != 1:
            raise Failure(f"--headless with no end: status {w.returncode} {w.stderr!r}, "
                          f"native {n.returncode} {n.stderr!r}")
        print("ok: --headless with no end refused as natively, naming --ticks")
    n, w = wine.run(wine.exe, ["--help"]), wine.run(wine.exe, ["/?"])
    if (w.returncode, w.stdout) != (0, n.stdout) or b"--seed" not in w.stdout:
        raise Failure(f"/?: status {w.returncode}, {w.stdout[:200]!r}")
    print("ok: /? shows the help")


def check_recordings(wine, binary, work):
    """GIF and WebP recordings byte for byte the native ones; video, which
    this build lacks, neither offered nor taken."""
    run = ["--headless", "--seed", "9", "--keys", "Enter @200 H", "--ticks", "400"]
    for ext in ("gif", "webp"):
        ours, theirs = os.path.join(work, f"w.{ext}"), os.path.join(work, f"n.{ext}")
        n = native(binary, run + ["--record", theirs], work)
        w = wine.run(wine.exe, run + ["--record", ours])
        if (w.returncode, w.stderr) != (n.returncode, n.stderr) or read(ours) != read(theirs):
            raise Failure(f"--record .{ext}: status {w.returncode} {w.stderr!r}, "
                          f"{os.path.getsize(ours)} bytes against {os.path.getsize(theirs)}")
        print(f"ok: --record .{ext}: the native recording, byte for byte "
              f"({os.path.getsize(ours)} bytes)")
    help_text = wine.run(wine.exe, ["--help"]).stdout.decode()
    if any(word in help_text.lower() for word in ("mp4", "webm", "video:")):
        raise Failure("--help offers video, which this build does not record")
    for args in (["--record", "x.mp4"], ["--record", "x.webm"], ["--record-format", "mp4"]):
        r = wine.run(wine.exe, run + args)
        line = r.stderr.decode()
        if r.returncode != 2 or "gif or .webp" not in line.replace(" webp", " .webp") or \
                os.path.exists(os.path.join(work, "x.mp4")):
            raise Failure(f"{args}: status {r.returncode}, {line!r}")
    print("ok: no video offered or taken: --help, --record x.mp4, --record-format mp4")


def check_readme_examples(wine, binary, work):
    """README.txt's command lines, typed into cmd.exe, give the native
    program's files for the same words."""
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "win32",
                          "README-windows.txt")
    with open(readme, encoding="utf-8") as f:
        lines = [l.strip() for l in f if l.startswith("  moirelight.exe --headless")]
    if not lines:
        raise Failure("README.txt shows no command line to try")
    exe = "Z:" + wine.exe.replace("/", "\\")
    for line in lines:
        words = shlex.split(line)
        outputs = [words[i + 1] for i, w in enumerate(words) if w in ("--screenshot", "--record")]
        # As typed: in a batch file, since wine quotes its own arguments again.
        with open(os.path.join(work, "typed.cmd"), "w", newline="\r\n") as f:
            f.write("@" + line.replace("moirelight.exe", exe, 1) + "\n")
        r = subprocess.run(["wine", "cmd", "/c", "typed.cmd"], env=wine.env, cwd=work,
                           capture_output=True, timeout=120)
        ours = []
        for o in outputs:
            if os.path.exists(os.path.join(work, o)):
                ours.append(read(os.path.join(work, o)))
                os.remove(os.path.join(work, o))
        n = native(binary, words[1:], work)
        if r.returncode != 0 or n.returncode != 0 or len(ours) != len(outputs) or \
                ours != [read(os.path.join(work, o)) for o in outputs]:
            raise Failure(f"README.txt's {line!r} in cmd.exe: status {r.returncode} "
                          f"{r.stderr.decode().strip()!r}, not the native files")
    print(f"ok: README.txt's {len(lines)} command lines work in cmd.exe, the native files")


class WineSession(Session):
    """The window tests' session, with the program run under Wine."""

    def __init__(self, wine, work_dir):
        super().__init__(wine.exe, work_dir)
        self.wine = wine

    def start_display(self):
        super().start_display()
        self.wine.env["DISPLAY"] = self.env["DISPLAY"]
        self.env.update({k: self.wine.env[k] for k in ("WINEPREFIX", "WINEDEBUG",
                                                       "WINEDLLOVERRIDES", "HOME")})

    def start(self, program, *args, stdin=None):
        """A Windows program under Wine, on this display."""
        return subprocess.Popen(["wine", program, *args], env=self.env, cwd=self.work_dir,
                                stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def wait_window(self, name, timeout=15):
        found = []

        def shown():
            found[:] = self.windows_named(name)
            return None if found else f"no window named {name!r} appeared"
        wait_for(name, shown, timeout, interval=0.2)
        return found[-1]

    def ended(self, process, what, timeout=8):
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            raise Failure(f"{what}: still running {timeout} s later")
        if status != 0:
            raise Failure(f"{what}: status {status}: {process.stderr.read().decode()}")


def check_window(s, binary, work):
    session = os.path.join(work, "session.txt")
    s.program = s.start(s.wine.exe, "--seed", "1", "--scale", "2", "--save-keys", session)
    s.window = s.wait_window("moirelight")
    s.tool(["xdotool", "windowfocus", "--sync", s.window], check=False)
    size = s.geometry()[2:]
    if size != (1280, 960):
        raise Failure(f"--scale 2: the window is {size[0]}x{size[1]}, not 1280x960")
    print("ok: --scale 2 opens at 1280x960")
    # Its frame puts it a little beyond the screen's edge, which would clip
    # a capture.
    s.tool(["xdotool", "windowmove", "--sync", s.window, "0", "0"], check=False)
    s.expect("title", check_title, timeout=10)
    s.key("Return")
    s.key("h")
    s.expect("a pattern", check_pattern, timeout=10)
    s.pause()
    pic = s.still_picture("the paused picture")
    # Ctrl+F5 (Windows 11 keeps Print Screen) into Pictures\moirelight.
    shots = os.path.join(s.wine.known_folder("Pictures"), "moirelight")
    s.key("ctrl+F5")
    deadline = time.monotonic() + 5
    while not (os.path.isdir(shots) and os.listdir(shots)) and time.monotonic() < deadline:
        time.sleep(0.1)
    shot = [os.path.join(shots, f) for f in os.listdir(shots)] if os.path.isdir(shots) else []
    if len(shot) != 1 or not shot[0].endswith(".png"):
        raise Failure(f"Ctrl+F5: {shot} in Pictures\\moirelight")
    # Ctrl+F7 and Ctrl+F7 again: a GIF in Videos\moirelight.
    videos = os.path.join(s.wine.known_folder("Videos"), "moirelight")
    s.key("ctrl+F7")
    time.sleep(1)
    s.key("ctrl+F7")
    deadline = time.monotonic() + 5
    gifs = []
    while not gifs and time.monotonic() < deadline:
        time.sleep(0.1)
        gifs = [f for f in os.listdir(videos) if f.endswith(".gif")] if os.path.isdir(videos) else []
    if len(gifs) != 1 or read(os.path.join(videos, gifs[0]))[:6] != b"GIF89a":
        raise Failure(f"Ctrl+F7 twice: {gifs} in Videos\\moirelight")
    # Alt+Enter: the whole monitor, and back to the window's size.
    for expected in ((SCREEN_W, SCREEN_H), (1280, 960)):
        s.key("alt+Return")
        wait_for("Alt+Enter", lambda: None if s.geometry()[2:] == expected else
                 f"the window is {s.geometry()[2:]}, not {expected}", timeout=5, interval=0.1)
    print("ok: Alt+Enter fills the monitor and gives the window back")
    s.key("alt+F4")
    s.ended(s.program, "the window closed with Alt+F4")
    # The paused picture is the one a headless run of the saved session ends on.
    png = os.path.join(work, "session.png")
    r = native(binary, ["--headless", "--play", session, "--screenshot", png], work)
    if r.returncode != 0:
        raise Failure(f"--play of the saved session: {r.stderr.decode().strip()}")
    wrong = wrong_rows(pic, frame_rgb(png))
    if wrong:
        raise Failure(f"pattern: {len(wrong)} rows of the window differ from the headless "
                      f"picture, first {wrong[0]}")
    if read(shot[0]) != read(png):
        raise Failure("Ctrl+F5's picture is not the headless one")
    if [f for f in os.listdir(work) if f.endswith(".png") and f.startswith("moirelight")]:
        raise Failure("Ctrl+F5 wrote a picture into the current folder too")
    print("ok: Ctrl+F5 saved the paused picture, byte for byte, in Pictures\\moirelight; "
          "Ctrl+F7 a GIF in Videos\\moirelight")
    print(f"ok: a key started a pattern; the window shows the headless picture at "
          f"{read(session).decode().split()[-1]} ticks, scaled")


def check_message_box(s, binary, work):
    """Started without a console (from Explorer, a shortcut), an error is
    shown in a message box, as the console would have shown it."""
    reader = s.wine.helper.replace("preview_parent.exe", "message_box_reader.exe")
    exe = "Z:" + s.wine.exe.replace("/", "\\")
    folder = os.path.join(work, UNICODE_FOLDER, "missing")
    for args in (["--seed", "café"], ["--shots", r"C:\nonexistent"],
                 ["--headless", "--ticks", "5", "--screenshot", os.path.join(folder, "x.png")]):
        n = native(binary, args, work)
        r = subprocess.run(["wine", reader, exe, *args], env=s.env, cwd=work,
                           capture_output=True, timeout=60)
        said = n.stderr.decode().strip()
        if r.returncode != n.returncode or r.stdout.decode() != said:
            raise Failure(f"{args} without a console: status {r.returncode}, box "
                          f"{r.stdout.decode()!r}, {r.stderr.decode().strip()!r}; native "
                          f"{n.returncode} {said!r}")
    print("ok: without a console, errors come in a message box, as typed")


def check_saver(s):
    # Another program's window has the keyboard when the screensaver starts.
    other = s.start(s.wine.helper, stdin=subprocess.PIPE)
    other.stdout.readline()
    s.tool(["xdotool", "windowfocus", "--sync", s.wait_window("preview parent")], check=False)
    saver = s.start(s.wine.scr, "/s")
    def covering():
        for w in s.windows_named("moirelight"):
            if s.geometry(w) == (0, 0, SCREEN_W, SCREEN_H):
                s.window = w
                return None
        return "no window covers the screen"
    wait_for("/s", covering, timeout=15, interval=0.2)
    s.expect("/s covers the screen with a pattern", check_pattern, timeout=10)
    # Windows gives a screensaver no focus of its own: /s takes it. The key
    # goes to whatever window has the focus.
    s.key("space")
    s.ended(saver, "/s after a key")
    other.stdin.close()
    s.ended(other, "the window that had the keyboard")
    print("ok: /s took the keyboard from another window and ended on a key with status 0")


def check_preview(s):
    parent = s.start(s.wine.helper, stdin=subprocess.PIPE)
    handle = parent.stdout.readline().decode().strip()
    if not handle.isdigit():
        raise Failure(f"the preview stand-in gave no handle: {handle!r}")
    preview = s.start(s.wine.scr, "/p", handle)
    s.window = s.wait_window("preview parent")

    def drawn(pic):
        colours = {pic.data[i:i + 3] for i in range(0, len(pic.data), 3)}
        return None if len(colours) >= 4 else f"{len(colours)} colours in the preview"
    s.expect("/p draws in the preview window", drawn, timeout=10)
    parent.stdin.close()  # the stand-in destroys its window
    s.ended(parent, "the preview stand-in")
    s.ended(preview, "/p once its window went")
    print("ok: /p ended with status 0 once the preview window went")


def check_settings(s):
    dialog = s.start(s.wine.scr, "/c")
    window = s.wait_window("moirelight screensaver settings")
    s.tool(["xdotool", "windowfocus", "--sync", window], check=False)
    s.key("Return")  # OK: stores what the dialog shows, the defaults here
    s.ended(dialog, "/c after OK")
    r = subprocess.run(["wine", "reg", "query", r"HKCU\Software\moirelight"], env=s.env,
                       capture_output=True, timeout=30)
    text = r.stdout.decode()
    if "Speed" not in text or "0x3c" not in text or "Seed" not in text:
        raise Failure(f"/c stored {text!r}")
    print("ok: /c opened its dialog and OK stored the settings")


def run(exe, binary):
    require("wine", "wineserver", "Xvfb", "xdotool", "import", "convert")
    work = tempfile.mkdtemp(prefix="moirelight-wine-")
    wine = Wine(exe, work)
    s = WineSession(wine, work)
    try:
        s.start_display()
        # Wine's first start makes the prefix.
        start = time.monotonic()
        r = wine.run(wine.exe, ["--version"], timeout=180)
        if r.stdout != native(binary, ["--version"], work).stdout:
            raise Failure(f"--version: {r.stdout!r}")
        print(f"ok: --version as the native program's (prefix made in "
              f"{time.monotonic() - start:.1f} s)")
        # A program that waits on its input keeps one Wine server up for every
        # run that follows, rather than one started and ended with each.
        wine.keep_alive()
        check_headless(wine, binary, work)
        check_bad_input(wine, binary, work)
        check_names(wine, binary, work)
        check_recordings(wine, binary, work)
        check_readme_examples(wine, binary, work)
        check_message_box(s, binary, work)
        check_window(s, binary, work)
        check_saver(s)
        check_preview(s)
        check_settings(s)
        return 0
    except Failure as e:
        work = None
        raise Failure(f"{e} (work folder kept: {wine.work_dir})") from None
    finally:
        wine.stop()
        s.stop()
        if work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(run, __doc__, ["MOIRELIGHT_EXE", "NATIVE_MOIRELIGHT"])
