#!/usr/bin/env python3
"""Writes the level templates Level_21 to Level_30 into assets/StageLevel: the second half of the
game, harder mixes of what the first twenty taught. Each level below is its own hand-set layout;
the pieces are spelled out by the helpers of MakeLevels.py. Run from anywhere:
python3 assets/levels/MakeLaterLevels.py"""

from MakeLevels import backdrop, block, boss, enemy, level, markers, prop, rig, write


def patrol(name, x, y, reach, colour=None, speed=1.0):
    """A swordsman walking reach units either way of x."""
    return enemy(name, x, y, facing_left=False, colour=colour,
                 overrides={"": {"Enemy": {"isMove": True, "posStart": [reach, 0, 0],
                                           "posEnd": [-reach, 0, 0], "speed": speed}}})


def saw(name, x, y, reach):
    return prop(name, "prefabs/hazards/Saw", x, y,
                overrides={"End1": {"position": [reach, 0, 0]},
                           "End2": {"position": [-reach, 0, 0]}})


def fixed_thrower(name, x, y, direc, colour=None):
    return enemy(name, x, y, kind="FixedThrower", colour=colour,
                 overrides={"": {"AutoAttack": {"direc": direc}}})


def cannon(name, x, y, facing_left=True):
    return {"prefab": "prefabs/hazards/Cannon", "name": name, "position": [x, y, 0],
            "rotation": [0, -90 if facing_left else 90, 0]}


def moving_bomb(name, x, y, reach, speed=2.0):
    return prop(name, "prefabs/hazards/MovingBomb", x, y,
                overrides={"": {"Bomb": {"startPos": [-reach, 0], "endPos": [reach, 0],
                                         "speed": speed}}})


LEVELS = {}

# A low corridor ends in a narrow well whose mouth a parapet shuts up to a slot under the roof:
# a blade that comes through the slot flies too fast and too flat to fall onto the guard at the
# bottom before it meets the far wall, and no blade rests on the thin parapet to throw down from
# it, so only one that strikes the far wall and drops reaches him; a blade that lands short lies
# where a saw runs.
LEVELS[21] = level(21, [
    backdrop("levels/SkyIce"),
    block("Ground", -2.55, -4.5, 21.9, 5, "levels/Marble"),
    block("Parapet", 8.2, -1.4, 0.4, 1.2, "levels/Slate"),
    block("WellFloor", 9.2, -6.25, 1.6, 1.5, "levels/Marble"),
    block("FarWall", 10.75, -1, 1.5, 12, "levels/Slate"),
    block("Roof", 3, 0.85, 14, 0.5, "levels/Slate"),
    rig(-9, -2.0),
    *markers((-13, -3.5), (12, 10)),
    saw("SawTrack", 4.25, -1.1, 2.25),
    enemy("Enemy_0", 9.4, -5.5, colour="Red"),
    prop("Box_0", "prefabs/props/Box", -6.0, -1.6),
], fall_margin=4)

# Two guards shut in a bunker: only a blast through its roof reaches them, and only a chain of
# bombs along the roof brings one there.
LEVELS[22] = level(22, [
    backdrop("levels/SkyStorm"),
    block("Ground", 0, -2.5, 27, 1, "levels/Slate"),
    block("BunkerLeft", 4, -0.5, 1, 3, "levels/Iron", layer="Obstacle", tag="Untagged"),
    block("BunkerRight", 12.5, -0.5, 1, 3, "levels/Iron", layer="Obstacle", tag="Untagged"),
    block("BunkerRoof", 8.25, 1.25, 9.5, 0.5, "levels/Iron", layer="Obstacle", tag="Untagged"),
    block("Rack", 7.6, -1.25, 1, 1.5, "levels/Wood"),
    block("Post", 1.4, -0.25, 0.6, 3.5, "levels/Wood"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    prop("Bomb_0", "prefabs/hazards/Bomb", 1.4, 2.0),
    prop("Bomb_1", "prefabs/hazards/Bomb", 4.4, 2.0),
    prop("Bomb_2", "prefabs/hazards/Bomb", 7.4, 2.0),
    prop("Bomb_3", "prefabs/hazards/Bomb", 7.6, 0.0),
    enemy("Enemy_0", 5.6, -2.0, colour="Blue"),
    enemy("Enemy_1", 9.8, -2.0, colour="Purple"),
    fixed_thrower("Enemy_2", 10.8, 1.5, [-1.0, 0.3]),
])

# A patrol on the lawn and a thrower on a brick terrace behind glass: no one throw takes both.
LEVELS[23] = level(23, [
    backdrop("levels/SkyMoss"),
    block("Lawn", 0, -2.5, 27, 1, "levels/Moss"),
    block("Terrace", 8.5, 0, 9, 4, "levels/Brick", layer="Obstacle", tag="Untagged"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", 5.0, 3.2),
    enemy("Enemy_0", 9.5, 2.0, kind="Thrower", colour="Green"),
    patrol("Enemy_1", 0, -2.0, 2, colour="Red"),
    prop("Box_0", "prefabs/props/Box", -4.0, -1.6),
])

# A cannon on a bastion, a saw before it on the sand and another on its top; a guard below.
LEVELS[24] = level(24, [
    backdrop("levels/SkyAmber"),
    block("Ground", 0, -2.5, 27, 1, "levels/Sand"),
    block("Bastion", 7.5, -0.5, 8, 3, "levels/Stone"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    saw("SawLow", -1, -1.1, 2.5),
    saw("SawHigh", 6.5, 1.9, 1.5),
    enemy("Enemy_0", 2.5, -2.0, colour="Green"),
    cannon("Cannon", 9.5, 1.0),
])

# The fifth boss comes down a rose-brick dais, standing up twice, nearer each time; a bomb
# runs before him.
LEVELS[25] = level(25, [
    backdrop("levels/SkyRose"),
    block("Ground", 0, -2.5, 27, 1, "levels/Brick"),
    block("LowDais", 6.5, -1.5, 4, 1, "levels/Marble"),
    block("HighDais", 11, 0, 4, 4, "levels/Marble"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    boss(11, 2, [(6.5, -1, True), (1.5, -2, True)]),
    moving_bomb("MovingBomb_0", 5.5, 1, 2.5),
    prop("Flag_0", "prefabs/hazards/Flag", 12.3, 2.0),
])

# A breather in the market: one bomb before the deck takes both guards on it.
LEVELS[26] = level(26, [
    backdrop("levels/SkySand"),
    block("Ground", 0, -2.5, 27, 1, "levels/Sand"),
    block("Deck", 5, -1.75, 8, 0.5, "levels/Wood"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    prop("Bomb_0", "prefabs/hazards/Bomb", 1.5, -1.0),
    enemy("Enemy_0", 2.8, -1.5, colour="Purple"),
    enemy("Enemy_1", 4.3, -1.5, colour="Green"),
    prop("FadingCrate_0", "prefabs/hazards/FadingCrate", -11.5, -1.5),
    prop("FadingCrate_1", "prefabs/hazards/FadingCrate", 8.5, -1.0),
    prop("Flag_0", "prefabs/hazards/Flag", 11.5, -2.0),
])

# Two bombs on rails: one under an iron gantry over two guards' heads, one on it by a patrol;
# their blasts take those three, and the thrower at the gantry's end needs a throw of its own.
LEVELS[27] = level(27, [
    backdrop("levels/SkyMidnight"),
    block("Ground", 0, -2.5, 27, 1, "levels/Iron"),
    block("Gantry", 6, 1.5, 10, 0.5, "levels/Iron"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    enemy("Enemy_0", 3.8, -2.0, colour="Purple"),
    enemy("Enemy_1", 5.8, -2.0, colour="Red"),
    patrol("Enemy_2", 4, 1.75, 1.5, colour="Blue"),
    enemy("Enemy_3", 10.5, 1.75, kind="Thrower", colour="Green"),
    moving_bomb("MovingBomb_0", 4.75, 0.6, 3),
    moving_bomb("MovingBomb_1", 4, 2.25, 2, speed=1.5),
    {"prefab": "prefabs/hazards/Mover", "name": "Drifter", "position": [0, 6.5, 0],
     "scale": [3, 0.4, 1],
     "overrides": {"": {"MovingObject": {"pos1": [-6, 6.5], "pos2": [-7, 6.5], "force": 0.5}}}},
])

# Three pillars over a chasm, each higher than the last, each with its own attacker: every
# throw has to stop on a pillar, or the blade is lost. The far pillar's thrower keeps the middle
# one's top under his knives, which break on the near pillar's face, short of the start.
LEVELS[28] = level(28, [
    backdrop("levels/SkyPlum"),
    block("Start", -10, -2.5, 7, 1, "levels/Stone"),
    block("PillarNear", -2, -3.5, 2, 5, "levels/Brick"),
    block("PillarMid", 4, -2.5, 2, 7, "levels/Brick"),
    block("PillarFar", 10, -1.5, 2.5, 9, "levels/Brick"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    enemy("Enemy_0", -2, -1.0, colour="Red"),
    enemy("Enemy_1", 4, 1.0, kind="Thrower", colour="Blue"),
    fixed_thrower("Enemy_2", 10, 3.0, [-1.0, -3.5]),
])

# The gauntlet: a saw on the bridge, a thrower behind glass on a tower, a guard at its foot
# and a cannon at the far end.
LEVELS[29] = level(29, [
    backdrop("levels/SkyStorm"),
    block("Start", -10, -2.5, 7, 1, "levels/Slate"),
    block("Bridge", 0, -2.5, 7, 0.4, "levels/Wood"),
    block("Far", 9, -2.5, 9, 1, "levels/Slate"),
    block("Tower", 8, -0.5, 1.5, 3, "levels/Stone", layer="Obstacle", tag="Untagged"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    saw("SawTrack", 0, -1.7, 3),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", 7.3, 2.2),
    enemy("Enemy_0", 6.2, -2.0, colour="Blue"),
    fixed_thrower("Enemy_1", 8.45, 1.0, [-1.0, 0.2], colour="Purple"),
    cannon("Cannon", 11.5, -2.0),
])

# The last boss, in the keep, just out of reach at first: he stands up on the walkway before a
# pane at its far end, then by the saw, then under the walkway beside a bomb. The saw runs clear
# of where a blade that knocked him down drops, so the fighter can wait there for him to stand
# up; the pane stands behind the boss, not before him, so how it breaks does not decide a hit.
LEVELS[30] = level(30, [
    backdrop("levels/SkyBlood"),
    block("Ground", 0, -2.5, 27, 1, "levels/Slate"),
    block("WallLeft", -13.5, 1.5, 1, 7, "levels/Stone"),
    block("WallRight", 13, 1.5, 1, 7, "levels/Stone"),
    block("Walkway", 9.5, 3, 5, 0.5, "levels/Wood"),
    rig(-9, -2.0),
    *markers((-13, -1.5), (13, 10)),
    boss(5.5, -2, [(9.5, 3.25, True), (-2, -2, True), (10.4, -2, True)]),
    saw("SawTrack", -0.5, -1.1, 1.5),
    prop("Bomb_0", "prefabs/hazards/Bomb", 11.9, -1.5),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", 12.1, 4.45),
    prop("Flag_0", "prefabs/hazards/Flag", 11.6, 3.25),
])

MATERIALS = {
    "SkyMoss": ("Unlit", [0.52, 0.62, 0.48, 1]),
    "SkyStorm": ("Unlit", [0.30, 0.36, 0.36, 1]),
    "SkyAmber": ("Unlit", [0.86, 0.58, 0.30, 1]),
    "SkyIce": ("Unlit", [0.64, 0.77, 0.86, 1]),
    "SkyRose": ("Unlit", [0.74, 0.48, 0.54, 1]),
    "SkySand": ("Unlit", [0.88, 0.76, 0.54, 1]),
    "SkyPlum": ("Unlit", [0.34, 0.21, 0.35, 1]),
    "SkyMidnight": ("Unlit", [0.11, 0.13, 0.23, 1]),
    "SkyBlood": ("Unlit", [0.42, 0.13, 0.15, 1]),
    "Moss": ("Lit", [0.33, 0.48, 0.30, 1]),
    "Brick": ("Lit", [0.58, 0.30, 0.24, 1]),
    "Slate": ("Lit", [0.27, 0.29, 0.33, 1]),
    "Iron": ("Lit", [0.40, 0.42, 0.46, 1]),
    "Sand": ("Lit", [0.82, 0.70, 0.46, 1]),
    "Marble": ("Lit", [0.84, 0.82, 0.77, 1]),
}


def main():
    write(MATERIALS, LEVELS)


if __name__ == "__main__":
    main()
