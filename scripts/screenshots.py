#!/usr/bin/env python3
"""Takes the README's and the AppStream metadata's screenshots from the real
game: one per biome (fields, desert, cave), in play, with the HUD, enemies
and the NPC, in a 1280 x 720 window on an X server of its own. It drives the
game with real key presses through the end-to-end tests' helpers
(tests/e2e/zarvi_e2e.py).

    python3 scripts/screenshots.py --game build/zarvi --out docs/screenshots

`bash scripts/setup.sh screenshots` builds first and then runs this. The
maps of the three biomes are the generated ones, which repeat exactly; where
the enemies stand depends on the run.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import zarvi_e2e as e2e  # noqa: E402

# Extra arguments for the game: a fixed seed gives the same pictures on every
# run.
GAME_ARGS = ["--seed", "22"]

# The banner that opens levels 2 and 3 (outline colour, where it stands).
BANNER_OUTLINE = (200, 160, 70)
BANNER_RECT = (240, 280, 800, 160)
# How long the enemies get, after the NPC's introduction, to come out and
# close in on the duck before the picture is taken.
GATHER_SECONDS = 7.0


def banner_showing(image):
    return image.count(BANNER_OUTLINE, BANNER_RECT, tolerance=12) > 400


def save(image, path):
    """Writes a compact PNG: the frame's few hundred colours in a palette."""
    raw = path + ".raw.png"
    image.save_png(raw)
    subprocess.run(
        ["convert", raw, "-strip", "+dither", "-colors", "256",
         "-define", "png:compression-level=9", "-define", "png:exclude-chunks=date,time",
         "PNG8:" + path],
        check=True,
    )
    os.remove(raw)
    e2e.log("wrote %s (%d KiB)" % (path, os.path.getsize(path) // 1024))


def biome_shot(s, level, name, out):
    """Walks to the NPC's side, guided by the debug view's hitboxes, hears
    its introduction with the debug view off (the enemies wake up), lets
    them gather, and keeps the picture."""
    s.console("debug 1", "showhitboxes 1")
    e2e.walk_to_npc(s, "level%d-at-npc" % level)
    s.console("showhitboxes 0", "debug 0")
    e2e.talk_through(s, "level%d-intro" % level)
    time.sleep(GATHER_SECONDS)
    save(s.shot(name), os.path.join(out, name + ".png"))


def body(s, out):
    e2e.start_level_one(s, GAME_ARGS)
    # The duck stays unhurt while the pictures are taken; a shotgun and a
    # few plants show in the HUD.
    s.console("godmode 1", "give_gun", "ammo 12")
    s.console("addplant", "addplant", "addplant")
    biome_shot(s, 1, "fields", out)
    for level, name in ((2, "desert"), (3, "cave")):
        s.console("nextlevel")
        s.wait_for("level%d-banner" % level, banner_showing, timeout=30)
        s.wait_for("level%d" % level, lambda im: not banner_showing(im), timeout=30)
        s.console("addplant", "addplant")
        biome_shot(s, level, name, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True, help="the zarvi program (build/zarvi)")
    parser.add_argument("--out", required=True, help="folder for fields.png, desert.png, cave.png")
    args = parser.parse_args()
    game = os.path.abspath(args.game)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)

    # A run folder with the build's assets and no maps/ folder: the
    # generated maps, never a default map lying in the build folder.
    scratch = tempfile.mkdtemp(prefix="zarvi-screenshots-")
    run_dir = os.path.join(scratch, "run")
    os.makedirs(run_dir)
    os.symlink(os.path.join(os.path.dirname(game), "assets"), os.path.join(run_dir, "assets"))
    os.environ.update({
        "ZARVI_GAME": game,
        "ZARVI_RUN_DIR": run_dir,
        "ZARVI_E2E_ARTIFACTS": os.path.join(scratch, "steps"),
    })
    status = e2e.run("screenshots", lambda s: body(s, out))
    if status == 0:
        shutil.rmtree(scratch, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
