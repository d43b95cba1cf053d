#!/usr/bin/env python3
"""Plays every level's stored solution in a row from a fresh data folder, through the real home
and result screens ("TAP TO PLAY", the win, "No, thanks"), and checks the run ends with
LevelIndex one past the last level and the coins the levels paid.

  python3 scripts/play_all_levels.py --write   composes assets/solutions/AllLevels.jsonl, level
                                               by level, from the stored solutions (--jobs N
                                               game runs at once, default 8; the script
                                               written does not depend on it)
  python3 scripts/play_all_levels.py           replays that script once and checks its end

Run from the repository after a build."""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "game")
SOLUTIONS = os.path.join(ROOT, "assets", "solutions")
ALL = os.path.join(SOLUTIONS, "AllLevels.jsonl")
GAMEDATA = "org.flingblade.game.gamedata"
NO_THANKS = (540, 824)      # the result screen's button, in reference pixels
RESULT_DELAY = 362          # frames from a win until that button takes a press
LATER = (540, 800)          # the rate-us dialog's button, which comes up after some levels
DIALOG_DELAY = 90           # frames from the press on "No, thanks" until "Later" takes one
SETTLE = 300
MAX_DELAY = 120             # frames a level's solution may be held back in the row


def level_limit():
    with open(os.path.join(ROOT, "assets", "scenes", "Game.json")) as f:
        return int(re.search(r'"LevelLimit":\s*(\d+)', f.read()).group(1))


def play(script, frames):
    """The trace of a fresh run with this script."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "input.jsonl")
        with open(path, "w") as f:
            for line in script:
                f.write(json.dumps(line) + "\n")
        trace = os.path.join(folder, "trace.jsonl")
        subprocess.run([GAME, "--headless", "--testing", "--seed", "1", "--data-dir",
                        os.path.join(folder, "data"), "--frames", str(frames), "--input", path,
                        "--trace", trace], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(trace) as f:
            return [json.loads(line) for line in f]


def stage(trace, event, level):
    for line in trace:
        if line["kind"] == "stage" and line["event"] == event and line["level"] == level:
            return line
    return None


def saved_data(trace):
    data = None
    for line in trace:
        if line["kind"] == "pref_written" and line["key"] == GAMEDATA:
            data = json.loads(line["value"])
    return data


def load(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def tap(frame, where):
    return [{"frame": frame, "type": "down", "x": where[0], "y": where[1]},
            {"frame": frame + 2, "type": "up", "x": where[0], "y": where[1]}]


def write_all(levels, jobs):
    script = []
    frames = 2000
    for level in range(1, levels + 1):
        trace = play(script, frames)
        started = stage(trace, "level_started", level)
        if not started and script:
            # The rate-us dialog holds the next level back until it is dismissed.
            script += tap(script[-1]["frame"] + DIALOG_DELAY, LATER)
            trace = play(script, frames)
            started = stage(trace, "level_started", level)
        if not started:
            sys.exit("Level_%d never started" % level)
        with open(os.path.join(SOLUTIONS, "Level_%d.json" % level)) as f:
            stored = json.load(f)
        shift = started["frame"] - stored["start_frame"]
        solution = load(os.path.join(SOLUTIONS, "Level_%d.jsonl" % level))
        # After other levels the random choices of the game have moved on, so a solution may
        # need to start a few frames (up to two seconds) later to win again; the earliest delay
        # that wins is kept.
        ended = None
        for first in range(0, MAX_DELAY, jobs):
            tries = [script + [dict(line, frame=line["frame"] + shift + delay) for line in solution]
                     for delay in range(first, min(first + jobs, MAX_DELAY))]
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                traces = list(pool.map(lambda t: play(t, t[-1]["frame"] + SETTLE), tries))
            for attempt, trace in zip(tries, traces):
                ended = stage(trace, "level_ended", level)
                if ended and ended["won"]:
                    script = attempt
                    break
            if ended and ended["won"]:
                break
        if not ended or not ended["won"]:
            sys.exit("Level_%d is not won when played after the others" % level)
        script += tap(ended["frame"] + RESULT_DELAY, NO_THANKS)
        frames = script[-1]["frame"] + 600
        print("Level_%d won at frame %d" % (level, ended["frame"]), flush=True)
    with open(ALL, "w") as f:
        for line in script:
            f.write(json.dumps(line) + "\n")


def check_all(levels):
    script = load(ALL)
    trace = play(script, script[-1]["frame"] + SETTLE)
    won = [l["level"] for l in trace if l["kind"] == "stage" and l["event"] == "level_ended"
           and l["won"]]
    data = saved_data(trace) or {}
    # Each level pays the reward the game set for it when it started ("CoinCurrent").
    reward = paid = 0
    for line in trace:
        if line["kind"] == "pref_written" and line["key"] == "CoinCurrent":
            reward = line["value"]
        elif line["kind"] == "stage" and line["event"] == "level_ended" and line["won"]:
            paid += reward
    print("levels won in a row: %s" % won)
    print("LevelIndex %s, Coin %s, the levels paid %d" % (data.get("LevelIndex"), data.get("Coin"),
                                                          paid))
    if won != list(range(1, levels + 1)):
        sys.exit("the run did not win every level in order")
    if data.get("LevelIndex") != levels + 1 or data.get("Coin") != paid:
        sys.exit("the saved data does not hold LevelIndex %d and %d coins" % (levels + 1, paid))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--write", action="store_true")
    parser.add_argument("--jobs", type=int, default=8, choices=range(1, 65), metavar="N")
    args = parser.parse_args()
    levels = level_limit()
    if args.write:
        write_all(levels, args.jobs)
    check_all(levels)


if __name__ == "__main__":
    main()
