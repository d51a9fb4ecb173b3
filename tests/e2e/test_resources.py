#!/usr/bin/env python3
"""The resource check. The real game plays three rounds of the three levels
(START or the pause menu's Restart, then the console's "nextlevel" twice,
walking about on each level), loads a map with "load", and is then
restarted ten times from the pause menu (Restart, then YES). Its memory (VmRSS) is read at each
step and printed; a library preloaded into it counts the live textures,
sound buffers and sound sources (voices).

Checks: after the first round (warm-up), every level's memory stays within
10 % of its figure in the second round, and the ten restarts leave the
counts of textures, buffers and voices exactly where the first restart put
them, and the memory within 10 %."""
import os
import signal
import sys
import time

import zarvi_e2e as e2e


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise e2e.TestFailure("no VmRSS for the game")


def counts(s, path):
    before = open(path).read().count("\n") if os.path.exists(path) else 0
    os.kill(s.game.pid, signal.SIGUSR1)
    deadline = time.time() + e2e.WAIT_TIMEOUT
    while time.time() < deadline:
        if os.path.exists(path):
            lines = open(path).read().splitlines()
            if len(lines) > before:
                return dict(item.split("=") for item in lines[-1].split())
        time.sleep(0.05)
    raise e2e.TestFailure("the counting library did not answer")


def walk(s):
    for key in ("d", "s", "a", "w"):
        s.hold(key, 0.8)


def body(s):
    counts_file = os.path.join(s.scratch, "counts.txt")
    pond = os.path.join(s.scratch, "pond.zarvi")
    e2e.make_map("pond", pond)
    s.write_settings(e2e.WINDOWED_PROFILE)
    s.start(preload=e2e.environment_path("ZARVI_COUNTERS_LIB"),
            extra_env={"ZARVI_COUNTS_FILE": counts_file})
    s.wait_for("title", e2e.title_showing)
    e2e.check(int(counts(s, counts_file)["textures"]) > 0,
              "the counting library sees no textures")
    s.key("Return")
    figures = {}
    for round_ in (1, 2, 3):
        if round_ > 1:
            s.key("Escape", "Down", "Down", "Return", "Down", "Return")  # Restart, YES
        for level in (1, 2, 3):
            if level > 1:
                s.console("nextlevel")
                time.sleep(2.5)  # the level banner
            walk(s)
            figures[(round_, level)] = rss_kib(s.game.pid)
            e2e.log("round %d level %d: RSS %.1f MiB" % (round_, level,
                                                         figures[(round_, level)] / 1024))
        s.shot("round%d-level3" % round_)
    for level in (1, 2, 3):
        second, third = figures[(2, level)], figures[(3, level)]
        e2e.check(third <= second * 1.10,
                  "level %d grew from %d to %d KiB between rounds" % (level, second, third))
    s.console("load " + pond)
    time.sleep(1.0)
    s.shot("loaded-pond")
    restarts = []
    for n in range(1, 11):
        s.key("Escape", "Down", "Down", "Return", "Down", "Return")  # Restart, YES
        time.sleep(0.5)
        c = counts(s, counts_file)
        restarts.append((rss_kib(s.game.pid), c))
        e2e.log("restart %2d: RSS %.1f MiB, textures %s, sound buffers %s, voices %s"
                % (n, restarts[-1][0] / 1024, c["textures"], c["buffers"], c["sources"]))
    s.shot("after-ten-restarts")
    first, last = restarts[0], restarts[-1]
    for kind in ("textures", "buffers", "sources"):
        e2e.check(first[1][kind] == last[1][kind],
                  "%s: %s after the first restart, %s after the tenth"
                  % (kind, first[1][kind], last[1][kind]))
    e2e.check(last[0] <= first[0] * 1.10, "memory grew over ten restarts: %d -> %d KiB"
              % (first[0], last[0]))
    s.key("grave")
    s.type_text("exit")
    s.key("Return", pause=0)
    e2e.check(s.wait_exit() == 0, "the console's exit did not end the game with status 0")


sys.exit(e2e.run("resources", body))
