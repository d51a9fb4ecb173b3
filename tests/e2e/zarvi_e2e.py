"""Driving the real game in a real window, shared by every end-to-end test.

A `Session` starts an X server of its own (Xvfb on a free display), a profile
folder of its own and an OpenAL capture file of its own, then the `zarvi`
program itself. It finds the window by its title, gives it the keyboard focus,
sends real key presses with xdotool, takes screenshots of the screen with
ImageMagick's `import`, and keeps every screenshot as a PNG in the test's
artifact folder. `Image` answers the questions the tests ask of a picture:
is it blank, how much does it differ from another one, how many pixels of a
known colour lie in a rectangle. `read_wav` and `rms_windows` read the audio
capture.

The programs and folders come from the environment that CTest sets:
ZARVI_GAME (the game), ZARVI_RUN_DIR (a folder with assets/), ZARVI_E2E_MAP
(the map maker), ZARVI_COUNTERS_LIB (the counting library) and
ZARVI_E2E_ARTIFACTS (where pictures and logs are kept).
"""

import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WINDOWED_PROFILE = {
    "music_volume": 35,
    "sfx_volume": 80,
    "res_width": 1280,
    "res_height": 720,
    "fullscreen": 0,
}

# Generous limits for waiting; nothing is judged by how long it took.
START_TIMEOUT = 90.0
WAIT_TIMEOUT = 45.0


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def log(message):
    print(message, flush=True)


# ---------------------------------------------------------------------------
# Pictures


class Image:
    """An RGB picture read from a binary PPM."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @staticmethod
    def from_ppm(raw):
        # Header: P6, width, height, maxval, each separated by whitespace
        # (comments are not written by ImageMagick).
        fields = []
        pos = 0
        while len(fields) < 4:
            while raw[pos : pos + 1].isspace():
                pos += 1
            start = pos
            while not raw[pos : pos + 1].isspace():
                pos += 1
            fields.append(raw[start:pos])
        pos += 1
        check(fields[0] == b"P6", "screenshot is not a binary PPM")
        width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
        check(maxval == 255, "screenshot is not 8 bits per channel")
        data = raw[pos : pos + width * height * 3]
        check(len(data) == width * height * 3, "screenshot is truncated")
        return Image(width, height, data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def crop(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = (y * self.width + left) * 3
            rows.append(self.data[i : i + width * 3])
        return Image(width, height, b"".join(rows))

    def save_png(self, path):
        def chunk(kind, body):
            return (
                struct.pack(">I", len(body))
                + kind
                + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
            )

        stride = self.width * 3
        raw = b"".join(
            b"\x00" + self.data[y * stride : (y + 1) * stride] for y in range(self.height)
        )
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))

    def colour_count(self, step=4):
        """Distinct colours among every step-th pixel of every step-th row."""
        seen = set()
        stride = self.width * 3
        for y in range(0, self.height, step):
            row = self.data[y * stride : (y + 1) * stride]
            for x in range(0, self.width, step):
                seen.add(row[x * 3 : x * 3 + 3])
        return len(seen)

    def is_blank(self):
        """One flat colour (or nearly): nothing drawn."""
        return self.colour_count() < 4

    def count(self, colour, rect=None, tolerance=0):
        """Pixels within `tolerance` (per channel) of `colour` inside
        rect = (left, top, width, height), the whole picture by default."""
        left, top, width, height = rect or (0, 0, self.width, self.height)
        r0, g0, b0 = colour
        n = 0
        stride = self.width * 3
        for y in range(top, top + height):
            row = self.data[y * stride + left * 3 : y * stride + (left + width) * 3]
            if tolerance == 0:
                needle = bytes(colour)
                start = 0
                while True:
                    k = row.find(needle, start)
                    if k < 0:
                        break
                    if k % 3 == 0:
                        n += 1
                        start = k + 3
                    else:
                        start = k + 1
                continue
            for x in range(0, len(row), 3):
                if (
                    abs(row[x] - r0) <= tolerance
                    and abs(row[x + 1] - g0) <= tolerance
                    and abs(row[x + 2] - b0) <= tolerance
                ):
                    n += 1
        return n

    def bounds(self, colour):
        """(left, top, right, bottom) of the pixels of exactly `colour`, or
        None when there is none."""
        needle = bytes(colour)
        stride = self.width * 3
        left = top = right = bottom = None
        for y in range(self.height):
            row = self.data[y * stride : (y + 1) * stride]
            start = 0
            while True:
                k = row.find(needle, start)
                if k < 0:
                    break
                if k % 3:
                    start = k + 1
                    continue
                x = k // 3
                left = x if left is None else min(left, x)
                right = x if right is None else max(right, x)
                top = y if top is None else top
                bottom = y
                start = k + 3
        if left is None:
            return None
        return (left, top, right, bottom)

    def count_where(self, predicate, rect=None, step=2):
        """Sampled pixels (every step-th) for which predicate(r, g, b) holds,
        as a fraction of the sampled pixels."""
        left, top, width, height = rect or (0, 0, self.width, self.height)
        hits = total = 0
        stride = self.width * 3
        for y in range(top, top + height, step):
            for x in range(left, left + width, step):
                i = y * stride + x * 3
                total += 1
                if predicate(self.data[i], self.data[i + 1], self.data[i + 2]):
                    hits += 1
        return hits / max(total, 1)

    def difference(self, other, step=2, threshold=24):
        """Fraction of sampled pixels that differ by more than `threshold` in
        some channel (pictures of the same size)."""
        check(
            (self.width, self.height) == (other.width, other.height),
            "comparing pictures of different sizes",
        )
        changed = total = 0
        stride = self.width * 3
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                i = y * stride + x * 3
                total += 1
                a = self.data[i : i + 3]
                b = other.data[i : i + 3]
                if (
                    abs(a[0] - b[0]) > threshold
                    or abs(a[1] - b[1]) > threshold
                    or abs(a[2] - b[2]) > threshold
                ):
                    changed += 1
        return changed / max(total, 1)


# ---------------------------------------------------------------------------
# Screenshots straight from the X server (Xlib's XGetImage through ctypes):
# a few milliseconds, where starting ImageMagick's `import` takes a good part
# of a second on a loaded machine.


class _XImageFuncs(ctypes.Structure):
    _fields_ = [(name, ctypes.c_void_p) for name in
                ("create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image",
                 "add_pixel")]


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p), ("f", _XImageFuncs),
    ]


_DESTROY_IMAGE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_XImage))
_Z_PIXMAP = 2


class XGrabber:
    """Reads the top-left width x height of a display's root window as RGB.
    `None` from `open` when Xlib cannot be used (the caller falls back to
    ImageMagick)."""

    @staticmethod
    def open(display):
        name = ctypes.util.find_library("X11")
        if not name:
            return None
        try:
            xlib = ctypes.CDLL(name)
        except OSError:
            return None
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = xlib.XOpenDisplay(display.encode())
        if not connection:
            return None
        return XGrabber(xlib, connection)

    def __init__(self, xlib, connection):
        self.xlib = xlib
        self.connection = connection
        self.root = xlib.XDefaultRootWindow(connection)

    def grab(self, width, height):
        """An Image, or None for a pixel layout other than 32-bit BGRX."""
        ximage = self.xlib.XGetImage(self.connection, self.root, 0, 0, width, height,
                                     0xFFFFFFFF, _Z_PIXMAP)
        check(bool(ximage), "XGetImage failed")
        try:
            im = ximage.contents
            if (im.bits_per_pixel != 32 or im.byte_order != 0 or im.red_mask != 0xFF0000
                    or im.green_mask != 0xFF00 or im.blue_mask != 0xFF):
                return None
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            if im.bytes_per_line != width * 4:
                raw = b"".join(raw[y * im.bytes_per_line: y * im.bytes_per_line + width * 4]
                               for y in range(height))
            rgb = bytearray(width * height * 3)
            rgb[0::3] = raw[2::4]
            rgb[1::3] = raw[1::4]
            rgb[2::3] = raw[0::4]
            return Image(width, height, bytes(rgb))
        finally:
            _DESTROY_IMAGE(ximage.contents.f.destroy_image)(ximage)

    def close(self):
        if self.connection:
            self.xlib.XCloseDisplay(self.connection)
            self.connection = None


# ---------------------------------------------------------------------------
# Sound


def read_wav(path):
    """(rate, channels, samples as floats in -1..1, interleaved) of an OpenAL
    Soft capture. The capture may still be open: its header sizes are then
    not final, so the data chunk runs to the end of the file."""
    with open(path, "rb") as f:
        raw = f.read()
    check(raw[:4] == b"RIFF" and raw[8:12] == b"WAVE", "capture is not a WAV file")
    pos = 12
    rate = channels = bits = fmt_tag = None
    data = b""
    while pos + 8 <= len(raw):
        kind = raw[pos : pos + 4]
        size = struct.unpack("<I", raw[pos + 4 : pos + 8])[0]
        body = pos + 8
        if kind == b"fmt ":
            fmt_tag, channels, rate = struct.unpack("<HHI", raw[body : body + 8])
            bits = struct.unpack("<H", raw[body + 14 : body + 16])[0]
            if fmt_tag == 0xFFFE:  # extensible: the real tag opens the sub-format
                fmt_tag = struct.unpack("<H", raw[body + 24 : body + 26])[0]
        elif kind == b"data":
            data = raw[body:]
            break
        pos = body + size + (size & 1)
    check(rate is not None, "capture has no format chunk")
    if fmt_tag == 3 and bits == 32:
        count = len(data) // 4
        samples = struct.unpack("<%df" % count, data[: count * 4])
    elif bits == 16:
        count = len(data) // 2
        samples = [s / 32768.0 for s in struct.unpack("<%dh" % count, data[: count * 2])]
    elif bits == 8:
        samples = [(b - 128) / 128.0 for b in data]
    else:
        raise TestFailure("capture has an unexpected sample format (%s, %s bits)" % (fmt_tag, bits))
    return rate, channels, samples


def rms_windows(rate, channels, samples, seconds=0.5):
    """Root mean square level of each window of `seconds`."""
    size = max(int(rate * seconds) * channels, 1)
    levels = []
    for start in range(0, len(samples) - size + 1, size):
        window = samples[start : start + size]
        levels.append((sum(s * s for s in window) / len(window)) ** 0.5)
    return levels


# ---------------------------------------------------------------------------
# A running game


def environment_path(name):
    value = os.environ.get(name)
    check(value, "%s is not set (run the test through CTest)" % name)
    return value


def artifact_folder():
    folder = environment_path("ZARVI_E2E_ARTIFACTS")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def make_map(shape, path):
    subprocess.run([environment_path("ZARVI_E2E_MAP"), shape, path], check=True)


def end_process(process):
    """Terminates a child that still runs (killing it if it lingers)."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XServer:
    """An Xvfb of its own: it picks a free display itself and tells which."""

    def __init__(self, scratch, size="1920x1080x24", extra_args=()):
        self.screen = tuple(int(v) for v in size.split("x")[:2])
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                size,
                "-nolisten",
                "tcp",
                "-noreset",
            ]
            + list(extra_args),
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(scratch, "xvfb.log"), "wb"),
        )
        os.close(write_end)
        number = b""
        deadline = time.time() + START_TIMEOUT
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        check(number.strip(), "Xvfb did not report a display")
        self.display = ":" + number.decode().strip()

    def stop(self):
        end_process(self.process)


class Session:
    """One test's X server, profile, audio capture and game process."""

    def __init__(self, name):
        self.name = name
        self.artifacts = artifact_folder()
        self.scratch = tempfile.mkdtemp(prefix="zarvi-e2e-%s-" % name)
        self.profile = os.path.join(self.scratch, "profile")
        self.capture = os.path.join(self.scratch, "capture.wav")
        self.shots = 0
        self.game = None
        self.window = None
        self.fullscreen = False
        self.runs = 0
        self.grabber = None
        self.x = XServer(self.scratch)
        log("%s: X server on display %s" % (name, self.x.display))
        conf = os.path.join(self.scratch, "alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\n[wave]\nfile = %s\n" % self.capture)
        self.env = dict(os.environ)
        self.env.update(
            {
                "DISPLAY": self.x.display,
                "APPDATA": self.profile,
                "ALSOFT_CONF": conf,
                "ALSOFT_DRIVERS": "wave",
            }
        )
        self.env.pop("USERPROFILE", None)

    # ---- profile

    def write_settings(self, values):
        folder = os.path.join(self.profile, "Zarvi")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "zarvi.cfg"), "w") as f:
            for key, value in values.items():
                f.write("%s=%s\n" % (key, value))

    def read_settings(self):
        path = os.path.join(self.profile, "Zarvi", "zarvi.cfg")
        values = {}
        if os.path.exists(path):
            with open(path) as f:
                for line in f:
                    if "=" in line:
                        key, value = line.strip().split("=", 1)
                        values[key] = value
        return values

    # ---- the game process

    def start(self, args=(), run_dir=None, preload=None, extra_env=None, fullscreen=False):
        """Starts the game and waits for its window; `fullscreen` says what
        the window is expected to be (screenshots then cover the screen)."""
        self.runs += 1
        env = dict(self.env)
        if preload:
            env["LD_PRELOAD"] = preload
        if extra_env:
            env.update(extra_env)
        self.game_log = os.path.join(self.artifacts, "game-%d.log" % self.runs)
        self.game = subprocess.Popen(
            [environment_path("ZARVI_GAME")] + list(args),
            cwd=run_dir or environment_path("ZARVI_RUN_DIR"),
            env=env,
            stdin=subprocess.DEVNULL,
            stdout=open(self.game_log, "wb"),
            stderr=subprocess.STDOUT,
        )
        self.fullscreen = fullscreen
        self.find_window()

    def xdotool(self, *args, ok_to_fail=False):
        result = subprocess.run(
            ["xdotool"] + [str(a) for a in args],
            env=self.env,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            timeout=60,
        )
        if result.returncode != 0 and not ok_to_fail:
            raise TestFailure(
                "xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.decode())
            )
        return result.stdout.decode().strip()

    def find_window(self, size=None):
        """Waits for the window titled "Zarvi" (of `size`, when given: after
        a change of window mode the old window may linger a moment), puts a
        windowed one at the screen's corner and gives it the keyboard focus."""
        deadline = time.time() + START_TIMEOUT
        window = ""
        while time.time() < deadline:
            self.check_running()
            found = self.xdotool(
                "search", "--onlyvisible", "--name", "^Zarvi$", ok_to_fail=True
            ).split()
            if size is not None:
                found = [w for w in found if self.window_size(w, ok_to_fail=True) == tuple(size)]
            if found:
                window = found[0]
                break
            time.sleep(0.2)
        check(window, "no window titled Zarvi%s appeared"
              % ("" if size is None else " of %d x %d" % tuple(size)))
        self.window = window
        if not self.fullscreen:
            self.move_to_corner()
        self.focus()
        self.size = self.window_size()
        # The first frames (and the software renderer's start) take a moment.
        time.sleep(1.0)

    def move_to_corner(self):
        """The game centres a new windowed window on the screen once its
        OpenGL context is made, which can be well after the window shows (a
        second or more in the sanitizer build). Waits for that centring,
        then moves the window to the screen's corner and checks that it
        stays there."""
        width, height = self.window_size()
        screen_width, screen_height = self.x.screen
        centred = (max((screen_width - width) // 2, 0), max((screen_height - height) // 2, 0))
        deadline = time.time() + START_TIMEOUT
        while time.time() < deadline and self.window_position() != centred:
            self.check_running()
            time.sleep(0.1)
        while time.time() < deadline:
            self.xdotool("windowmove", self.window, 0, 0, ok_to_fail=True)
            time.sleep(0.3)
            if self.window_position() == (0, 0):
                return
        raise TestFailure("the game window does not stay at the screen's corner")

    def window_position(self):
        out = self.xdotool("getwindowgeometry", "--shell", self.window, ok_to_fail=True)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        if "X" not in values:
            return None
        return int(values["X"]), int(values["Y"])

    def focus(self):
        deadline = time.time() + WAIT_TIMEOUT
        while time.time() < deadline:
            self.xdotool("windowfocus", self.window, ok_to_fail=True)
            if self.xdotool("getwindowfocus", ok_to_fail=True) == self.window:
                return
            time.sleep(0.2)
        raise TestFailure("the game window does not take the keyboard focus")

    def window_size(self, window=None, ok_to_fail=False):
        out = self.xdotool("getwindowgeometry", "--shell", window or self.window,
                           ok_to_fail=ok_to_fail)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        if "WIDTH" not in values and ok_to_fail:
            return None
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def check_running(self):
        if self.game is not None and self.game.poll() is not None:
            raise TestFailure(
                "the game ended unexpectedly with status %s (see %s)"
                % (self.game.returncode, self.game_log)
            )

    def wait_exit(self, timeout=WAIT_TIMEOUT):
        try:
            return self.game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end")

    def stop(self):
        if self.game is not None:
            end_process(self.game)
        self.game = None

    def close(self):
        self.stop()
        if self.grabber:
            self.grabber.close()
        self.x.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    # ---- input

    def key(self, *names, pause=0.25):
        self.check_running()
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(pause)

    def hold(self, name, seconds):
        self.check_running()
        self.xdotool("keydown", name)
        try:
            time.sleep(seconds)
        finally:
            self.xdotool("keyup", name)

    def type_text(self, text):
        self.xdotool("type", "--delay", 40, text)

    def console(self, *commands):
        """Opens the console with the grave-accent key, enters each command,
        and closes it again."""
        self.key("grave")
        for command in commands:
            self.type_text(command)
            self.key("Return", pause=0.3)
        self.key("grave")

    # ---- pictures

    def grab(self):
        self.check_running()
        if self.grabber is None:
            self.grabber = XGrabber.open(self.x.display) or False
        if self.grabber:
            image = self.grabber.grab(*self.size)
            if image is not None:
                return image
        size = "%dx%d" % self.size
        result = subprocess.run(
            ["import", "-silent", "-window", "root", "-crop", size + "+0+0", "-depth", "8", "ppm:-"],
            env=self.env,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            timeout=60,
        )
        check(result.returncode == 0, "screenshot failed: %s" % result.stderr.decode())
        return Image.from_ppm(result.stdout)

    def keep(self, image, label):
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s.png" % (self.shots, label))
        image.save_png(path)
        return path

    def shot(self, label):
        """A screenshot, kept as an artifact; it must not be blank."""
        image = self.grab()
        self.keep(image, label)
        check(not image.is_blank(), "screenshot '%s' is blank" % label)
        return image

    def wait_for(self, label, predicate, timeout=WAIT_TIMEOUT, action=None, every=0.3):
        """Takes screenshots until predicate(image) holds (running `action`
        between tries); keeps the one that matched."""
        deadline = time.time() + timeout
        image = None
        while time.time() < deadline:
            image = self.grab()
            if predicate(image):
                self.keep(image, label)
                check(not image.is_blank(), "screenshot '%s' is blank" % label)
                return image
            if action:
                action()
            time.sleep(every)
        if image is not None:
            self.keep(image, label + "-timeout")
        raise TestFailure("timed out waiting for: %s" % label)


# ---------------------------------------------------------------------------
# What the game draws, by its colours (1280 x 720 windowed layout)

TITLE_BACKGROUND = (18, 22, 16)
# Dialogue box and win-screen title outline.
GREEN_OUTLINE = (90, 180, 60)
DEATH_OUTLINE = (180, 20, 20)
BOSS_BAR_FRAME = (230, 200, 90)
BOSS_BAR_FILL = (215, 60, 55)
CONSOLE_PROMPT = (130, 210, 160)
CONSOLE_TEXT = (220, 222, 228)
MENU_SELECTED = (120, 220, 90)

# The hitbox outlines of the debug view ("debug 1", "showhitboxes 1").
DUCK_BOX = (120, 220, 255)
ENEMY_BOX = (255, 90, 90)
NPC_BOX = (180, 140, 255)
# The HUD's arrow to the next objective.
OBJECTIVE_ARROW = (255, 220, 90)

# The boss bar: 280 x 14 at (500, 26) with a 2 px frame.
BOSS_BAR_RECT = (494, 20, 292, 26)
# The dialogue box stands at the bottom of the screen.
DIALOGUE_RECT = (0, 440, 1280, 280)
# The chosen row of the NPC's topic menu.
TOPIC_CHOSEN = (120, 220, 90)


def dialogue_showing(image):
    return image.count(GREEN_OUTLINE, DIALOGUE_RECT) > 1500


def boss_bar_showing(image):
    return image.count(BOSS_BAR_FRAME, BOSS_BAR_RECT) > 300


def title_showing(image):
    # The title screen is mostly its flat background.
    return image.count_where(lambda r, g, b: (r, g, b) == TITLE_BACKGROUND, step=8) > 0.6


def start_level_one(s, args=()):
    """Windowed 1280 x 720 game, title screen, START; returns the pictures of
    the title and of the first frame of play."""
    s.write_settings(WINDOWED_PROFILE)
    s.start(args=args)
    title = s.wait_for("title", title_showing)
    s.key("Return")
    play = s.wait_for("level1", lambda im: not title_showing(im))
    check(play.difference(title) > 0.3, "START did not change the picture")
    return title, play


def talk_box_top(image):
    """The top edge of the dialogue box or of the topic menu (both stand on
    the screen's bottom margin, outlined in green), or None. Its top edge
    runs across the screen's middle, where the duck and the NPC stand; a
    green pixel of theirs is not that edge."""
    for y in range(250, 720):
        if all(image.pixel(x, y) == GREEN_OUTLINE for x in (300, 640, 980)):
            return y
    return None


def topics_showing(image):
    """The topic menu: its chosen row is drawn in the menu's green."""
    top = talk_box_top(image)
    return top is not None and image.count(TOPIC_CHOSEN, (290, top, 700, 696 - top),
                                            tolerance=6) > 30


# Pictures that change after a key goes out before the game has surely read
# it: a frame reads the keys waiting when it begins, so the second new
# picture comes from a frame that began after the first was drawn, and so
# after the key; a third leaves room for a picture caught half drawn.
CHANGES_TO_READ_A_KEY = 3


def key_read(s, done, timeout=10.0):
    """After a key press: pictures until done(picture) holds, or until the
    game has surely read the key (the picture has changed three times since
    the first look; the game draws its living world many times a second).
    Returns the last picture, or None if neither came by the deadline."""
    image = s.grab()
    changes = 0
    deadline = time.time() + timeout
    while not done(image):
        if changes >= CHANGES_TO_READ_A_KEY:
            return image
        if time.time() > deadline:
            return None
        time.sleep(0.01)
        later = s.grab()
        if later.data != image.data:
            changes += 1
        image = later
    return image


def talk_through(s, label, timeout=120):
    """E next to the NPC, then E until the talk is over.

    E completes a line still being typed and moves on from a finished one;
    past the last line of an introduction it opens the topics. So each E
    goes only once the game has surely read the one before, and only while
    the box still shows: an E sent while its predecessor was still on its way
    would find the talk that one ended. Should a press still land past the
    end (a game that draws nothing new for seconds), the topics it opens are
    closed with Escape and the log says so."""
    deadline = time.time() + timeout
    image = None
    while image is None or not dialogue_showing(image):
        check(time.time() < deadline, "timed out waiting for: %s" % label)
        s.key("e", pause=0)
        image = key_read(s, dialogue_showing)
    s.keep(image, label)
    check(not image.is_blank(), "screenshot '%s' is blank" % label)
    ended = lambda im: not dialogue_showing(im) or topics_showing(im)
    while time.time() < deadline:
        if not dialogue_showing(image):
            s.keep(image, label + "-done")
            check(not image.is_blank(), "screenshot '%s-done' is blank" % label)
            return image
        if topics_showing(image):
            log("%s: an E past the last line opened the topics; Escape closes them" % label)
            s.key("Escape", pause=0)
            image = key_read(s, lambda im: not topics_showing(im)) or s.grab()
            continue
        s.key("e", pause=0)
        image = key_read(s, ended)
        if image is None:
            log("%s: the picture did not change for 10 s after an E" % label)
            image = s.grab()
    s.keep(image, label + "-done-timeout")
    raise TestFailure("timed out waiting for: %s-done" % label)


def centre(box):
    return ((box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0)


def step(s, keys, seconds, sprint=False):
    """Holds the keys together (with Shift, a sprint) for a moment."""
    keys = (["shift"] if sprint else []) + list(keys)
    for k in keys:
        s.xdotool("keydown", k)
    time.sleep(seconds)
    for k in reversed(keys):
        s.xdotool("keyup", k)


def toward_arrow(s, image, duck):
    """A sprint the way the HUD's objective arrow points (the boss, or the
    NPC once no enemy is left)."""
    arrow = image.bounds(OBJECTIVE_ARROW)
    check(arrow is not None, "neither the objective nor the objective arrow is shown")
    ax, ay = centre(arrow)
    duck_x, duck_y = centre(duck)
    keys = []
    if abs(ax - duck_x) > 8:
        keys.append("d" if ax > duck_x else "a")
    if abs(ay - duck_y) > 8:
        keys.append("s" if ay > duck_y else "w")
    step(s, keys, 0.3, sprint=True)


def walk_to_npc(s, label):
    """Walks the duck to the NPC's side, within talking reach (70 px between
    the feet): straight there when its hitbox is on the screen, else the way
    the objective arrow points. Feet are the bottoms of the boxes, which
    the debug view shows ("debug 1", "showhitboxes 1")."""
    deadline = time.time() + 180
    while time.time() < deadline:
        image = s.grab()
        duck = image.bounds(DUCK_BOX)
        npc = image.bounds(NPC_BOX)
        if duck is None:
            # A frame without the duck's box: a hit stop, or the white flash
            # of a beaten boss over everything.
            time.sleep(0.05)
            continue
        duck_x, feet = centre(duck)[0], duck[3]
        if npc is None:
            toward_arrow(s, image, duck)
            continue
        npc_x, npc_feet = centre(npc)[0], npc[3]
        if ((npc_x - duck_x) ** 2 + (npc_feet - feet) ** 2) ** 0.5 < 66:
            s.keep(image, label)
            return
        # Aim beside the NPC, on the duck's side: its body blocks the way
        # from above, and from there its feet are out of reach.
        side = 56 if duck_x > npc_x else -56
        dx, dy = npc_x + side - duck_x, npc_feet - feet
        if abs(dx) > 150 and abs(dy) > 150:
            # Far on both axes: a diagonal sprint first.
            step(s, ["d" if dx > 0 else "a", "s" if dy > 0 else "w"],
                 min(min(abs(dx), abs(dy)) / 360.0, 0.4), sprint=True)
            continue
        beside = abs(duck_x - npc_x) >= 50
        moves = [("x", dx), ("y", dy)] if not beside else [("y", dy), ("x", dx)]
        for axis, d in moves:
            if abs(d) < 6:
                continue
            if axis == "x":
                s.hold("d" if d > 0 else "a", max(min(abs(d) / 240.0, 0.5), 0.05))
            else:
                s.hold("s" if d > 0 else "w", max(min(abs(d) / 240.0, 0.5), 0.05))
        time.sleep(0.1)
    raise TestFailure("the duck did not get back to the NPC")


def run(name, body):
    """Runs body(session) and turns the outcome into an exit status."""
    session = None
    try:
        session = Session(name)
        body(session)
    except TestFailure as failure:
        log("FAILED: %s" % failure)
        if session is not None:
            log("artifacts: %s" % session.artifacts)
        return 1
    finally:
        if session is not None:
            session.close()
    log("%s: passed (artifacts in %s)" % (name, session.artifacts))
    return 0
