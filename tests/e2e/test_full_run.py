#!/usr/bin/env python3
"""A whole game to "YOU WIN!" with real keys: on a small corridor map, on
each of the three levels the duck hears the NPC's introduction (E), the
console adds the plants and clears the ordinary enemies, the boss comes down
the corridor and is shot with the fire key, the NPC takes the plants (E),
the duck floats through the fog, and the next level begins with its banner.
After the third level the win screen shows; R then starts level 1 again."""
import os
import sys
import time

import zarvi_e2e as e2e

# The level banner's outline colour, and where the banner stands.
BANNER_OUTLINE = (200, 160, 70)
BANNER_RECT = (240, 280, 800, 160)
# The win (or death) title, 72 px high around (640, 330).
END_TITLE_RECT = (280, 280, 720, 110)
FOG_TINT = lambda r, g, b: g > r + 30 and g > b + 20


def boss_health(image):
    return image.count(e2e.BOSS_BAR_FILL, e2e.BOSS_BAR_RECT)


def banner_showing(image):
    return image.count(BANNER_OUTLINE, BANNER_RECT, tolerance=12) > 400


def win_showing(image):
    return (image.count(e2e.GREEN_OUTLINE, END_TITLE_RECT, tolerance=8) > 800
            and image.count(e2e.DEATH_OUTLINE, END_TITLE_RECT, tolerance=8) == 0)


def play_level(s, level):
    e2e.talk_through(s, "level%d-intro" % level)
    commands = ["addplant"] * 8 + ["killall"]
    if level == 1:
        commands = ["godmode 1", "give_gun", "ammo 999"] + commands
    s.console(*commands)
    s.wait_for("level%d-boss" % level, e2e.boss_bar_showing)
    # Into the narrow part of the corridor, along its lower wall, facing the
    # way the boss comes; then shoot. The boss pushes and gets pushed about
    # and may end up on either side: after a shot that did not shorten its
    # health bar the duck turns round.
    s.hold("s", 0.3)
    s.hold("d", 0.6)
    direction = "d"
    health = boss_health(s.grab())
    deadline = time.time() + 240
    while True:
        e2e.check(time.time() < deadline, "the boss of level %d was not beaten" % level)
        s.hold(direction, 0.08)
        time.sleep(0.15)
        s.key("f", pause=2.0)  # the shotgun fires every 2 s
        image = s.grab()
        if not e2e.boss_bar_showing(image):
            s.keep(image, "level%d-boss-beaten" % level)
            break
        now = boss_health(image)
        if now >= health:
            direction = "a" if direction == "d" else "d"
        health = now
    # Back to the NPC (the shots pushed the duck that way already) for the
    # handover of the plants.
    s.hold("a", 2.0)
    e2e.talk_through(s, "level%d-handover" % level)
    s.wait_for("level%d-fog" % level,
               lambda im: im.count_where(FOG_TINT, (0, 0, 1280, 400), step=8) > 0.5, timeout=10)


def body(s):
    corridor = os.path.join(s.scratch, "corridor.zarvi")
    e2e.make_map("corridor", corridor)
    e2e.start_level_one(s, ["--map", corridor])
    for level in (1, 2, 3):
        play_level(s, level)
        if level < 3:
            s.wait_for("level%d-banner" % (level + 1), banner_showing, timeout=30)
            # The banner holds the game for 2.2 s.
            s.wait_for("level%d" % (level + 1), lambda im: not banner_showing(im), timeout=30)
            time.sleep(0.5)
    won = s.wait_for("you-win", win_showing, timeout=30)
    # R starts over on level 1: the win screen goes.
    s.key("r")
    again = s.wait_for("restarted", lambda im: not win_showing(im), timeout=20)
    e2e.check(again.difference(won) > 0.2, "R did not change the picture")


sys.exit(e2e.run("full_run", body))
