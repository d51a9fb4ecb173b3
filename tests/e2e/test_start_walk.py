#!/usr/bin/env python3
"""START on the title screen begins level 1 (the generated fields map), and
walking with a held key changes the picture much more than standing does."""
import sys
import time

import zarvi_e2e as e2e


def body(s):
    title, play = e2e.start_level_one(s)
    e2e.check(play.colour_count() > 12, "level 1 looks flat")
    # Level 1 is the green fields biome.
    green = play.count_where(lambda r, g, b: g > r + 15 and g > b + 15)
    e2e.check(green > 0.3, "level 1 is not mostly green fields (%.2f)" % green)
    time.sleep(0.5)
    still = s.shot("standing")
    idle_change = still.difference(play)
    s.hold("d", 1.2)
    time.sleep(0.3)
    walked = s.shot("walked-right")
    walk_change = walked.difference(still)
    e2e.log("picture change standing: %.3f, after walking: %.3f" % (idle_change, walk_change))
    e2e.check(walk_change > 0.15 and walk_change > 3 * idle_change,
              "walking did not change the picture")
    s.hold("s", 1.0)
    time.sleep(0.3)
    down = s.shot("walked-down")
    e2e.check(down.difference(walked) > 0.15, "walking down did not change the picture")


sys.exit(e2e.run("start_walk", body))
