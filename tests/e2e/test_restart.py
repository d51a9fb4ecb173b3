#!/usr/bin/env python3
"""R restarts after death, and the pause menu's Restart starts the level
anew. On a small arena the duck hears the NPC, the plants are added from
the console, and the boss, left alone, kills the duck: "YOU DIED" shows; R
brings level 1 back. Then Escape opens the pause menu and Restart (third
row, after Resume and Settings) asks "ARE YOU SURE?"; YES closes the menu on
a fresh level."""
import os
import sys
import time

import zarvi_e2e as e2e

END_TITLE_RECT = (280, 280, 720, 110)
PAUSE_TITLE_RECT = (440, 230, 400, 80)
# The top edge of the question's box, drawn in the menus' green.
CONFIRM_EDGE_RECT = (340, 244, 600, 8)
MENU_GREEN = (120, 220, 90)


def died(image):
    return image.count(e2e.DEATH_OUTLINE, END_TITLE_RECT, tolerance=8) > 800


def paused(image):
    return image.count(e2e.GREEN_OUTLINE, PAUSE_TITLE_RECT, tolerance=8) > 300


def asking(image):
    return image.count(MENU_GREEN, CONFIRM_EDGE_RECT, tolerance=8) > 1000


def body(s):
    arena = os.path.join(s.scratch, "arena.zarvi")
    e2e.make_map("arena", arena)
    e2e.start_level_one(s, ["--map", arena])
    e2e.talk_through(s, "intro")
    s.console(*(["addplant"] * 8 + ["killall"]))
    s.wait_for("boss", e2e.boss_bar_showing)
    dead = s.wait_for("you-died", died, timeout=120)
    s.key("r")
    again = s.wait_for("restarted", lambda im: not died(im) and not e2e.boss_bar_showing(im))
    e2e.check(again.difference(dead) > 0.2, "R did not change the picture")
    time.sleep(0.5)
    s.key("Escape")
    menu = s.wait_for("paused", paused)
    e2e.check(not asking(menu), "the question shows before it is asked")
    s.key("Down", "Down", "Return")  # Restart
    s.wait_for("are-you-sure", asking)
    s.key("Down", "Return")  # YES
    fresh = s.wait_for("restarted-from-pause", lambda im: not paused(im))
    e2e.check(fresh.difference(menu) > 0.1, "Restart did not close the pause menu")


sys.exit(e2e.run("restart", body))
