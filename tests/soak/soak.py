#!/usr/bin/env python3
"""Soak test: the real game under its own X server, driven by random input.

Starts the game (normally the sanitizer build's `zarvi`), keeps its window
focused and sends it random key presses and holds for a given time: every
play key (WASD, the arrows, Shift, Space, Ctrl, K to dash, F to fire), E, I,
the digits, the console key with random typed command lines, Escape, Enter,
R, and window resizes. At the end the game is asked to quit through the
console and must exit with status 0 and write no sanitizer report, no
assertion and no leak to its error stream.

When the game ends on its own with status 0 (the title screen's QUIT or the
pause menu's Quit was chosen), that run is checked the same way and the game
is started again; any other ending is a failure.

The random seed is printed at the start; --seed replays the same sequence of
actions and gives the game the same seed (`zarvi --seed`; the game started
again after a quit gets the seed plus the number of starts before it), so
the enemies, plants and drops come the same way too (the timing, and so the
game's state, can still differ a little).

    python3 tests/soak/soak.py --game build-asan/zarvi --seconds 600
    python3 tests/soak/soak.py --game build-asan/zarvi --seconds 60 --seed 12345
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BAD_OUTPUT = re.compile(
    r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
    r"Assertion .* failed|terminate called|Segmentation fault|Aborted"
)

# Keys the game reads, by xdotool's names.
MOVE_KEYS = ["w", "a", "s", "d", "Up", "Down", "Left", "Right"]
HOLD_MODIFIERS = ["Shift_L", "Control_L", "space"]
TAP_KEYS = (
    ["space", "k", "f", "e", "i", "Escape", "Return", "r", "Up", "Down", "Left", "Right"]
    + ["w", "a", "s", "d", "Shift_L", "Control_L"]
    + [str(d) for d in range(10)]
    + ["q", "x", "Tab", "BackSpace"]
)

SWITCHES = ["showcollision", "showhitboxes", "showfps", "showpos", "showentities", "showgrid",
            "wireframe", "debug"]


def random_number(rng):
    return rng.choice([
        "0", "1", "-1", "7", "30", "999", "2147483647", "2147483648", "-2147483649",
        "99999999999999999999", "12abc", "+5", "", "x",
    ])


def random_command(rng):
    kind = rng.random()
    if kind < 0.55:
        word = rng.choice([
            "help", "clear", "godmode", "give_gun", "ammo", "heal", "killall", "addplant",
            "addplant", "nextlevel", "load", "maps/soak_small.zarvi",
        ] + SWITCHES)
        if word in ("godmode", "ammo") or word in SWITCHES:
            if rng.random() < 0.8:
                return word + " " + random_number(rng)
        if word == "load":
            return "load " + rng.choice([
                "maps/soak_small.zarvi", "soak_small", "maps/missing.zarvi", "/", ".", "..",
                "/dev/null", "maps", "a" * rng.randint(1, 300), "",
            ])
        return word
    if kind < 0.75:
        # Printable junk, the console's own characters included.
        alphabet = "abcdefghijklmnopqrstuvwxyz0123456789 .-_/`~!@#$%^&*()[]{};:'\",<>?|\\=+"
        return "".join(rng.choice(alphabet) for _ in range(rng.randint(1, 60)))
    if kind < 0.85:
        return rng.choice(["addplant"] * 8 + ["killall"])
    # A long line.
    return rng.choice(["x", "load ", "ammo 9", "help "]) * rng.randint(20, 200)


class Display:
    def __init__(self):
        self.proc = None
        self.name = None

    def start(self):
        for _ in range(50):
            n = random.SystemRandom().randint(200, 899)
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            proc = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                 "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if proc.poll() is not None:
                    break
                ok = subprocess.run(["xdotool", "getdisplaygeometry"],
                                    env=dict(os.environ, DISPLAY=f":{n}"),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if ok.returncode == 0:
                    self.proc, self.name = proc, f":{n}"
                    return
                time.sleep(0.1)
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        raise RuntimeError("could not start Xvfb")

    def stop(self):
        if self.proc is not None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None


class Soak:
    def __init__(self, args, display, folder):
        self.args = args
        self.env = dict(os.environ, DISPLAY=display.name, APPDATA=os.path.join(folder, "profile"),
                        ALSOFT_DRIVERS="null")
        self.folder = folder
        self.rng = random.Random(args.seed)
        self.game = None
        self.window = None
        self.log_path = None
        self.runs = 0
        self.events = 0
        self.held = set()
        self.failures = []

    def xdo(self, *words, check=False):
        result = subprocess.run(["xdotool", *words], env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, timeout=30)
        if check and result.returncode != 0:
            return None
        return result.stdout.strip()

    def start_game(self):
        self.runs += 1
        self.log_path = os.path.join(self.args.logs, f"soak-run{self.runs}.stderr")
        log = open(self.log_path, "w")
        game_seed = (self.args.seed + self.runs - 1) % 2**32
        self.game = subprocess.Popen([os.path.abspath(self.args.game), "--seed", str(game_seed)],
                                     cwd=self.folder,
                                     env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        self.window = None
        deadline = time.time() + 120
        while time.time() < deadline and self.game.poll() is None:
            found = self.xdo("search", "--onlyvisible", "--name", "^Zarvi$")
            if found:
                self.window = found.split()[0]
                break
            time.sleep(0.2)
        if self.window is None:
            self.fail(f"run {self.runs}: the game window did not appear")
            return False
        self.xdo("windowmove", self.window, "0", "0")
        self.window = None
        self.focus()
        time.sleep(0.5)
        # START is the title screen's first row: most of the time goes to play.
        self.key("Return")
        return True

    def focus(self):
        """Gives the game's window the keyboard focus. Switching to or from
        full screen makes a new window, so it is looked up again."""
        if self.xdo("getwindowfocus") == self.window:
            return
        found = self.xdo("search", "--onlyvisible", "--name", "^Zarvi$")
        if found:
            self.window = found.split()[0]
            self.xdo("windowfocus", self.window)

    def fail(self, message):
        print("FAIL: " + message, flush=True)
        self.failures.append(message)

    def check_log(self, path):
        with open(path, errors="replace") as f:
            text = f.read()
        bad = [line for line in text.splitlines() if BAD_OUTPUT.search(line)]
        if bad:
            self.fail(f"{os.path.basename(path)}: {bad[0]}")
            print(text[-6000:], flush=True)

    def ended(self):
        """Checks a game that has exited; True when it ended normally."""
        code = self.game.returncode
        self.check_log(self.log_path)
        if code != 0:
            self.fail(f"run {self.runs} ended with status {code} (log {self.log_path})")
            return False
        return True

    def release_all(self):
        for key in sorted(self.held):
            self.xdo("keyup", key)
        self.held.clear()

    def key(self, name):
        self.xdo("key", "--delay", "20", name)
        self.events += 1

    def step(self):
        rng = self.rng
        r = rng.random()
        if r < 0.35:
            # Walk, maybe sprinting, hopping or crouching on the way.
            keys = rng.sample(MOVE_KEYS[:4], rng.randint(1, 2))
            if rng.random() < 0.5:
                keys.append(rng.choice(HOLD_MODIFIERS))
            for k in keys:
                self.xdo("keydown", k)
                self.held.add(k)
            self.events += len(keys)
            time.sleep(rng.uniform(0.05, 0.8))
            if rng.random() < 0.3:
                self.key(rng.choice(["k", "space", "f"]))
            for k in keys:
                self.xdo("keyup", k)
                self.held.discard(k)
            self.events += len(keys)
        elif r < 0.75:
            for _ in range(rng.randint(1, 4)):
                self.key(rng.choice(TAP_KEYS))
                time.sleep(rng.uniform(0.0, 0.15))
        elif r < 0.88:
            # The console: open (or close) it, type a line, enter it, and now
            # and then leave it with Escape or the console key.
            self.key("grave")
            time.sleep(0.05)
            line = random_command(rng)
            if line:
                self.xdo("type", "--delay", "2", line)
                self.events += len(line)
            self.key(rng.choice(["Return", "Return", "Return", "BackSpace", "Up", "Down"]))
            time.sleep(0.05)
            if rng.random() < 0.85:
                self.key(rng.choice(["grave", "Escape"]))
        elif r < 0.93:
            # Title screen and menus: arrows and Enter.
            for _ in range(rng.randint(1, 5)):
                self.key(rng.choice(["Up", "Down", "Left", "Right", "Return", "e"]))
        elif r < 0.97:
            w = rng.choice([640, 800, 1024, 1280, 1600, 1920, 320, 100])
            h = rng.choice([360, 450, 576, 720, 900, 1080, 200, 50])
            self.xdo("windowsize", self.window, str(w), str(h))
            self.events += 1
        else:
            time.sleep(rng.uniform(0.2, 2.0))
        self.focus()

    def quit_game(self):
        """Asks the game to quit through the console; True when it exited."""
        self.release_all()
        for attempt in range(4):
            if self.game.poll() is not None:
                return True
            self.focus()
            self.key("grave")
            time.sleep(0.2)
            self.key("Return")
            self.xdo("type", "--delay", "20", "quit")
            self.key("Return")
            try:
                self.game.wait(15 if attempt else 5)
                return True
            except subprocess.TimeoutExpired:
                pass
        return False

    def run(self):
        end = time.time() + self.args.seconds
        if not self.start_game():
            return
        next_shot = time.time() + self.args.shots
        while time.time() < end:
            if self.args.shots > 0 and time.time() >= next_shot:
                next_shot += self.args.shots
                shot = os.path.join(self.args.logs, f"shot-{int(time.time())}.png")
                subprocess.run(["import", "-window", "root", "-crop", "1280x720+0+0", shot],
                               env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.game.poll() is not None:
                self.release_all()
                if not self.ended():
                    return
                print(f"run {self.runs} ended by the game's own quit; starting again",
                      flush=True)
                if not self.start_game():
                    return
                continue
            self.step()
        if not self.quit_game():
            self.fail("the game did not quit through the console")
            self.game.send_signal(signal.SIGTERM)
            try:
                self.game.wait(30)
            except subprocess.TimeoutExpired:
                self.game.kill()
                self.game.wait()
            self.check_log(self.log_path)
            return
        self.ended()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the zarvi executable")
    parser.add_argument("--assets", help="assets folder (default: beside the executable)")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--logs", default=None, help="folder for the game's error streams")
    parser.add_argument("--shots", type=float, default=0,
                        help="save a screenshot into the logs folder every this many seconds "
                             "(needs ImageMagick's import)")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randint(1, 2**31 - 1)
    assets = args.assets or os.path.join(os.path.dirname(os.path.abspath(args.game)), "assets")
    here = os.path.dirname(os.path.abspath(__file__))

    folder = tempfile.mkdtemp(prefix="zarvi-soak-")
    args.logs = os.path.abspath(args.logs or os.path.join(folder, "logs"))
    os.makedirs(args.logs, exist_ok=True)
    os.makedirs(os.path.join(folder, "profile", "Zarvi"))
    with open(os.path.join(folder, "profile", "Zarvi", "zarvi.cfg"), "w") as f:
        f.write("music_volume=35\nsfx_volume=80\nres_width=1280\nres_height=720\nfullscreen=0\n")
    os.symlink(os.path.abspath(assets), os.path.join(folder, "assets"))
    os.makedirs(os.path.join(folder, "maps"))
    shutil.copy(os.path.join(here, "soak_small.zarvi"),
                os.path.join(folder, "maps", "soak_small.zarvi"))

    print(f"soak: seed {args.seed}, {args.seconds:g} s, game {args.game}, logs {args.logs}",
          flush=True)
    display = Display()
    display.start()
    soak = Soak(args, display, folder)
    started = time.time()
    try:
        soak.run()
    finally:
        if soak.game is not None and soak.game.poll() is None:
            soak.game.kill()
            soak.game.wait()
        display.stop()
    took = time.time() - started
    print(f"soak: seed {args.seed}, {took:.0f} s, {soak.events} key and window events, "
          f"{soak.runs} game run(s)", flush=True)
    if soak.failures:
        print(f"soak FAILED (replay with --seed {args.seed}): " + "; ".join(soak.failures),
              flush=True)
        return 1
    shutil.rmtree(folder, ignore_errors=True)
    print("soak passed: every run exited with status 0, no sanitizer report, no leak",
          flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
