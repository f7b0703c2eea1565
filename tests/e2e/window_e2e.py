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

usage: window_e2e.py MOIRELIGHT POINTER_HELPER WORK_DIR
(POINTER_HELPER: x11_pointer_shown, which says whether the pointer shows.)
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
"""
import glob
import os
import re
import shutil
import subprocess

from harness import (BLACK, BLUE, EXIT_BANDS, FRAME_H, FRAME_W, OPTIONS_BANDS, RED, SCREEN_H,
                     SCREEN_W, WHITE, Failure, Picture, Session, check_bands, check_pattern,
                     check_title, main, require, text_row_band, wait_for, wait_for_files)


def white_in_row(pic, row):
    y0, y1 = text_row_band(row)
    return pic.colours(8, y0, 632, y1).get(WHITE, 0) > 0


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


def check_gif(path, what):
    """A whole GIF: the header, at least one image, and the trailer last."""
    data = open(path, "rb").read()
    if not data.startswith(b"GIF89a") or not data.endswith(b"\x3b") or b"\x2c" not in data[13:]:
        raise Failure(f"{what}: {path} is not a finished GIF ({len(data)} bytes)")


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


def check_pointer_hides(s, helper):
    """In full screen the pointer hides once still a moment, and shows again
    when it moves or the window leaves full screen."""
    def expect_pointer(stage, want, timeout):
        def shows():
            now = s.tool([helper]).strip()
            return None if now == want else f"{now}, not {want}"
        wait_for(f"pointer: {stage}", shows, timeout, interval=0.1)
        print(f"ok: pointer: {stage}")

    s.tool(["xdotool", "mousemove", "600", "500"])
    expect_pointer("shown after it moved", "shown", 1)
    expect_pointer("hidden once still in full screen", "hidden", 4)
    s.tool(["xdotool", "mousemove", "700", "600"])
    expect_pointer("shown again when it moves", "shown", 1)
    expect_pointer("hidden again", "hidden", 4)
    s.key("alt+Return")
    expect_pointer("shown when the window leaves full screen", "shown", 1)


def run(binary, pointer_helper, work_dir):
    no_display_check(binary)
    require("Xvfb", "xdotool", "import")
    shots = os.path.join(work_dir, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)

    s = Session(binary, work_dir)
    try:
        s.start_display()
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
        if len(recordings) != 1:
            raise Failure(f"Ctrl+F7 recorded into {recordings}")
        s.key("ctrl+F7")
        s.expect_title("the saved recording's name", "moirelight - saved " +
                       re.escape(os.path.basename(recordings[0])))
        check_gif(recordings[0], "Ctrl+F7")
        print("ok: Ctrl+F7 recording")
        s.key("F1")
        s.expect("options", lambda p: check_bands(p, OPTIONS_BANDS))
        s.key("Return")
        s.expect("pattern again", check_pattern)
        s.key("Escape")
        s.expect("exit screen", lambda p: check_bands(p, EXIT_BANDS))
        # Row 8 blinks, a little over twice a second; row 2 stays.
        seen = set()

        def blinks():
            pic = Picture(s.capture())
            if not white_in_row(pic, 2):
                raise Failure("exit screen row 2 lost its text")
            seen.add(white_in_row(pic, 8))
            return None if seen == {True, False} else f"row 8 only ever {seen}"
        wait_for("exit screen blinking", blinks, timeout=3, interval=0)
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
        s.start_program("--seed", "2", "--record", recording)  # a picture presented
        s.terminate("--record")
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
        s.terminate("the desktop's folders")
        print("ok: pictures and recordings in the desktop's folders")

        # The window's size asked for at start-up: a scale is kept even where
        # the largest that fits (2 on this screen) would be larger.
        size_is = lambda w, h: lambda p: None if (p.w, p.h) == (w, h) else f"window is {p.w}x{p.h}"
        s.start_program("--seed", "3", "--scale", "1")
        s.expect("--scale 1", size_is(FRAME_W, FRAME_H))
        s.terminate("--scale 1")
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
        s.expect("Alt+Enter without a window manager", placed((0, 0, SCREEN_W, SCREEN_H)))
        s.key("alt+Return")
        s.expect("Alt+Enter back without a window manager", placed(window_place))
        s.key("alt+Return")
        s.expect("Alt+Enter again without a window manager", placed((0, 0, SCREEN_W, SCREEN_H)))
        s.terminate("Alt+Enter without a window manager")
        s.start_program("--seed", "3", "--fullscreen")
        s.expect("--fullscreen without a window manager", placed((0, 0, SCREEN_W, SCREEN_H)))
        check_pointer_hides(s, pointer_helper)
        s.terminate("--fullscreen without a window manager")
        # Full screen is the window manager's to grant; Alt+Enter leaves it
        # for the window at its scale.
        if s.start_window_manager():
            s.start_program("--seed", "3", "--scale", "1", "--fullscreen")
            s.expect("--fullscreen", size_is(SCREEN_W, SCREEN_H))
            s.key("alt+Return")
            s.expect("Alt+Enter from full screen", size_is(FRAME_W, FRAME_H))
            s.terminate("--fullscreen")
        else:
            print("skipped: --fullscreen (no evilwm)")
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    main(run, __doc__, ["MOIRELIGHT", "POINTER_HELPER", "WORK_DIR"])
