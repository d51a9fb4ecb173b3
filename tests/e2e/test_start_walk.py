#!/usr/bin/env python3
"""START on the title screen begins level 1 (the generated fields map), and
the held movement keys walk the duck: right, then down. Where the duck is
comes from the debug view's hitboxes, as the duck's feet measured from the
NPC's (the camera follows the duck, so its own box hardly moves on the
screen). Each walk is a series of short steps until the duck has gone far
enough, so a slow machine only takes longer."""
import sys
import time

import zarvi_e2e as e2e

# Far enough to tell a walk from the rounding of the boxes, close enough to
# keep the NPC on the screen.
WALK = 96
STEADY = 3


def offset(image):
    """(x, y) of the duck's feet from the NPC's feet, or None while either
    box is not on the screen."""
    duck = image.bounds(e2e.DUCK_BOX)
    npc = image.bounds(e2e.NPC_BOX)
    if duck is None or npc is None:
        return None
    return ((duck[0] + duck[2]) / 2.0 - (npc[0] + npc[2]) / 2.0, duck[3] - npc[3])


def walk(s, key, axis, start, label):
    """Short presses of `key` until the duck's offset along `axis` (0 for x,
    1 for y) has grown by WALK; the other axis must stay put."""
    reached = {}

    def far_enough(image):
        now = offset(image)
        e2e.check(now is not None, "the duck or the NPC left the screen while walking %s" % label)
        reached["at"] = now
        return now[axis] - start[axis] >= WALK

    s.wait_for("walked-" + label, far_enough, action=lambda: s.hold(key, 0.12), every=0.05)
    now = settled(s, "stopped-" + label)
    e2e.check(now[axis] - start[axis] >= WALK, "walking %s fell back (%s to %s)" % (label, start, now))
    e2e.check(abs(now[1 - axis] - start[1 - axis]) <= STEADY,
              "walking %s also moved the duck across (%s to %s)" % (label, start, now))
    return now


def settled(s, label):
    """The duck's offset once it stands still: the same in two pictures in
    a row. A loaded machine may show a frame drawn before the game read the
    key's release, and the duck then goes on a step."""
    seen = {}

    def still(image):
        now = offset(image)
        e2e.check(now is not None, "the duck or the NPC left the screen")
        before, seen["at"] = seen.get("at"), now
        return before is not None and max(abs(now[0] - before[0]), abs(now[1] - before[1])) < 1

    s.wait_for(label, still, every=0.2)
    return seen["at"]


def body(s):
    title, play = e2e.start_level_one(s)
    e2e.check(play.colour_count() > 12, "level 1 looks flat")
    # Level 1 is the green fields biome.
    green = play.count_where(lambda r, g, b: g > r + 15 and g > b + 15)
    e2e.check(green > 0.3, "level 1 is not mostly green fields (%.2f)" % green)

    s.console("debug 1", "showhitboxes 1")
    first = settled(s, "hitboxes")
    # Standing still, the duck stays where it is.
    time.sleep(0.5)
    still = offset(s.wait_for("standing", lambda im: offset(im) is not None))
    e2e.log("duck from the NPC: %s, then standing: %s" % (first, still))
    e2e.check(max(abs(still[0] - first[0]), abs(still[1] - first[1])) <= STEADY,
              "the duck moved without a key")

    right = walk(s, "d", 0, still, "right")
    down = walk(s, "s", 1, right, "down")
    e2e.log("after walking right: %s, after walking down: %s" % (right, down))


sys.exit(e2e.run("start_walk", body))
