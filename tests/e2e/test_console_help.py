#!/usr/bin/env python3
"""The grave-accent key opens the console over the game, "help" answers with
its list of commands, and the key closes it again."""
import sys
import time

import zarvi_e2e as e2e

# The console stands at the bottom of the screen.
LOWER = (0, 300, 1280, 420)


def log_text(image):
    return image.count(e2e.CONSOLE_TEXT, LOWER, tolerance=20)


def body(s):
    e2e.start_level_one(s)
    time.sleep(0.5)
    before = s.shot("playing")
    s.key("grave")
    opened = s.wait_for("console-open",
                        lambda im: im.count(e2e.CONSOLE_PROMPT, (0, 600, 400, 120), tolerance=20) > 20)
    e2e.check(opened.difference(before) > 0.01, "the console did not change the picture")
    text_before = log_text(opened)
    s.type_text("help")
    s.key("Return", pause=0.5)
    answered = s.wait_for("help", lambda im: log_text(im) > text_before + 3000)
    e2e.log("console text pixels: %d before help, %d after" % (text_before, log_text(answered)))
    # The list fills most of the screen's height.
    rows = [y for y in range(0, 720, 4)
            if answered.count(e2e.CONSOLE_TEXT, (0, y, 640, 1), tolerance=20) > 0]
    e2e.check(len(rows) > 40 and min(rows) < 400, "the help list is too short")
    s.key("grave")
    closed = s.wait_for("console-closed", lambda im: log_text(im) < text_before + 500)
    e2e.check(closed.difference(answered) > 0.05, "closing the console changed nothing")


sys.exit(e2e.run("console_help", body))
