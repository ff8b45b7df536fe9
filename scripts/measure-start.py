#!/usr/bin/env python3
"""Cold start of the game to an interactive main screen, in its real window under Xvfb.

Each run starts `inkvale --software` in a 540 x 960 window on a virtual X display and clocks,
with tools/firstframe, the time from exec until the window's picture stopped changing for
--settle milliseconds: the main screen drawn with its scenario, the game waiting for a
tap. The frame is kept once (--keep-frame) so a person can look at what was clocked.

When the Debian package `instead` is installed, its SDL player runs beside the game, run for
run in turn (game, peer, game, peer ...), so the ratio holds on a noisy machine: a one-room
game whose start() exits at once, software renderer, the same window size, timed from exec
to its exit. Without the package the script says so and measures the game alone.

Prints each run, then the medians of both, the median of the run-for-run ratios (game /
peer) and the ratio of the medians, and the peak memory (resident set) of each.

Needs: Xvfb (Debian `xvfb`), a C compiler and the X11 headers (`libx11-dev`) for the clock,
CMake for the release build (`--game PATH` takes a built game instead). Not part of CI.

Usage: scripts/measure-start.py [--runs N] [--settle MS] [--game PATH] [--new-player]
                                [--keep-frame FILE.ppm]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEER = "/usr/games/sdl-instead"
PEER_GAME = """-- $Name: Bench$
-- $Version: 0.1$
room { nam = 'main', disp = 'Начало', decor = 'Проверка скорости запуска.' }
function start()
  os.exit(0)
end
"""
WINDOW = "540x960"
TIMEOUT_MS = 15000
FIRSTFRAME_LINE = re.compile(r"first_ms=(?P<first>-?[\d.]+) .*settled_ms=(?P<settled>-?[\d.]+)"
                             r" .*child_maxrss_kb=(?P<rss>\d+)")


def fail(message):
    print("measure-start: " + message, file=sys.stderr)
    sys.exit(2)


def build_game():
    game = os.path.join(ROOT, "build", "release", "app", "inkvale")
    print("measure-start: building the release game (cmake --preset release)", flush=True)
    for command in (["cmake", "--preset", "release"],
                    ["cmake", "--build", "--preset", "release", "--target", "inkvale",
                     "--parallel", "4"]):
        if subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL).returncode != 0:
            fail("the release build failed: " + " ".join(command))
    return game


def build_clock(folder):
    source = os.path.join(ROOT, "tools", "firstframe", "firstframe.c")
    clock = os.path.join(folder, "firstframe")
    compiler = shutil.which("cc")
    if compiler is None:
        fail("needs a C compiler (cc) to build the first-frame clock " + source)
    built = subprocess.run([compiler, "-O2", "-o", clock, source, "-lX11"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if built.returncode != 0:
        fail("the first-frame clock did not build (the X11 headers come with the Debian "
             "package libx11-dev):\n" + built.stderr)
    return clock


def start_display():
    """A fresh Xvfb on the first free display from :77; returns (display, process)."""
    if shutil.which("Xvfb") is None:
        fail("needs Xvfb (Debian package xvfb) for a window nobody has to look at")
    for number in range(77, 120):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        display = ":%d" % number
        server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1080x1920x24", "-nolisten",
                                   "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return display, server
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        server.wait()
    fail("no X display could be started between :77 and :119")
    return None


def run_game(clock, game, env, settle, data, cloud, keep_frame):
    command = [clock, str(settle), str(TIMEOUT_MS), game, "--software", "--size", WINDOW,
               "--data-dir", data, "--cloud-dir", cloud]
    run_env = dict(env)
    if keep_frame:
        run_env["FF_DUMP"] = keep_frame
    done = subprocess.run(command, env=run_env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True)
    match = FIRSTFRAME_LINE.search(done.stdout)
    if done.returncode != 0 or match is None or float(match["first"]) < 0:
        fail("the game showed no frame within %d ms: %s" % (TIMEOUT_MS, done.stdout.strip()))
    return float(match["settled"]) / 1000.0, float(match["first"]) / 1000.0, int(match["rss"])


def run_peer(env, games, appdata):
    command = [PEER, "-nosound", "-software", "-appdata", appdata, "-gamespath", games, "-game",
               "bench", "-window", "-mode", WINDOW]
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        fail("the peer ended with code %d: %s" % (child.returncode, " ".join(command)))
    return seconds, usage.ru_maxrss


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=9, help="counted runs of each (9)")
    parser.add_argument("--settle", type=int, default=300,
                        help="ms the picture must stay unchanged to count as shown (300)")
    parser.add_argument("--game", help="a built inkvale (default: build the release preset)")
    parser.add_argument("--new-player", action="store_true",
                        help="a fresh data folder each run (a first start); by default a "
                             "returning player's, made by the warm-up run")
    parser.add_argument("--keep-frame", metavar="PREFIX",
                        help="write the frames of the warm-up run as PREFIX-<ms>.ppm")
    options = parser.parse_args()
    if options.runs < 1 or options.settle < 0:
        fail("--runs needs 1 or more and --settle 0 or more")

    game = os.path.abspath(options.game) if options.game else build_game()
    if not os.access(game, os.X_OK):
        fail("no game to run at " + game)
    with_peer = os.access(PEER, os.X_OK)
    if not with_peer:
        print("measure-start: the Debian package instead is not installed: measuring the "
              "game alone", flush=True)

    work = tempfile.mkdtemp(prefix="inkvale-start-")
    display, server = start_display()
    try:
        env = dict(os.environ, DISPLAY=display)
        clock = build_clock(work)
        games = os.path.join(work, "peer-games")
        os.makedirs(os.path.join(games, "bench"))
        with open(os.path.join(games, "bench", "main3.lua"), "w", encoding="utf-8") as out:
            out.write(PEER_GAME)
        cloud = os.path.join(work, "cloud")

        def data_folder(run):
            return os.path.join(work, "data-%d" % run if options.new_player else "data")

        # The warm-up: caches, and the returning player's save.
        run_game(clock, game, env, options.settle, data_folder(0), cloud, options.keep_frame)
        if with_peer:
            run_peer(env, games, os.path.join(work, "peer-app"))

        ours, firsts, our_rss, peers, peer_rss, ratios = [], [], [], [], [], []
        for run in range(1, options.runs + 1):
            shown, first, rss = run_game(clock, game, env, options.settle, data_folder(run),
                                         cloud, None)
            ours.append(shown)
            firsts.append(first)
            our_rss.append(rss)
            line = "run %d: game %.3f s (first frame %.3f s, %d MiB)" % (run, shown, first,
                                                                         rss // 1024)
            if with_peer:
                seconds, peak = run_peer(env, games, os.path.join(work, "peer-app"))
                peers.append(seconds)
                peer_rss.append(peak)
                ratios.append(shown / seconds)
                line += ", peer %.3f s (%d MiB), ratio %.2f" % (seconds, peak // 1024,
                                                                 shown / seconds)
            print(line, flush=True)

        print("game, exec to the main screen shown: median %.3f s (min %.3f, max %.3f); first "
              "frame median %.3f s; peak memory median %d MiB"
              % (median(ours), min(ours), max(ours), median(firsts), median(our_rss) // 1024))
        if with_peer:
            print("peer, exec to exit: median %.3f s (min %.3f, max %.3f); peak memory median "
                  "%d MiB" % (median(peers), min(peers), max(peers), median(peer_rss) // 1024))
            print("ratio game/peer: median of the runs %.2f, of the medians %.2f"
                  % (median(ratios), median(ours) / median(peers)))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
