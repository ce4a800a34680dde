#!/usr/bin/env python3
"""The torvi window as a player uses it, under a virtual X display.

Starts Xvfb and torvi on it (a new device, no game server needed), and with xdotool, the real
input tool: clicks the entry screen's login row at the place the scene gives it, clicks the
login screen's name box and types into it, takes a letter back with Backspace, and presses
Escape, which goes back to the entry screen; then minimises the window and restores it (by the
window state a window manager sets, _NET_WM_STATE_HIDDEN), which sends the app to the background
and brings it back. What the screen shows is read from torvi's scene
text (--describe) after every step; at the end an X screenshot of the window is compared with
torvi's own capture of its screen (--shot), written when the window is asked to close (SIGTERM,
as a window manager's close would), and torvi must end cleanly.

Usage: window_test.py TORVI OUT_FOLDER
Exits 77 (a skip for CTest) with a clear message only when Xvfb or xdotool cannot run here.
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
DESIGN_WIDTH, DESIGN_HEIGHT = 480, 800


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def skip(message):
    print(f"SKIPPED: {message}")
    sys.exit(SKIP)


class Torvi:
    def __init__(self, program, folder, display):
        self.scene_file = os.path.join(folder, "scene.txt")
        self.shot = os.path.join(folder, "window-end.png")
        self.log_path = os.path.join(folder, "torvi.log")
        env = dict(os.environ, DISPLAY=display, LANG="es_ES.UTF-8")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [program, "--writable", os.path.join(folder, "writable"), "--describe", self.scene_file,
             "--shot", self.shot],
            env=env, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    def scene(self):
        try:
            with open(self.scene_file, encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_for(self, what, test, seconds=15):
        """Waits until test(scene text) holds; fails naming `what` with the last scene."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                fail(f"torvi ended (status {self.process.returncode}) while waiting for {what}; "
                     f"its log:\n{self.log_text()}")
            text = self.scene()
            if test(text):
                return text
            time.sleep(0.05)
        fail(f"no {what} after {seconds} s; the scene:\n{self.scene()}")

    def showing(self, screen):
        """The scene once `screen` shows and no transition runs."""
        return self.wait_for(screen, lambda text: re.search(rf"^  {screen} ", text, re.M)
                             and "TransitionFade" not in text)

    def log_text(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()


def box_of(scene, pattern):
    """The screen box (x, y, w, h) of the first visible node whose line matches `pattern`."""
    for line in scene.splitlines():
        if "hidden-branch" in line or not re.search(pattern, line):
            continue
        match = re.search(r"screen=\(([-\d.]+),([-\d.]+) ([-\d.]+)x([-\d.]+)\)", line)
        if match:
            return tuple(float(v) for v in match.groups())
    fail(f"nothing in the scene matches {pattern!r}; the scene:\n{scene}")


def window_point(box):
    """The window pixel of a box's centre (design y grows upwards, the window's downwards)."""
    x, y, w, h = box
    return round(x + w / 2), round(DESIGN_HEIGHT - (y + h / 2))


def xdotool(display, *args):
    result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                            capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        fail(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def click(display, window, box):
    x, y = window_point(box)
    xdotool(display, "mousemove", "--window", window, str(x), str(y))
    xdotool(display, "click", "1")


def set_window_state(display, window, state):
    """Sets the window state as a window manager does when it minimises or restores a window."""
    result = subprocess.run(["xprop", "-id", window, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE", state],
                            env=dict(os.environ, DISPLAY=display), capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        fail(f"xprop: {result.stderr.strip()}")


def wait_for_log(torvi, what, test, seconds=10):
    """Waits until test(torvi's log) holds; fails naming `what` with the log."""
    deadline = time.monotonic() + seconds
    while not test(torvi.log_text()):
        if time.monotonic() >= deadline:
            fail(f"no {what}; torvi's log:\n{torvi.log_text()}")
        time.sleep(0.05)


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is no PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                fail(f"{path}: a PNG kind this test does not read")
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for r in range(height):
        start = r * (stride + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[c * channels:c * channels + 3]) for c in range(width)])
        previous = line
    return rows


def write_png(path, rows):
    """Writes rows of (r, g, b) as an RGB PNG, for a person to open."""
    height, width = len(rows), len(rows[0]) if rows else 0
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(name, body):
        return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def x_screenshot(display, geometry):
    """The window's pixels from an X screenshot of the root window (xwd), as rows of (r, g, b)."""
    result = subprocess.run(["xwd", "-root", "-silent"], env=dict(os.environ, DISPLAY=display),
                            capture_output=True, timeout=30)
    if result.returncode != 0:
        fail(f"xwd: {result.stderr.decode(errors='replace').strip()}")
    data = result.stdout
    header = struct.unpack(">25I", data[:100])
    size, width, height, bpp, line = header[0], header[4], header[5], header[11], header[12]
    order, colours = header[7], header[19]
    if bpp not in (24, 32):
        fail(f"xwd gave {bpp} bits per pixel; header {header}")
    step = bpp // 8
    pixels = data[size + 12 * colours:]
    x0, y0, w, h = geometry
    rows = []
    for y in range(y0, min(y0 + h, height)):
        row = []
        for x in range(x0, min(x0 + w, width)):
            at = y * line + step * x
            value = int.from_bytes(pixels[at:at + step], "little" if order == 0 else "big")
            row.append(((value >> 16) & 255, (value >> 8) & 255, value & 255))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, out_folder = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "xwd", "xprop"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (scripts/install-deps installs it)")
    os.makedirs(out_folder, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="torvi-window-")

    # Xvfb picks a free display and writes its number to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip().isdigit():
        xvfb.kill()
        skip(f"Xvfb cannot start here: {xvfb.stderr.read().decode(errors='replace').strip()[:300]}")
    display = ":" + number.decode().strip()

    torvi = None
    try:
        torvi = Torvi(program, folder, display)
        window = xdotool(display, "search", "--sync", "--limit", "1", "--name", "^Torvi$").split()[0]
        geometry = xdotool(display, "getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in geometry.split())
        place = (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
        if place[2:] != (DESIGN_WIDTH, DESIGN_HEIGHT):
            fail(f"the window is {place[2]} x {place[3]}, not {DESIGN_WIDTH} x {DESIGN_HEIGHT}")

        # The splash, then the entry screen of a new device; its login row opens the login.
        scene = torvi.showing("PantallaEntrada")
        click(display, window, box_of(scene, r'engine::Label .*text="Acceder"'))
        scene = torvi.showing("PantallaLogin")

        # The name box takes the focus and what is typed; Backspace takes a letter back.
        click(display, window, box_of(scene, r"engine::ui::EditBox "))
        xdotool(display, "type", "--delay", "40", "anab")
        torvi.wait_for("the typed name", lambda text: 'EditBox' in text and 'text="anab"' in text)
        xdotool(display, "key", "BackSpace")
        torvi.wait_for("the name after Backspace",
                       lambda text: re.search(r'EditBox .*text="ana"', text) is not None)
        time.sleep(0.3)
        write_png(os.path.join(out_folder, "window-login.png"), x_screenshot(display, place))

        # Escape is the back key: the login goes back to the entry screen.
        xdotool(display, "key", "Escape")
        torvi.showing("PantallaEntrada")

        # Minimised, the app is in the background; restored, it comes back.
        set_window_state(display, window, "_NET_WM_STATE_HIDDEN")
        wait_for_log(torvi, "the background", lambda log: "the app goes to the background" in log)
        if "ForeGround" in torvi.log_text():
            fail("the app came back before the window was restored")
        set_window_state(display, window, "_NET_WM_STATE_FOCUSED")
        wait_for_log(torvi, "the foreground", lambda log: "ForeGround" in log)
        time.sleep(0.3)  # a frame or two to draw it

        shown = x_screenshot(display, place)
        write_png(os.path.join(out_folder, "window-entry.png"), shown)
        torvi.process.send_signal(signal.SIGTERM)
        try:
            status = torvi.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("torvi did not end when its window was closed")
        if status != 0:
            fail(f"torvi ended with {status}; its log:\n{torvi.log_text()}")
        log = torvi.log_text()
        if "Torvi stopped" not in log:
            fail(f"torvi did not stop cleanly; its log:\n{log}")

        # The window showed what torvi drew: its own capture of the same screen.
        drawn = read_png(torvi.shot)
        total, count = 0, 0
        for y in range(0, DESIGN_HEIGHT, 4):
            for x in range(0, DESIGN_WIDTH, 4):
                total += sum(abs(a - b) for a, b in zip(shown[y][x], drawn[y][x]))
                count += 3
        difference = total / count
        shutil.copy(torvi.shot, os.path.join(out_folder, "window-capture.png"))
        if difference > 6:
            fail(f"the window differs from torvi's capture by {difference:.1f} per colour on average")
        print(f"window test: entry -> login -> typed -> back -> entry; window vs capture {difference:.2f}")
        return 0
    finally:
        if torvi and torvi.process.poll() is None:
            torvi.process.kill()
            torvi.process.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
