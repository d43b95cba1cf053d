#!/usr/bin/env python3
"""Writes docs/LEVELS.md (per level: what it teaches, its enemies and props, the throws of its
stored solution and the solver's runs to find it) and the gallery docs/levels/Level_N.png (each
level headless, at the moment the first winning throw is aimed), with a picture of each bank-shot
level's blade on its way down the wall. Run from the repository after a build:
python3 scripts/levels_docs.py"""

import collections
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "StageLevel")
SOLUTIONS = os.path.join(ROOT, "assets", "solutions")
GALLERY = os.path.join(ROOT, "docs", "levels")
GAME = os.path.join(ROOT, "build", "game")

# The levels built so that only a throw off a wall wins them, and how each is built so.
BANK_SHOTS = {
    9: ("the swordsman stands on a post down a bottomless well beyond a pit, under a low ceiling, "
        "and no arc the ceiling lets through comes down steeply enough past the well's thin near "
        "wall to reach him before it meets the far wall"),
    21: ("a parapet shuts the well at the end of a low corridor up to a slot under the roof: a "
         "blade that comes through the slot flies too fast and too flat to fall onto the guard "
         "before it meets the far wall, and none rests on the thin parapet to be thrown down from "
         "it"),
}

TEACHES = {
    1: "the throw: drag the way the blade should fly and let go; it cuts what it meets",
    2: "glass: the blade breaks a pane on its way",
    3: "a walking guard and a thrower on a platform",
    4: "a saw on the floor: land beyond it",
    5: "the boss: he takes several hits, stands up again elsewhere and shoots back",
    6: "a bomb chain: one blast sets off the next",
    7: "two panes, then a bomb at the guards' feet",
    8: "a saw on a bridge over a pit",
    9: ("a bank shot: no straight throw reaches the swordsman down the well; the far wall drops "
        "the blade onto him"),
    10: ("the boss on a ledge beyond a ravine, then on a perch back over the start: falling short "
         "loses"),
    11: "a moving bomb: the blast takes the guards beside it",
    12: "a cannon, and a thrower up on a wall",
    13: "climbing: a cannon at the top of the stairs",
    14: "glass before a thrower on a balcony, a guard below",
    15: "the boss behind a saw, then further off, then under a shelf at the far wall",
    16: "a thrower on a roofed shelf, a moving bomb before it",
    17: "two swordsmen on towers on either side: one throw each way",
    18: "cover: a thrower sees the player only past the wall",
    19: "a pit: a throw that falls short loses; crates that fade away",
    20: "the boss in a roofed courtyard, up on the ledges of both walls in turn",
    21: ("a bank shot: down a low corridor past a saw, through the slot over the well's parapet, "
         "off the far wall and onto the guard"),
    22: "a bomb chain: guards shut in a bunker die only by the blasts along its roof",
    23: "two heights: a patrol on the lawn, a thrower behind glass on a terrace",
    24: "a cannon on a bastion, saws before it and on top of it",
    25: "the boss stands up twice, each time nearer, coming down his dais past a running bomb",
    26: "a breather: one bomb before the deck takes both guards",
    27: "bombs on rails: their blasts take the guards by them, not the thrower beyond",
    28: "three pillars over a chasm: each throw must stop on the next pillar",
    29: "the gauntlet: a saw on the bridge, glass, a tower thrower and a cannon",
    30: "the last boss: four hits across the keep, past a saw and a bomb",
}


def prefab_counts(template):
    counts = collections.Counter()

    def walk(node):
        if "prefab" in node:
            name = node["prefab"].split("/")[-1]
            if name != "PlayerRig":
                counts[name] += 1
        for child in node.get("children", []):
            walk(child)

    walk(template)
    return counts


def screenshot(number, solution, script_path, frame=None, name=None):
    """The level at frame of its solution; by default as the first winning throw is aimed."""
    if frame is None:
        first_drags = [line for line in load_script(script_path) if line["type"] == "drag"]
        frame = (first_drags[1]["frame"] + 1 if len(first_drags) > 1
                 else solution["start_frame"] + 100)
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([GAME, "--headless", "--testing", "--seed", str(solution["seed"]),
                        "--level", str(number), "--data-dir", data, "--size", "960x540",
                        "--input", script_path, "--frames", str(frame), "--screenshot",
                        os.path.join(GALLERY, name or "Level_%d.png" % number)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def load_script(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    os.makedirs(GALLERY, exist_ok=True)
    numbers = sorted(int(name[6:-5]) for name in os.listdir(LEVELS)
                     if name.startswith("Level_") and name.endswith(".json"))
    rows = []
    bank_solutions = {}
    for number in numbers:
        with open(os.path.join(LEVELS, "Level_%d.json" % number)) as f:
            template = json.load(f)
        with open(os.path.join(SOLUTIONS, "Level_%d.json" % number)) as f:
            solution = json.load(f)
        screenshot(number, solution, os.path.join(SOLUTIONS, "Level_%d.jsonl" % number))
        if number in BANK_SHOTS:
            bank_solutions[number] = solution
            # A quarter of a second before the strike the blade is on its way down the wall.
            screenshot(number, solution, os.path.join(SOLUTIONS, "Level_%d.jsonl" % number),
                       solution["win_frame"] - 16, "Level_%d_bank.png" % number)
        things = ", ".join("%s x%d" % (k, v) if v > 1 else k
                           for k, v in sorted(prefab_counts(template).items()))
        throws = "; ".join("%g° %g px%s" % (t["angle"], t["length"],
                                               "" if i == 0 else " after %d frames" % t["wait"])
                           for i, t in enumerate(solution["throws"]))
        banks = "".join(", a strike off %s" % wall for wall in solution.get("banked_off", []))
        held = solution.get("also_seeds", 0)
        runs = "%d%s" % (solution["runs"], " (won under %d more seeds too)" % held if held else "")
        rows.append("| [%d](levels/Level_%d.png) | %s | %s | %d: %s%s | %s |" % (
            number, number, TEACHES.get(number, ""), things, len(solution["throws"]), throws,
            banks, runs))
    with open(os.path.join(ROOT, "docs", "LEVELS.md"), "w") as f:
        f.write("# The levels\n\n")
        f.write("Per level: what it teaches, what stands in it, the throws of its stored solution "
                "(`assets/solutions/`, found by `level_solve`; each throw is the drag's direction, "
                "0° to the right and 90° up, and its length in reference pixels) and the runs the "
                "solver played to find it, its measure of the level's difficulty; \"a strike off\" "
                "names the wall, floor or ceiling a strike's blade had met since its throw (a bank "
                "shot); \"won under more seeds too\" marks a solution found with "
                "`level_solve --also-seeds N`, which counts a win only when the same throws also "
                "win under the N seeds after the first (those runs count too), because the game's "
                "random choices (how a pane breaks, an enemy's weapon and stance) decided the "
                "plain one, and it would not win again in the all-levels run. The pictures "
                "(`docs/levels/`, taken on a landscape screen so that the whole level shows) show "
                "each level as its first winning throw is aimed. "
                "`python3 scripts/levels_docs.py` writes this page and the pictures again. "
                "`scripts/play_all_levels.py` plays all the solutions in a row from a fresh start "
                "(`assets/solutions/AllLevels.jsonl`), through the result screens, to `LevelIndex` "
                "one past the last level with the coins the levels pay; CI runs it. "
                "A player who opens a level and waits on its home screen must not lose it: "
                "`build/tools/levels/level_idle` plays every level from a fresh start for 120 s of "
                "game time without a touch, and names each level lost, after how long, and what "
                "struck the fighter.\n\n")
        f.write("| level | teaches | enemies and props | throws of the solution | solver's runs |\n")
        f.write("|---|---|---|---|---|\n")
        f.write("\n".join(rows) + "\n\n")
        if bank_solutions:
            f.write("## The bank shots\n\n")
            for number, solution in sorted(bank_solutions.items()):
                f.write("Level %d is built so that no straight throw wins it: %s. The stored "
                        "solution's strike comes off %s ([the blade on its way down]"
                        "(levels/Level_%d_bank.png)), and `build/tools/levels/level_solve %d "
                        "--direct` finds no win in any of its sequences of up to three throws.\n\n"
                        % (number, BANK_SHOTS[number], " and ".join(solution["banked_off"]),
                           number, number))
            f.write("`--direct` counts only strikes of a blade that met no wall, floor or ceiling "
                    "since its throw. `tests/levels/PlayOutcomeTest.cpp` replays each of these "
                    "stored solutions and checks that its strike is a bank shot.\n\n")
        f.write("## Gallery\n\n")
        for number in numbers:
            f.write("![Level %d](levels/Level_%d.png) " % (number, number))
        f.write("\n")


if __name__ == "__main__":
    main()
