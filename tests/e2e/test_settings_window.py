#!/usr/bin/env python3
"""The settings page switches a full-screen game (the default, without a
settings file) to a window, changes the window's size, writes both to the
settings file, and the next start of the program opens that window."""
import sys
import time

import zarvi_e2e as e2e


def body(s):
    s.start(fullscreen=True)
    e2e.check(s.size == (1920, 1080), "the first start is not full screen: %s" % (s.size,))
    s.wait_for("title-fullscreen", e2e.title_showing)
    s.key("Down", "Return")  # SETTINGS
    settings = s.shot("settings-fullscreen")
    s.key("Down", "Down", "Down")  # DISPLAY
    s.key("Right")  # FULLSCREEN -> WINDOWED: the window is made anew
    s.fullscreen = False
    s.find_window(size=(1280, 720))
    e2e.check(s.size == (1280, 720), "the window is %s, not 1280 x 720" % (s.size,))
    windowed = s.shot("settings-windowed")
    s.key("Up")  # RESOLUTION
    s.key("Right")  # 1280x720 -> 1600x900
    deadline = time.time() + e2e.WAIT_TIMEOUT
    while s.window_size() != (1600, 900) and time.time() < deadline:
        time.sleep(0.2)
    s.size = s.window_size()
    e2e.check(s.size == (1600, 900), "the window did not grow to 1600 x 900: %s" % (s.size,))
    bigger = s.shot("settings-1600x900")
    e2e.check(bigger.count(e2e.MENU_SELECTED) > 200, "the settings page is not drawn")
    saved = s.read_settings()
    e2e.log("settings file: %s" % saved)
    e2e.check(saved.get("fullscreen") == "0" and saved.get("res_width") == "1600"
              and saved.get("res_height") == "900", "the settings file does not hold the change")
    # Back, QUIT: the program ends normally.
    s.key("Escape")
    s.key("Down", "Down", "Return")  # from SETTINGS to QUIT
    e2e.check(s.wait_exit() == 0, "QUIT did not end the program with status 0")
    # The next start opens the window of the saved size.
    s.start()
    e2e.check(s.size == (1600, 900), "after a restart the window is %s" % (s.size,))
    title = s.wait_for("title-after-restart", e2e.title_showing)
    e2e.check(title.count(e2e.MENU_SELECTED) > 500, "the title is not drawn at 1600 x 900")


sys.exit(e2e.run("settings_window", body))
