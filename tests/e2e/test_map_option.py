#!/usr/bin/env python3
"""A map given with --map is the one played: a lake with a small island,
which looks nothing like the generated fields of level 1."""
import os
import sys

import zarvi_e2e as e2e


def watery(r, g, b):
    return b > r + 30 and b > g


def body(s):
    pond = os.path.join(s.scratch, "pond.zarvi")
    e2e.make_map("pond", pond)
    title, play = e2e.start_level_one(s, ["--map", pond])
    water = play.count_where(watery)
    e2e.log("share of water-blue pixels: %.2f" % water)
    e2e.check(water > 0.4, "the lake of the --map file is not on the screen")
    # The island with the duck lies in the middle: grass there.
    middle = play.count_where(lambda r, g, b: g > r + 15 and g > b, (540, 260, 200, 200))
    e2e.check(middle > 0.2, "no island in the middle of the lake")


sys.exit(e2e.run("map_option", body))
