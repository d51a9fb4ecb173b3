#!/usr/bin/env python3
"""Where no window can be opened, the game says why in one line on its error
stream and exits with 1, instead of aborting or crashing: with no DISPLAY at
all, with a DISPLAY that nothing answers, and on an X server without OpenGL
(Xvfb with its GLX extension switched off)."""
import os
import shutil
import subprocess
import sys
import tempfile

import zarvi_e2e as e2e

PREFIX = "Zarvi: cannot open a window: "


def unused_display():
    for number in range(4000, 5000):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists(
            "/tmp/.X%d-lock" % number
        ):
            return ":%d" % number
    raise e2e.TestFailure("no unused display number")


def run_game(env, scratch, label):
    env = dict(env)
    env["APPDATA"] = os.path.join(scratch, "profile")
    env["ALSOFT_DRIVERS"] = "null"
    env.pop("USERPROFILE", None)
    result = subprocess.run(
        [e2e.environment_path("ZARVI_GAME")],
        cwd=e2e.environment_path("ZARVI_RUN_DIR"),
        env=env,
        stdin=subprocess.DEVNULL,
        capture_output=True,
        timeout=e2e.START_TIMEOUT,
    )
    out = result.stdout.decode(errors="replace")
    err = result.stderr.decode(errors="replace")
    with open(os.path.join(scratch, "artifacts", label + ".log"), "w") as f:
        f.write("exit status %d\n-- stdout\n%s-- stderr\n%s" % (result.returncode, out, err))
    e2e.log("%s: exit status %d, stderr %r" % (label, result.returncode, err))
    return result.returncode, out, err


def expect_one_line(label, status, out, err, wanted):
    e2e.check(status == 1, "%s: exit status %d, not 1" % (label, status))
    e2e.check(out == "", "%s: wrote to the standard output: %r" % (label, out))
    lines = err.splitlines()
    e2e.check(len(lines) == 1 and err.endswith("\n"), "%s: not one line: %r" % (label, err))
    e2e.check(lines[0].startswith(PREFIX), "%s: unexpected line %r" % (label, lines[0]))
    e2e.check(wanted in lines[0], "%s: %r does not say %r" % (label, lines[0], wanted))


def main():
    artifacts = e2e.artifact_folder()
    scratch = tempfile.mkdtemp(prefix="zarvi-e2e-no-window-")
    os.symlink(artifacts, os.path.join(scratch, "artifacts"))
    server = None
    try:
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        status, out, err = run_game(env, scratch, "no-display")
        expect_one_line("no DISPLAY", status, out, err, "no display (is DISPLAY set?)")

        env["DISPLAY"] = unused_display()
        status, out, err = run_game(env, scratch, "unanswered-display")
        expect_one_line("unanswered DISPLAY", status, out, err, "cannot connect to the display")

        server = e2e.XServer(scratch, extra_args=("-extension", "GLX"))
        env["DISPLAY"] = server.display
        status, out, err = run_game(env, scratch, "no-glx")
        expect_one_line("no GLX", status, out, err, "no OpenGL")
    except e2e.TestFailure as failure:
        e2e.log("FAILED: %s" % failure)
        e2e.log("artifacts: %s" % artifacts)
        return 1
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    e2e.log("no_window: passed (artifacts in %s)" % artifacts)
    return 0


sys.exit(main())
