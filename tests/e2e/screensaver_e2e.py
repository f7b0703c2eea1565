#!/usr/bin/env python3
"""The program as a screensaver on a virtual X display: drawing into a
window it is handed (as a daemon hands one over, by --window-id or by
XSCREENSAVER_WINDOW) and on the root window, following that window's size,
ending at SIGTERM or when the window goes; and stand-alone, filling the
screen until a key, a click or a real mouse movement. First of all, the
settings file's options must be ones the program takes.

usage: screensaver_e2e.py MOIRELIGHT WINDOW_HELPER SETTINGS_XML WORK_DIR
Exit status 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).
"""
import os
import signal
import subprocess
import xml.etree.ElementTree as ElementTree

from harness import (BLACK, FRAME_H, FRAME_W, PALETTE, SCREEN_H, SCREEN_W, Failure, Picture,
                     Session, main, png_picture, require)


def frame_rect(width, height):
    """Where the frame belongs in a window: the largest whole multiple,
    centred; in a window smaller than one frame, the largest 4:3 fit."""
    scale = min(width // FRAME_W, height // FRAME_H)
    if scale:
        fw, fh = FRAME_W * scale, FRAME_H * scale
    else:
        fw = min(width, height * FRAME_W // FRAME_H)
        fh = min(height, fw * FRAME_H // FRAME_W)
    return (width - fw) // 2, (height - fh) // 2, fw, fh


def check_drawn(pic, width, height):
    """The pattern in the frame's place, in VGA colours; black all round."""
    if (pic.w, pic.h) != (width, height):
        return f"capture is {pic.w}x{pic.h}, not {width}x{height}"
    x0, y0, fw, fh = frame_rect(width, height)
    lines = pic.rows()
    for y, line in enumerate(lines):
        inside = y0 <= y < y0 + fh
        outside = [line] if not inside else [line[:x0 * 3], line[(x0 + fw) * 3:]]
        if any(part.count(0) != len(part) for part in outside):
            return f"not black outside the frame's place {fw}x{fh}+{x0}+{y0} in row {y}"
    colours = set()
    for line in lines[y0:y0 + fh:2]:
        colours.update(line[i:i + 3] for i in range(x0 * 3, (x0 + fw) * 3, 6))
    colours = {tuple(c) for c in colours}
    strange = colours - PALETTE
    if strange:
        return f"colours outside the VGA palette: {sorted(strange)[:5]}"
    if len(colours - {BLACK}) < 3:
        return f"only {len(colours - {BLACK})} colours in the frame's place"
    scale = fw // FRAME_W
    for fy in range(0, FRAME_H if scale > 1 else 0, 7):
        for fx in range(0, FRAME_W, 5):
            block = {lines[y0 + fy * scale + dy][(x0 + fx * scale + dx) * 3:][:3]
                     for dy in range(scale) for dx in range(scale)}
            if len(block) != 1:
                return f"frame pixel ({fx}, {fy}) is not one {scale}x{scale} block"
    return None


def launch(s, *args, daemon_window=None):
    """The program drawing into a window it does not own."""
    return s.launch(*args, env={"XSCREENSAVER_WINDOW": daemon_window} if daemon_window else None)


def terminate(s, stage):
    s.terminate(stage)
    print(f"ok: {stage}: SIGTERM ends it with status 0")


def settings_check(binary, settings):
    """Every option the settings file can write, at its bounds and default,
    is one the program takes."""
    root = ElementTree.parse(settings).getroot()
    if root.tag != "screensaver" or root.get("name") != "moirelight":
        raise Failure(f"settings file is for {root.tag} {root.get('name')}")
    commands = [c.get("arg") for c in root.iter("command")]
    if commands != ["--root"]:
        raise Failure(f"settings file runs the program with {commands}")
    numbers = list(root.iter("number"))
    if {n.get("arg").split()[0] for n in numbers} != {"--fps", "--seed"}:
        raise Failure(f"settings file has options {[n.get('arg') for n in numbers]}")
    for n in numbers:
        for bound in ("low", "default", "high"):
            arg = n.get("arg").replace("%", n.get(bound)).split()
            r = subprocess.run([binary, "--headless", "--ticks", "1", *arg], capture_output=True,
                               timeout=10)
            if r.returncode != 0:
                raise Failure(f"settings file's {' '.join(arg)}: status {r.returncode}, "
                              f"{r.stderr.decode().strip()}")
    sets = [o.get("arg-set") for o in root.iter("option") if o.get("arg-set")]
    if sets != ["--scaling integer", "--scaling sharp"]:
        raise Failure(f"settings file's choices set {sets}")
    print("ok: the settings file's options at their bounds and defaults")


def exact_frame(s, work_dir):
    """A run that ends by itself leaves exactly the frame a headless run
    draws, Enter first, in the middle of the window."""
    reference = os.path.join(work_dir, "reference.png")
    subprocess.run([s.binary, "--headless", "--seed", "7", "--keys", "Enter", "--ticks", "90",
                    "--screenshot", reference], check=True, timeout=20)
    ref = png_picture(reference)
    h = s.helper(1000, 800)
    launch(s, "--window-id", h.id, "--seed", "7", "--ticks", "90", "--fps", "180",
           "--scaling", "integer")
    status = s.wait_exit(10)
    if status != 0:
        raise Failure(f"--ticks run: exit status {status}: {s.program.stderr.read().decode()}")
    pic = Picture(s.capture(h.id))
    x0, y0, fw, fh = frame_rect(*h.size)
    got = pic.rows()
    for y, want in enumerate(ref.rows()):
        if got[y0 + y][x0 * 3:(x0 + fw) * 3] != want:
            path = os.path.join(work_dir, "failed-exact-frame.ppm")
            pic.save(path)
            raise Failure(f"frame row {y} differs from the headless run's (capture in {path})")
    print("ok: --window-id: the headless run's frame, centred, title never shown")
    h.close()


def sharp_frame(s, work_dir):
    """Where whole multiples would leave much of the window empty, the run
    fills the largest 4:3 picture, centred on black: every frame pixel
    whose neighbours all have its colour shows that colour exactly at the
    picture pixel over its centre."""
    reference = os.path.join(work_dir, "sharp-reference.png")
    subprocess.run([s.binary, "--headless", "--seed", "7", "--keys", "Enter", "--ticks", "90",
                    "--screenshot", reference], check=True, timeout=20)
    ref = png_picture(reference)
    h = s.helper(1000, 800)  # whole multiples: 640x480; the sharp fill: 1000x750
    launch(s, "--window-id", h.id, "--seed", "7", "--ticks", "90", "--fps", "180")
    status = s.wait_exit(10)
    if status != 0:
        raise Failure(f"sharp run: exit status {status}: {s.program.stderr.read().decode()}")
    pic = Picture(s.capture(h.id))
    x0, y0, fw, fh = 0, 25, 1000, 750
    got, want = pic.rows(), ref.rows()
    black = b"\0\0\0" * pic.w
    if any(got[y] != black for y in (*range(y0), *range(y0 + fh, pic.h))):
        raise Failure("sharp fill: not black above and below the picture")
    colour = lambda line, x: line[x * 3:x * 3 + 3]
    checked = wrong = 0
    for fy in range(1, FRAME_H - 1, 3):
        for fx in range(1, FRAME_W - 1, 3):
            c = colour(want[fy], fx)
            if any(colour(want[fy + dy], fx + dx) != c for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                continue
            checked += 1
            y = y0 + (2 * fy + 1) * fh // (2 * FRAME_H)
            x = x0 + (2 * fx + 1) * fw // (2 * FRAME_W)
            wrong += colour(got[y], x) != c
    if wrong or checked < 1000:
        raise Failure(f"sharp fill: {wrong} of {checked} plain frame pixels shown wrong")
    print(f"ok: the sharp fill by default where whole multiples fall short ({checked} pixels)")
    h.close()


def follows_size(s):
    h = s.helper(600, 400)
    launch(s, "-window-id", str(int(h.id, 16)), "--seed", "8")
    s.expect("smaller than a frame: the largest fit", lambda p: check_drawn(p, 600, 400),
             window=h.id)
    for size, what in (((SCREEN_W, 1000), "twice the frame"), ((700, 500), "one frame"),
                       ((300, 300), "a square, smaller")):
        h.resize(*size)
        s.expect(f"resized to {what}", lambda p: check_drawn(p, *size), window=h.id)
    terminate(s, "-window-id")
    h.close()


def daemon_window(s):
    h = s.helper(FRAME_W, FRAME_H)
    launch(s, "--seed", "9", daemon_window=h.id)
    s.expect("XSCREENSAVER_WINDOW in hex", lambda p: check_drawn(p, FRAME_W, FRAME_H),
             window=h.id)
    terminate(s, "XSCREENSAVER_WINDOW")
    h.close()
    # With -root, a daemon's window is the root that hacks draw on; when
    # the daemon destroys it, the run is over. A fresh window, so the check
    # below sees this run's drawing and not the last one's.
    h = s.helper(FRAME_W, FRAME_H)
    launch(s, "-root", "--seed", "10", daemon_window=str(int(h.id, 16)))
    s.expect("-root with XSCREENSAVER_WINDOW in decimal",
             lambda p: check_drawn(p, FRAME_W, FRAME_H), window=h.id)
    h.command("destroy")
    status = s.wait_exit(5)
    if status != 0:
        raise Failure(f"window destroyed: exit status {status}: "
                      f"{s.program.stderr.read().decode()}")
    print("ok: the window destroyed ends the run with status 0")
    launch(s, "--window-id", h.id)
    status, err = s.wait_exit(5), s.program.stderr.read().decode().strip().splitlines()
    if status != 1 or len(err) != 1 or f"no window {h.id}" not in err[0]:
        raise Failure(f"a window that is gone: status {status}, {err}")
    print("ok: a window that is gone: one line naming it, status 1")
    h.close()


def root_window(s):
    launch(s, "--root", "--seed", "11")
    s.expect("--root on the root window", lambda p: check_drawn(p, SCREEN_W, SCREEN_H),
             window="root")
    terminate(s, "--root")


def standalone(s):
    s.tool(["xdotool", "mousemove", str(SCREEN_W // 2), str(SCREEN_H // 2)])
    s.start_program("--screensaver", "--seed", "12", name="moirelight")
    geometry = s.tool(["xdotool", "getwindowgeometry", "--shell", s.window])
    fields = dict(line.split("=") for line in geometry.split())
    if (fields["X"], fields["Y"], fields["WIDTH"], fields["HEIGHT"]) != (
            "0", "0", str(SCREEN_W), str(SCREEN_H)):
        raise Failure(f"--screensaver window is not the whole screen: {geometry.split()}")
    s.expect("--screensaver fills the screen", lambda p: check_drawn(p, SCREEN_W, SCREEN_H))
    # Xvfb renders nothing directly: GL would be a software rasteriser,
    # loaded for the whole run only to be turned down.
    with open(f"/proc/{s.program.pid}/maps") as maps:
        gl = sorted({line.split()[-1] for line in maps if "/libGL" in line})
    if gl:
        raise Failure(f"--screensaver loaded GL on a server without direct rendering: {gl}")
    print("ok: --screensaver on a server without direct rendering loads no GL")
    # The run goes on: two pictures after the jitter, each presented after
    # the events before it were taken.
    before = s.capture()
    s.tool(["xdotool", "mousemove_relative", "--", "2", "-2"])
    s.expect_changed("--screensaver after a jitter", before, times=2)
    if s.program.poll() is not None:
        raise Failure("--screensaver ended at a two-pixel mouse movement")
    s.key("space")
    if s.wait_exit(5) != 0:
        raise Failure(f"--screensaver: status {s.program.returncode} after a key")
    print("ok: --screensaver: a jitter of the mouse goes by, a key ends it with status 0")
    centre = [str(SCREEN_W // 2), str(SCREEN_H // 2)]
    for what, action in (("mouse movement", ["mousemove_relative", "40", "0"]),
                         ("jump of the mouse", ["mousemove", str(SCREEN_W // 2 + 300),
                                                str(SCREEN_H // 2)]),
                         ("click", ["click", "1"])):
        s.tool(["xdotool", "mousemove", *centre])
        s.start_program("--screensaver", "--seed", "13", name="moirelight")
        s.tool(["xdotool", *action])
        if s.wait_exit(5) != 0:
            raise Failure(f"--screensaver: status {s.program.returncode} after a {what}")
        print(f"ok: --screensaver: a {what} ends it with status 0")
    s.start_program("--screensaver", "--seed", "14", name="moirelight")
    terminate(s, "--screensaver")
    # Ended by a signal as the other modes are: cleanly, its outputs whole,
    # whichever signal it is.
    for sig in (signal.SIGTERM, signal.SIGINT):
        shot = os.path.join(s.work_dir, "saver-end.png")
        if os.path.exists(shot):
            os.remove(shot)
        s.start_program("--screensaver", "--seed", "15", "--screenshot", shot, name="moirelight")
        s.program.send_signal(sig)
        if s.wait_exit(5) != 0 or not os.path.exists(shot):
            raise Failure(f"--screensaver --screenshot: status {s.program.returncode} after "
                          f"{sig.name}, picture {'written' if os.path.exists(shot) else 'absent'}")
        print(f"ok: --screensaver: {sig.name} ends it with status 0 and writes --screenshot")


def run(binary, helper, settings, work_dir):
    settings_check(binary, settings)
    require("Xvfb", "xdotool", "import", "convert")
    s = Session(binary, work_dir, window_helper=helper)
    try:
        s.start_display()
        exact_frame(s, work_dir)
        sharp_frame(s, work_dir)
        follows_size(s)
        daemon_window(s)
        root_window(s)
        standalone(s)
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    main(run, __doc__, ["MOIRELIGHT", "WINDOW_HELPER", "SETTINGS_XML", "WORK_DIR"])
