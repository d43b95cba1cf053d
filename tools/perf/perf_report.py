#!/usr/bin/env python3
"""Runs every performance figure of docs/PERFORMANCE.md and prints one table.

    python3 tools/perf/perf_report.py [--build build] [--runs 7] [--jobs 3] [--headless-only]
                                      [--window-only] [--json out.json]

Each figure is a median of several runs, since the machine may be busy with other work. Headless
throughput is CPU time (user + system) of the frames after the splash: the same run cut at two
frame counts, the difference divided into the game time it covers. In play is real fights: each stored solution replayed
from its level's start to its win, and the all-levels run; with valgrind installed, the
same two cuts under callgrind also give the instructions per frame, which the load does not
move, and those inside Bullet's own step: with them, how fast a fight would run if nothing but
Bullet's step were left, the bound on what any work outside Bullet can reach. Cold start is the wall time from exec until the run's trace (read through a pipe) shows frame 1, on a data folder an earlier
run left (the very first start, which makes the preference store, is given beside it). The window figures need Xvfb
(without it they are left out); the CPU per frame in a window is the game's own count of its main
thread's CPU time, less the part spent handing frames to the GL driver and swapping (the driver's
own threads are not on the main thread and not counted), from its "frame_cpu" trace line; with
valgrind installed, the same level and script are run headless with every frame built as a
window builds it (--build-frames) and its instructions per frame counted, the whole frame and its
building. The physics step is timed against Bullet's own step on the same world, in turn, in one benchmark; with
valgrind installed its instruction ratio is given too.
"""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_RATE = 60.0
FIRST_FRAME = 400  # the splash has handed over and the level is in play
LAST_FRAME = 3600
WINDOW_FRAMES = 1000  # a window runs its frames in real time at most
BULLET_STEP = "btDiscreteDynamicsWorld::stepSimulation*"  # Bullet's own work in a physics step
# A window's start screen takes a touch only once its cover has faded out, 0.4 s after the level
# starts (frame 391); the window's scripts tap this much after frame 400.
WINDOW_TAP_DELAY = 30


def throw_script(path):
    """A tap that starts play, then 32 throws, one every 100 frames. The tap comes 30 frames into
    the cut: in a window the start screen takes a touch only once the cover over it has faded
    out, 0.4 s after the level starts (frame 391); headless a tap at frame 400 was taken."""
    events = [(FIRST_FRAME + WINDOW_TAP_DELAY, "down", 540, 1000),
              (FIRST_FRAME + WINDOW_TAP_DELAY + 2, "up", 540, 1000)]
    frame = FIRST_FRAME + 40
    for _ in range(32):
        events.append((frame, "down", 400, 800))
        for step, (dx, dy) in enumerate([(60, 40), (160, 100), (300, 180)]):
            events.append((frame + 4 * (step + 1), "drag", 400 + dx, 800 + dy))
        events.append((frame + 20, "up", 700, 980))
        frame += 100
    with open(path, "w") as out:
        for f, kind, x, y in events:
            out.write(json.dumps({"frame": f, "type": kind, "x": x, "y": y}) + "\n")


def shifted_script(path, out_path, frames):
    """The input script with every event the given frames later. A stored solution taps to play
    at its level's frame 400, which in a window comes before the start screen takes a touch (as
    for the script of throws): the shifted copy plays the same fight in the window."""
    with open(path) as script, open(out_path, "w") as out:
        for line in script:
            if line.strip():
                event = json.loads(line)
                event["frame"] += frames
                out.write(json.dumps(event) + "\n")


def run(args, env=None):
    """Wall seconds and CPU seconds (user + system) of one run of a command."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(args, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def median_run(args, runs, env=None, use_cpu=True):
    return statistics.median(run(args, env)[1 if use_cpu else 0] for _ in range(runs))


class Game:
    def __init__(self, build, work):
        self.exe = os.path.join(build, "game")
        self.work = work
        self.count = 0

    def args(self, extra, data=None):
        """A run on a data folder of its own (a first start), or on the one given."""
        self.count += 1
        data = data or os.path.join(self.work, "data-%d" % self.count)
        return [self.exe, "--testing", "--seed", "1", "--data-dir", data] + extra

    def cold_start_ms(self, extra, runs, env=None):
        """Median exec to the first frame of a first start (the preference store is made then)
        and of a later start (on a data folder an earlier run left)."""
        first = statistics.median(first_frame_ms(self.args(extra + ["--frames", "1"]), env)
                                  for _ in range(runs))
        kept = os.path.join(self.work, "kept-data-%d" % self.count)
        run(self.args(["--frames", "1"] + extra, kept), env)
        later = statistics.median(first_frame_ms(self.args(extra + ["--frames", "1"], kept), env)
                                  for _ in range(runs))
        return first, later

    def frame_instructions(self, extra, first=None, last=None):
        """Instructions per frame over frames first..last (by default FIRST_FRAME..LAST_FRAME),
        counted by callgrind (immune to the machine's load): the two cuts run side by side."""
        return self.frame_instructions_start(extra, first, last)()

    def frame_instructions_start(self, extra, first=None, last=None,
                                 counted="engine::Engine::RunFrame*"):
        """Starts the two callgrind cuts and gives back what waits for them and works out the
        figure, so that many can run at once. Only the instructions inside the functions the
        pattern `counted` names are counted (by default the whole frame)."""
        first = first or FIRST_FRAME
        last = last or LAST_FRAME
        folder = tempfile.mkdtemp(prefix="frame-callgrind-")
        runs = {}
        for frames in (first, last):
            out = os.path.join(folder, "callgrind.%d" % frames)
            runs[frames] = (out, subprocess.Popen(
                ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                 "--collect-atstart=no", "--toggle-collect=" + counted] +
                self.args(extra + ["--frames", str(frames)]),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def finish():
            totals = {}
            for frames, (out, process) in runs.items():
                process.wait()
                with open(out) as report:
                    for line in report:
                        if line.startswith("totals:") or line.startswith("summary:"):
                            totals[frames] = int(line.split()[1])
            shutil.rmtree(folder, ignore_errors=True)
            return (totals[last] - totals[first]) / (last - first)

        return finish

    def real_time_factor(self, extra, runs, first=None, last=None):
        """Game seconds per CPU second over frames first..last (by default
        FIRST_FRAME..LAST_FRAME)."""
        first = first or FIRST_FRAME
        last = last or LAST_FRAME
        long = median_run(self.args(extra + ["--frames", str(last)]), runs)
        short = median_run(self.args(extra + ["--frames", str(first)]), runs)
        per_frame = max(long - short, 1e-9) / (last - first)
        return (1.0 / FRAME_RATE) / per_frame, per_frame * 1e6


def fights(solutions):
    """Each stored solution's level, its input script and the frames of its fight: from the
    level's start until its win, as the solution's record gives them."""
    found = []
    for name in os.listdir(solutions):
        if name.startswith("Level_") and name.endswith(".json"):
            with open(os.path.join(solutions, name)) as record:
                stored = json.load(record)
            found.append((stored["level"], os.path.join(solutions, name[:-5] + ".jsonl"),
                          stored["start_frame"], stored["win_frame"]))
    return sorted(found)


def all_levels_frames(path):
    """The all-levels run's last input frame (its final press on the result screen)."""
    with open(path) as script:
        return max(json.loads(line)["frame"] for line in script if line.strip())


def in_parallel(starts, jobs):
    """Runs the started measurements a few at a time (each start gives back its finish)."""
    results = []
    for first in range(0, len(starts), jobs):
        finishes = [start() for start in starts[first:first + jobs]]
        results += [finish() for finish in finishes]
    return results


def first_frame_ms(args, env=None):
    """Wall time from exec until the trace shows the first frame running."""
    folder = tempfile.mkdtemp(prefix="first-frame-")
    fifo = os.path.join(folder, "trace")
    os.mkfifo(fifo)
    start = time.perf_counter()
    game = subprocess.Popen(args + ["--trace", fifo], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    seen = None
    with open(fifo) as trace:
        for line in trace:
            if seen is None and json.loads(line).get("frame", 0) >= 1:
                seen = time.perf_counter() - start
    game.wait()
    shutil.rmtree(folder, ignore_errors=True)
    return seen * 1e3 if seen is not None else float("nan")


def frame_cpu(args, env, frames):
    """The windowed run's "frame_cpu" trace line: main-thread CPU milliseconds over its frames,
    and the part of it spent in the GL driver (frames handed over, buffers swapped)."""
    folder = tempfile.mkdtemp(prefix="window-cpu-")
    trace = os.path.join(folder, "trace.jsonl")
    subprocess.run(args + ["--frames", str(frames), "--trace", trace], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = None
    with open(trace) as lines:
        for line in lines:
            entry = json.loads(line)
            if entry.get("kind") == "frame_cpu":
                figures = entry
    shutil.rmtree(folder, ignore_errors=True)
    if figures is None:
        raise RuntimeError("the windowed run wrote no frame_cpu line")
    return figures


def window_frame_ms(game, window, env, runs, first=FIRST_FRAME, last=WINDOW_FRAMES):
    """Main-thread CPU per frame of frames first..last, ours and the driver's: each the median
    of the runs cut at both frame counts, the difference over the frames."""
    figures = {"own_ms": [], "driver_ms": [], "build_ms": []}
    for _ in range(runs):
        long = frame_cpu(game.args(window), env, last)
        short = frame_cpu(game.args(window), env, first)
        frames = long["frames"] - short["frames"]
        for key in figures:
            figures[key].append((long[key] - short[key]) / frames)
    return {key: statistics.median(values) for key, values in figures.items()}


def bench(build, name, pattern, runs):
    exe = os.path.join(build, "tools", "benchmarks", name)
    out = subprocess.run(
        [exe, "--benchmark_filter=" + pattern, "--benchmark_format=json",
         "--benchmark_repetitions=%d" % runs, "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    figures = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name", "median") != "median":
            continue
        figures[entry["run_name"].split("/")[0]] = entry
    return figures


def step_instruction_ratio(build, case):
    """Instructions of the project's physics steps over those of Bullet's own in the same run of
    the interleaved benchmark, counted by callgrind (immune to the machine's load)."""
    exe = os.path.join(build, "tools", "benchmarks", "bench_physics")
    folder = tempfile.mkdtemp(prefix="physics-callgrind-")
    out = os.path.join(folder, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                    "--collect-atstart=no", "--toggle-collect=*Level::Step()*",
                    "--toggle-collect=*Level::RawBulletStep()*", exe,
                    "--benchmark_filter=^BM_Ragdolls%sAgainstRawBullet$" % case,
                    "--benchmark_min_time=0.01"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    report = subprocess.run(["callgrind_annotate", "--inclusive=yes", out], capture_output=True,
                            text=True).stdout
    shutil.rmtree(folder, ignore_errors=True)
    counts = {}
    for line in report.splitlines():
        for name in ("Level::Step()", "Level::RawBulletStep()"):
            if name in line and name not in counts:
                counts[name] = int(line.split()[0].replace(",", ""))
    return counts["Level::Step()"] / counts["Level::RawBulletStep()"]


class Rows(list):
    """The table's rows, each printed as soon as it is measured (the table comes at the end)."""

    def append(self, row):
        super().append(row)
        print("  %s: %.3f %s" % (row[0], row[1], row[2]), file=sys.stderr, flush=True)


def start_xvfb():
    if not shutil.which("Xvfb"):
        return None, None
    display = ":%d" % (90 + os.getpid() % 100)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x2000x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=display)
    return server, env


def print_table(rows, json_path):
    width = max(len(r[0]) for r in rows)
    print("%-*s  %10s  %-4s  %s" % (width, "figure", "value", "unit", "target"))
    for name, value, unit, target in rows:
        print("%-*s  %10.3f  %-4s  %s" % (width, name, value, unit, target))
    if json_path:
        with open(json_path, "w") as out:
            json.dump([{"figure": r[0], "value": r[1], "unit": r[2], "target": r[3]} for r in rows],
                      out, indent=1)
    return 0


def bullet_row(rows, bullet_share, name, per_frame):
    """Bullet's own step's part of a window's frame, taken as its share of the instructions of
    the same frames counted headless (the step does the same work with or without a window)."""
    if name in bullet_share:
        rows.append(("window (Xvfb), %s: of which Bullet's own step (its share of the "
                     "instructions)" % name, per_frame["own_ms"] * bullet_share[name], "ms", ""))


def window_rows(game, options, rows, levels, script, cold_starts=True):
    """The window's rows: its frames counted headless with every frame built (valgrind), and
    with Xvfb the cold start in a window and the main thread's CPU per frame in one."""
    headless = ["--headless"]
    # The window's figures play a level with the script of throws; a small window keeps Mesa's
    # software rasteriser from taking minutes, and what is counted does not depend on its size.
    window = ["--level", str(options.window_level), "--input", script, "--size", "270x480"]
    fight = [f for f in levels if f[0] == options.window_fight]
    bullet_share = {}  # by the name of a count: Bullet's step's part of the frame's instructions
    if shutil.which("valgrind"):
        # The same frames headless with every frame built as a window builds it (none drawn):
        # the windowed frame's own work but SDL's events and the GL driver, counted by
        # callgrind, which the load does not move.
        counts = [("level %d in play" % options.window_level,
                   headless + ["--build-frames"] + window, FIRST_FRAME, WINDOW_FRAMES)]
        for level, inputs, start, won in fight:
            counts.append(("level %d's fight" % level,
                           headless + ["--build-frames", "--level", str(level), "--input",
                                       inputs, "--size", "270x480"], start, won))
        starts = []
        parts = ("engine::Engine::RunFrame*", "engine::FrameBuilder::Build*", BULLET_STEP)
        for _, built, start, end in counts:
            for counted in parts:
                starts.append(lambda built=built, start=start, end=end, counted=counted:
                              game.frame_instructions_start(built, start, end, counted))
        counted = in_parallel(starts, options.jobs)
        for i, (name, _, _, _) in enumerate(counts):
            whole, building, step = counted[len(parts) * i:len(parts) * (i + 1)]
            bullet_share[name] = step / whole
            rows.append(("window's frame counted headless, %s: instructions per frame"
                         % name, whole / 1e6, "M", ""))
            rows.append(("window's frame counted headless, %s: of which building the frame"
                         % name, building / 1e6, "M", ""))
            rows.append(("window's frame counted headless, %s: of which Bullet's own step"
                         % name, step / 1e6, "M", ""))

    server, env = start_xvfb()
    if server:
        try:
            if cold_starts:
                first, later = game.cold_start_ms([], options.runs, env)
                rows.append(("cold start in a window (Xvfb), exec to the first frame", later,
                             "ms", "<= 150"))
                rows.append(("cold start in a window, the very first (the store made)", first,
                             "ms", ""))
                # The same with SDL's dummy sound driver: this machine has no sound device, and
                # looking for one (a sound server started and given up on, then every ALSA
                # card) takes a tenth of a second. The game opens the device after the first
                # frame, so the two rows should differ only by noise.
                silent = dict(env, SDL_AUDIODRIVER="dummy")
                _, later = game.cold_start_ms([], options.runs, silent)
                rows.append(("cold start in a window, with a sound driver that opens at once",
                             later, "ms", ""))
            per_frame = window_frame_ms(game, window, env, max(1, options.runs // 2))
            rows.append(("window (Xvfb), level %d in play: main-thread CPU per frame outside "
                         "the GL driver" % options.window_level, per_frame["own_ms"], "ms",
                         "<= 0.5"))
            rows.append(("window (Xvfb), level %d in play: of which building the frame"
                         % options.window_level, per_frame["build_ms"], "ms", ""))
            bullet_row(rows, bullet_share, "level %d in play" % options.window_level, per_frame)
            rows.append(("window (Xvfb), level %d in play: main-thread CPU per frame in the "
                         "GL driver" % options.window_level, per_frame["driver_ms"], "ms", ""))
            # The heaviest stored fight, from its level's start to its win as recorded (in
            # real time the fight may end a little earlier or later).
            for level, inputs, start, won in fight:
                shifted = os.path.join(game.work, "window-fight-%d.jsonl" % level)
                shifted_script(inputs, shifted, WINDOW_TAP_DELAY)
                played = ["--level", str(level), "--input", shifted, "--size", "270x480"]
                per_frame = window_frame_ms(game, played, env, max(1, options.runs // 2),
                                            start + WINDOW_TAP_DELAY, won + WINDOW_TAP_DELAY)
                rows.append(("window (Xvfb), level %d's fight: main-thread CPU per frame "
                             "outside the GL driver" % level, per_frame["own_ms"], "ms",
                             "<= 0.5"))
                rows.append(("window (Xvfb), level %d's fight: of which building the frame"
                             % level, per_frame["build_ms"], "ms", ""))
                bullet_row(rows, bullet_share, "level %d's fight" % level, per_frame)
                rows.append(("window (Xvfb), level %d's fight: main-thread CPU per frame in "
                             "the GL driver" % level, per_frame["driver_ms"], "ms", ""))
        finally:
            server.terminate()
            server.wait()



def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--solutions", default=os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets",
        "solutions"), help="the stored solutions whose fights are measured")
    parser.add_argument("--jobs", type=int, default=3,
                        help="callgrind measurements at once (each runs two games)")
    parser.add_argument("--headless-only", action="store_true",
                        help="only the headless rows")
    parser.add_argument("--window-only", action="store_true",
                        help="only the window's frame: counted headless, and timed under Xvfb")
    parser.add_argument("--window-level", type=int, default=29,
                        help="the level played in the window with the script of throws (the "
                        "heaviest there)")
    parser.add_argument("--window-fight", type=int, default=29,
                        help="the level whose stored fight is played in the window (the "
                        "heaviest fight)")
    parser.add_argument("--json", help="also write the figures to this file")
    options = parser.parse_args()

    rows = Rows()
    work = tempfile.mkdtemp(prefix="perf-report-")
    try:
        game = Game(options.build, work)
        # The window's figure plays a level with a script of throws (it runs in real time, so a
        # fight of a few hundred frames is too short to tell its frames' cost from the start).
        script = os.path.join(work, "throws.jsonl")
        throw_script(script)
        headless = ["--headless"]
        solutions = options.solutions
        levels = fights(solutions)
        if options.window_only:
            window_rows(game, options, rows, levels, script, cold_starts=False)
            return print_table(rows, options.json)
        timed = []
        for level, inputs, start, won in levels:
            factor, _ = game.real_time_factor(headless + ["--level", str(level), "--input",
                                                          inputs], options.runs, start, won)
            timed.append(factor)
            rows.append(("headless, level %d fight (frames %d-%d): x real time"
                         % (level, start, won), factor, "x", ">= 200"))
        frames = sum(won - start for _, _, start, won in levels)
        # Over all the fights, each weighed by its frames: total game time over total CPU time.
        fights_factor = frames / sum((won - start) / factor
                                     for (_, _, start, won), factor in zip(levels, timed))
        rows.append(("headless, all %d fights (%d frames): x real time" % (len(levels), frames),
                     fights_factor, "x", ">= 200"))
        all_levels = os.path.join(solutions, "AllLevels.jsonl")
        last = all_levels_frames(all_levels)
        whole = headless + ["--input", all_levels]
        factor, per_frame = game.real_time_factor(whole, options.runs, FIRST_FRAME, last)
        rows.append(("headless, the all-levels run (frames %d-%d, result screens too): "
                     "x real time" % (FIRST_FRAME, last), factor, "x", ">= 200"))
        rows.append(("headless, the all-levels run: CPU per frame", per_frame, "us", ""))
        rest, rest_us = game.real_time_factor(headless, options.runs)
        rows.append(("headless, level at rest behind the home screen: x real time", rest, "x",
                     ">= 1000"))
        rows.append(("headless, level at rest: CPU per frame", rest_us, "us", ""))
        if shutil.which("valgrind"):
            starts = [lambda level=level, inputs=inputs, start=start, won=won:
                      game.frame_instructions_start(headless + ["--level", str(level),
                                                                "--input", inputs], start, won)
                      for level, inputs, start, won in levels]
            # Bullet's own step in each fight: what is left if everything else cost nothing.
            starts += [lambda level=level, inputs=inputs, start=start, won=won:
                       game.frame_instructions_start(headless + ["--level", str(level),
                                                                 "--input", inputs], start, won,
                                                     BULLET_STEP)
                       for level, inputs, start, won in levels]
            starts.append(lambda: game.frame_instructions_start(whole, FIRST_FRAME, last))
            starts.append(lambda: game.frame_instructions_start(headless))
            counted = in_parallel(starts, options.jobs)
            bullet = counted[len(levels):2 * len(levels)]
            for (level, _, start, won), count, step, factor in zip(levels, counted, bullet,
                                                                   timed):
                rows.append(("headless, level %d fight: instructions per frame" % level,
                             count / 1e6, "M", ""))
                rows.append(("headless, level %d fight: of which Bullet's own step" % level,
                             step / 1e6, "M", ""))
                rows.append(("headless, level %d fight: x real time if only Bullet's step were "
                             "left" % level, factor * count / step, "x", ""))
            heaviest = max(zip(levels, counted), key=lambda pair: pair[1])
            rows.append(("headless, the heaviest fight (level %d): instructions per frame"
                         % heaviest[0][0], heaviest[1] / 1e6, "M", ""))
            all_fights = sum((won - start) * count for (_, _, start, won), count
                             in zip(levels, counted)) / frames
            all_bullet = sum((won - start) * step for (_, _, start, won), step
                             in zip(levels, bullet)) / frames
            rows.append(("headless, all %d fights: instructions per frame" % len(levels),
                         all_fights / 1e6, "M", ""))
            rows.append(("headless, all %d fights: of which Bullet's own step" % len(levels),
                         all_bullet / 1e6, "M", ""))
            rows.append(("headless, all %d fights: x real time if only Bullet's step were left"
                         % len(levels), fights_factor * all_fights / all_bullet, "x", ""))
            rows.append(("headless, the all-levels run: instructions per frame",
                         counted[-2] / 1e6, "M", ""))
            rows.append(("headless, level at rest: instructions per frame", counted[-1] / 1e6,
                         "M", ""))
        if options.headless_only:
            return print_table(rows, options.json)
        first, later = game.cold_start_ms(headless, options.runs)
        rows.append(("cold start headless, exec to the first frame", later, "ms", "<= 50"))
        rows.append(("cold start headless, the very first (the store made)", first, "ms", ""))

        window_rows(game, options, rows, levels, script)

        physics = bench(options.build, "bench_physics", "AgainstRawBullet", options.runs)
        for case in ("LyingOnAFloor", "FallingOntoAFloor"):
            figures = physics["BM_Ragdolls%sAgainstRawBullet" % case]
            label = "sleeping" if case.startswith("Lying") else "awake"
            rows.append(("physics step, 10 ragdolls %s: project / raw Bullet" % label,
                         figures["ratio"], "x", "<= 1.2"))
            rows.append(("physics step, 10 ragdolls %s: project" % label, figures["ours_us"],
                         "us", ""))
            rows.append(("physics step, 10 ragdolls %s: raw Bullet" % label, figures["raw_us"],
                         "us", ""))
            if shutil.which("valgrind") and shutil.which("callgrind_annotate"):
                rows.append(("physics step, 10 ragdolls %s: project / raw Bullet, instructions"
                             % label, step_instruction_ratio(options.build, case), "x", ""))

        core = bench(options.build, "bench_core", "ForcedWrite", options.runs)
        rows.append(("forced write, time on the main thread",
                     core["BM_ForcedWriteOnTheMainThread"]["real_time"] / 1e3, "ms", "<= 0.1"))
        rows.append(("forced write, until durable",
                     core["BM_ForcedWriteUntilDurable"]["real_time"] / 1e3, "ms", ""))

        reload = bench(options.build, "bench_app", "LevelReloads", 1)["BM_LevelReloads"]
        rows.append(("memory after the first level", reload["first_MB"], "MB", ""))
        rows.append(("memory growth over 300 level reloads", reload["growth_MB"], "MB", "<= 1"))
        rows.append(("memory growth from the 10th reload to the 300th", reload["steady_growth_MB"],
                     "MB", "~0"))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    return print_table(rows, options.json)


if __name__ == "__main__":
    sys.exit(main())
