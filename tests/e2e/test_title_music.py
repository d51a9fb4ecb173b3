#!/usr/bin/env python3
"""The title screen appears in the window, and the title music is heard."""
import sys
import time

import zarvi_e2e as e2e


def body(s):
    s.write_settings(e2e.WINDOWED_PROFILE)
    s.start()
    title = s.wait_for("title", e2e.title_showing)
    # "ZARVI" in green, the selected "START" in the same green.
    e2e.check(title.count(e2e.MENU_SELECTED, (300, 120, 680, 150)) > 500,
              "the green title text is missing")
    e2e.check(title.count(e2e.MENU_SELECTED, (400, 380, 480, 180)) > 50,
              "no menu entry is selected")
    # Let the music play until the capture holds four seconds from its first
    # audible half second on (a loaded machine only takes longer), then read
    # what OpenAL mixed.
    deadline = time.time() + e2e.WAIT_TIMEOUT
    while True:
        s.check_running()
        rate, channels, samples = e2e.read_wav(s.capture)
        levels = e2e.rms_windows(rate, channels, samples)
        heard = [i for i, v in enumerate(levels) if v > 0.01]
        if heard and len(levels) - heard[0] >= 8:
            break
        e2e.check(time.time() < deadline, "the capture does not grow: %d half seconds, %s audible"
                  % (len(levels), len(heard)))
        time.sleep(0.25)
    e2e.log("capture: %d Hz, %d channels, %.1f s; RMS per half second: %s" % (
        rate, channels, len(samples) / channels / rate,
        " ".join("%.3f" % v for v in levels)))
    # Once it starts, the music goes on: most of what follows is audible.
    since = levels[heard[0]:]
    loud = [v for v in since if v > 0.01]
    e2e.check(len(loud) >= len(since) // 2 + 1,
              "the title music is not audible in the capture")
    # Close it as a player would: QUIT on the title screen ends with status 0.
    s.key("s", "s", "s")
    s.key("Return")
    e2e.check(s.wait_exit() == 0, "the game did not end with status 0 after QUIT")


sys.exit(e2e.run("title_music", body))
