#!/usr/bin/env python3
"""A whole game to "YOU WIN!" with real keys: on a small arena map, on each
of the three levels the duck hears the NPC's introduction (E), the console
adds the plants and clears the ordinary enemies, and the boss, which
`killall` spares, is beaten with the dash (K) and the shotgun (F): the debug
view's hitboxes show where the boss and the duck are (the HUD's objective
arrow the way to a boss still off the screen); the duck dashes through the
boss whenever the dash has recovered and, between dashes, turns to face it
and fires when the gun has reloaded. Then the duck walks back to the NPC
(following its hitbox, or the objective arrow while it is out of sight) and
hands over the plants (E), floats through the fog, and the next level begins
with its banner. After the third level the win screen shows; R then starts
level 1 again. Every step waits for what the screen shows, with a deadline;
the log gives the time of each stage."""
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


def banner_showing(image):
    return image.count(BANNER_OUTLINE, BANNER_RECT, tolerance=12) > 400


def win_showing(image):
    return (image.count(e2e.GREEN_OUTLINE, END_TITLE_RECT, tolerance=8) > 800
            and image.count(e2e.DEATH_OUTLINE, END_TITLE_RECT, tolerance=8) == 0)


def fight_boss(s, level):
    """Dash through the boss whenever it is close and the dash has
    recovered (a hit, and the boss ends up behind the duck at a distance),
    and fire whenever the gun has reloaded and the boss stands level with
    the duck in the pellets' reach: turn to face it, let the duck stop, fire.
    While the boss is off the screen the duck walks the way the objective
    arrow points. Until its health bar goes. The duck's feet are its box's
    bottom, the boss's position its box's centre; a shot leaves 38 px above
    the feet and falls, so it meets a boss level with the duck some 40 to
    250 px away."""
    last_shot = last_dash = 0.0
    actions = {"dash": 0, "shot": 0, "align": 0, "round": 0, "approach": 0}
    blocked, last_align = 0, None
    started = time.time()
    # Generous: a loaded machine draws few frames, and the game's clock runs
    # slower than the wall's.
    deadline = started + 480
    while True:
        image = s.grab()
        if time.time() > deadline:
            s.keep(image, "level%d-boss-timeout" % level)
            raise e2e.TestFailure("the boss of level %d was not beaten (%s)" % (level, actions))
        if not e2e.boss_bar_showing(image):
            s.keep(image, "level%d-boss-beaten" % level)
            e2e.log("level %d: boss beaten in %.1f s (%s)" % (level, time.time() - started, actions))
            return
        duck = image.bounds(e2e.DUCK_BOX)
        boss = image.bounds(e2e.ENEMY_BOX)
        if duck is None:
            continue  # a hit stop's frame
        if boss is None:
            actions["approach"] += 1
            e2e.toward_arrow(s, image, duck)  # meet the boss on its way
            continue
        duck_x, feet = e2e.centre(duck)[0], duck[3]
        boss_x, boss_y = e2e.centre(boss)
        dx, dy = boss_x - duck_x, boss_y - feet
        toward = "d" if dx > 0 else "a"
        if abs(dx) < 24:
            # On top of each other (against a wall, say, where a dash toward
            # the wall goes nowhere): dash out toward the middle of the
            # screen, through the boss.
            toward = "d" if duck_x < 640 else "a"
        if not -50 < dy < 20:
            actions["align"] += 1
            # The NPC can stand between the two, and hold them both: when
            # three tries up or down have left the duck and the boss where
            # they were (the camera follows the duck: the boss's box moves
            # on the screen whenever either moves), the duck steps round it.
            blocked = blocked + 1 if (duck, boss) == last_align else 0
            last_align = (duck, boss)
            if blocked >= 3:
                actions["round"] += 1
                blocked = 0
                s.hold(toward, 0.3)
                continue
            s.hold("s" if dy > 0 else "w", max(min(abs(dy + 15) / 240.0, 0.3), 0.04))
            continue
        blocked, last_align = 0, None
        now = time.time()
        if abs(dx) < 150 and now - last_dash > 0.62:
            # Through it: the dash hits once and leaves the boss behind. The
            # direction key stays down until the dash is over, so that the
            # dash goes its way whenever the game reads the K.
            s.xdotool("keydown", toward)
            s.xdotool("key", "k")
            time.sleep(0.22)
            s.xdotool("keyup", toward)
            last_dash = now
            actions["dash"] += 1
            continue
        if now - last_shot > 2.05 and 40 < abs(dx) < 250:
            e2e.step(s, [toward], 0.1)  # face the boss (the game sees the key for a frame)
            time.sleep(0.1)  # a moving duck does not fire
            s.xdotool("key", "f")
            last_shot = time.time()
            actions["shot"] += 1
            continue
        time.sleep(0.03)


def console(s, commands):
    """The console lines, typed quickly; a line entered before comes back
    with the Up key."""
    s.key("grave", pause=0.1)
    typed = set()
    for command in commands:
        if command in typed:
            s.xdotool("key", "Up", "Return")
        else:
            s.xdotool("type", "--delay", 12, command)
            s.xdotool("key", "Return")
            typed.add(command)
    s.key("grave", pause=0.1)
    # Keys go to the console while it is open: play waits until it is gone.
    s.wait_for("console-closed", lambda im: not console_showing(im), every=0.1, timeout=60)


def console_showing(image):
    return image.count(e2e.CONSOLE_PROMPT, (0, 600, 400, 120), tolerance=20) > 20


def phase(s, level, what):
    e2e.log("level %d: %s at %.1f s" % (level, what, time.time() - s.started))


def play_level(s, level):
    e2e.talk_through(s, "level%d-intro" % level)
    phase(s, level, "introduction heard")
    commands = ["addplant"] * 8 + ["killall"]
    if level == 1:
        commands = ["godmode 1", "give_gun", "ammo 999", "debug 1", "showhitboxes 1"] + commands
    console(s, commands)
    s.wait_for("level%d-boss" % level, e2e.boss_bar_showing, every=0.1)
    phase(s, level, "boss came")
    fight_boss(s, level)
    e2e.walk_to_npc(s, "level%d-back-at-npc" % level)
    phase(s, level, "back at the NPC")
    e2e.talk_through(s, "level%d-handover" % level)
    s.wait_for("level%d-fog" % level,
               lambda im: im.count_where(FOG_TINT, (0, 0, 1280, 400), step=8) > 0.5, timeout=60,
               every=0.1)
    phase(s, level, "fog")


def body(s):
    arena = os.path.join(s.scratch, "arena.zarvi")
    e2e.make_map("arena", arena)
    s.started = time.time()
    e2e.start_level_one(s, ["--map", arena])
    # The waits are generous: the fog lasts 8 s and a banner 2.2 s of the
    # game's clock, which runs slower than the wall's on a loaded machine.
    for level in (1, 2, 3):
        play_level(s, level)
        if level < 3:
            s.wait_for("level%d-banner" % (level + 1), banner_showing, timeout=180,
                       every=0.1)
            # The banner holds the game for 2.2 s.
            s.wait_for("level%d" % (level + 1), lambda im: not banner_showing(im), timeout=90,
                       every=0.1)
    won = s.wait_for("you-win", win_showing, timeout=180, every=0.1)
    phase(s, 3, "won")
    # R starts over on level 1: the win screen goes.
    s.key("r")
    again = s.wait_for("restarted", lambda im: not win_showing(im), timeout=60, every=0.1)
    e2e.check(again.difference(won) > 0.2, "R did not change the picture")


sys.exit(e2e.run("full_run", body))
