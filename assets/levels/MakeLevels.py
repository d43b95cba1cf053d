#!/usr/bin/env python3
"""Writes the level templates from Level_2 on into assets/StageLevel (Level_1, which teaches the
throw, is written by hand). Each level below is its own hand-set layout, numbered in the order of
the difficulty ramp; the helpers only spell out the JSON of the pieces they share. Run from
anywhere: python3 assets/levels/MakeLevels.py"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "StageLevel")


def block(name, x, y, w, h, material="levels/Stone", layer="Wall", tag="Ground", depth=3):
    return {"name": name, "tag": tag, "layer": layer, "position": [x, y, 0], "scale": [w, h, depth],
            "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                           {"type": "MeshRenderer", "material": material},
                           {"type": "BoxCollider"}]}


def backdrop(material, x=0, y=4, w=80, h=40):
    """A wall far behind the play, for the level's colour; it has no collider."""
    return {"name": "Backdrop", "position": [x, y, 6], "scale": [w, h, 0.5],
            "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                           {"type": "MeshRenderer", "material": material}]}


def rig(x, y):
    return {"prefab": "prefabs/player/PlayerRig", "position": [x, y, 0]}


def markers(left, right):
    return [{"name": "MaxLeft", "tag": "MaxLeft", "position": [left[0], left[1], 0]},
            {"name": "MaxRight", "tag": "MaxRight", "position": [right[0], right[1], 0]}]


def enemy(name, x, y, facing_left=True, kind="Enemy", colour=None, overrides=None):
    node = {"prefab": "prefabs/enemies/" + kind, "name": name, "position": [x, y, 0],
            "rotation": [0, -90 if facing_left else 90, 0]}
    o = dict(overrides or {})
    if colour:
        o["Body"] = {"SkinnedMeshRenderer": {"material": "enemies/" + colour}}
    if o:
        node["overrides"] = o
    return node


def boss(x, y, spawns, facing_left=True):
    """The boss and the spots he stands up at again, in order: each spot (x, y, facing_left) is
    one more hit."""
    return {"prefab": "prefabs/hazards/Boss", "name": "Boss", "position": [x, y, 0],
            "rotation": [0, -90 if facing_left else 90, 0],
            "overrides": {"": {"Boss": {"nextSpawnInfos": [
                {"nextPos": [sx, sy], "isRight": left} for sx, sy, left in spawns]}}}}


def prop(name, prefab, x, y, overrides=None, rotation=None):
    node = {"prefab": prefab, "name": name, "position": [x, y, 0]}
    if overrides:
        node["overrides"] = overrides
    if rotation:
        node["rotation"] = rotation
    return node


def level(number, children, fall_margin=6):
    return {"name": "Level_%d" % number,
            "components": [{"type": "SingleLevelController", "fallMargin": fall_margin}],
            "children": children}


LEVELS = {}

# A glass pane stands between the player and the swordsman: the blade goes through it.
LEVELS[2] = level(2, [
    backdrop("levels/SkyTeal"),
    block("Ground", 0, -2.5, 30, 1, "levels/Ground"),
    block("Step", 5, -1.5, 6, 1, "levels/Wood"),
    rig(-7, -2.0),
    *markers((-12, -1.25), (12, 14)),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", -1.5, -1.0),
    enemy("Enemy_0", 4, -1.0, colour="Red"),
])

# A guard walks the floor and a thrower on a platform above aims down at the player.
LEVELS[3] = level(3, [
    block("Ground", 0, -2.5, 30, 1, "levels/Ground"),
    block("Platform", 5.5, 0.25, 3, 0.5, "levels/Stone"),
    rig(-6, -2.0),
    *markers((-11, -1.25), (11, 15)),
    enemy("Enemy_0", 0.5, -2.0, facing_left=False, colour="Blue",
          overrides={"": {"Enemy": {"isMove": True, "posStart": [2, 0, 0], "posEnd": [-2, 0, 0],
                                    "speed": 1.2}},
                     "Armature/Pelvis/Spine/Head/Hat": {"MeshFilter": {"mesh": "enemies/Hat_1"}}}),
    enemy("Enemy_1", 5.5, 0.5, kind="FixedThrower",
          overrides={"": {"AutoAttack": {"direc": [-1.0, -2.5]}}}),
    prop("Box_0", "prefabs/props/Box", 8.5, -1.6),
])

# A saw runs along the floor between the player and two swordsmen on a low shelf.
LEVELS[4] = level(4, [
    backdrop("levels/SkyTeal"),
    block("Ground", 2, -2.5, 36, 1, "levels/Ground"),
    block("Shelf", 8, -1.0, 6, 2, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 10)),
    prop("SawTrack", "prefabs/hazards/Saw", -1, -1.1,
         overrides={"End1": {"position": [3.0, 0, 0]}, "End2": {"position": [-3.0, 0, 0]}}),
    enemy("Enemy_0", 6.5, 0.0, colour="Blue"),
    enemy("Enemy_1", 9.5, 0.0),
])

# The first boss: an open yard between two stone pillars; knocked down on the ground, he stands
# up again on a plinth further off, so the second throw has to rise.
LEVELS[5] = level(5, [
    backdrop("levels/SkyEmber"),
    block("Ground", 1, -2.5, 34, 1, "levels/Stone"),
    block("PillarLeft", -13, 1.5, 1, 7, "levels/Stone"),
    block("PillarRight", 15, 1.5, 1, 7, "levels/Stone"),
    block("Plinth", 8, -1.0, 3, 2, "levels/Stone"),
    rig(-7, -2.0),
    *markers((-13, -1.5), (15, 10)),
    boss(-1.5, -2, [(8, 0, True)], facing_left=False),
    prop("Flag_0", "prefabs/hazards/Flag", 12, -2.0),
])

# A row of bombs before three guards on a raised deck: one blast sets off the next.
LEVELS[6] = level(6, [
    backdrop("levels/SkyDusk"),
    block("Ground", 2, -2.5, 36, 1, "levels/Ground"),
    block("Deck", 6, -1.75, 10, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 10)),
    prop("Bomb_0", "prefabs/hazards/Bomb", 1.5, -1.0),
    prop("Bomb_1", "prefabs/hazards/Bomb", 4.5, -1.0),
    prop("Bomb_2", "prefabs/hazards/Bomb", 7.5, -1.0),
    enemy("Enemy_0", 3.0, -1.5),
    enemy("Enemy_1", 6.0, -1.5, colour="Blue"),
    enemy("Enemy_2", 9.0, -1.5),
])

# Two panes in a row before a pair of guards, bombs at their feet.
LEVELS[7] = level(7, [
    backdrop("levels/SkyNight"),
    block("Ground", 2, -2.5, 38, 1, "levels/Stone"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 10)),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", -3, -1.0),
    prop("GlassPane_1", "prefabs/breakables/GlassPane", 0, -1.0),
    prop("Bomb_0", "prefabs/hazards/Bomb", 4, -1.5),
    enemy("Enemy_0", 3, -2.0, colour="Purple"),
    enemy("Enemy_1", 5.5, -2.0, kind="Thrower"),
])

# A saw guards a narrow bridge over a pit; the swordsman waits on the far side.
LEVELS[8] = level(8, [
    backdrop("levels/SkyEmber"),
    block("Near", -7, -2.5, 8, 1, "levels/Ground"),
    block("Bridge", 2, -2.5, 10, 0.4, "levels/Wood"),
    block("Far", 11, -2.5, 8, 1, "levels/Ground"),
    rig(-8, -2.0),
    *markers((-12, -1.5), (15, 10)),
    prop("SawTrack", "prefabs/hazards/Saw", 2, -1.8,
         overrides={"End1": {"position": [3.5, 0, 0]}, "End2": {"position": [-3.5, 0, 0]}}),
    enemy("Enemy_0", 10, -2.0, colour="Blue"),
    prop("Flag_0", "prefabs/hazards/Flag", 13, -2.0),
])

# A bank shot: the swordsman stands on a post down a bottomless well across a pit, under a low
# ceiling. No arc the ceiling lets through comes down steeply enough to reach him past the
# well's thin near wall without touching the far one, and the pit and the well leave nowhere
# nearer to throw from: the blade has to strike the far wall above the well and drop down it
# onto him.
LEVELS[9] = level(9, [
    backdrop("levels/SkyDusk"),
    block("Ledge", -9.5, -2.5, 5, 1, "levels/Stone"),
    block("WallLeft", -12.5, 0.5, 1, 7, "levels/Stone"),
    block("Ceiling", -1.5, 3.75, 23, 0.5, "levels/Wood"),
    block("WellNear", 6.2, -0.75, 0.4, 4.5, "levels/Stone"),
    block("Post", 8.6, -3.5, 0.8, 1, "levels/Stone"),
    block("WellFar", 9.5, 0.25, 1, 7.5, "levels/Stone"),
    rig(-9, -2.0),
    *markers((-12, -1.5), (10, 10)),
    enemy("Enemy_0", 8.6, -3.0, colour="Red"),
])

# The second boss, on a high ledge beyond a ravine: falling short loses the level. He comes back
# at the far end of the ledge, then up on a perch back over the start, so the last throw goes
# back across the ravine.
LEVELS[10] = level(10, [
    backdrop("levels/SkyEmber"),
    block("Start", -7, -2.5, 8, 1, "levels/Ground"),
    block("Ledge", 7, -0.5, 12, 1, "levels/Stone"),
    block("Far", 14, 3.0, 1, 8, "levels/Stone"),
    block("Perch", -5, 3.0, 3, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-12, -1.5), (14, 11)),
    boss(5, 0, [(10, 0, False), (-5, 3.25, False)], facing_left=False),
    prop("Flag_0", "prefabs/hazards/Flag", 12, 0.0),
])

# A bomb shuttles along a trench in front of the guards: time the throw to its pass.
LEVELS[11] = level(11, [
    backdrop("levels/SkyTeal"),
    block("Ground", 2, -2.5, 38, 1, "levels/Ground"),
    block("TrenchLeft", -0.5, -1.75, 1, 0.5, "levels/Wood"),
    block("TrenchRight", 6.5, -1.75, 1, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 10)),
    prop("MovingBomb_0", "prefabs/hazards/MovingBomb", 3, -1.5),
    enemy("Enemy_0", 2.0, -2.0, colour="Purple"),
    enemy("Enemy_1", 5.0, -2.0, colour="Blue"),
    enemy("Enemy_2", 9.0, -2.0),
])

# A cannon guards the gap before a high wall; a thrower waits on top of the wall.
LEVELS[12] = level(12, [
    backdrop("levels/SkyNight"),
    block("Ground", 1, -2.5, 34, 1, "levels/Stone"),
    block("Wall", 8, 0, 2, 4, "levels/Stone", layer="Obstacle", tag="Untagged"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (14, 11)),
    {"prefab": "prefabs/hazards/Cannon", "name": "Cannon", "position": [-1.0, -2, 0],
     "rotation": [0, 90, 0]},
    enemy("Enemy_0", 8, 2.0, kind="Thrower"),
    prop("Box_0", "prefabs/props/Box", 3.5, -1.6),
])

# Stairs up to a cannon at the top, with a swordsman on the middle step.
LEVELS[13] = level(13, [
    backdrop("levels/SkyTeal"),
    block("Ground", 2, -2.5, 38, 1, "levels/Ground"),
    block("StepLow", 3, -1.5, 4, 1, "levels/Wood"),
    block("StepMid", 6, -0.5, 4, 3, "levels/Wood"),
    block("StepTop", 9.5, 0.5, 4, 5, "levels/Stone"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 11)),
    enemy("Enemy_0", 6, 1.0, colour="Green"),
    {"prefab": "prefabs/hazards/Cannon", "name": "Cannon", "position": [9.5, 3.0, 0],
     "rotation": [0, -90, 0]},
])

# A thrower behind glass on a high balcony, and a guard below it.
LEVELS[14] = level(14, [
    backdrop("levels/SkyEmber"),
    block("Ground", 2, -2.5, 38, 1, "levels/Stone"),
    block("Balcony", 8, 1.5, 6, 0.5, "levels/Wood"),
    block("Column", 10.5, -0.5, 1, 3.5, "levels/Stone"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 12)),
    prop("GlassPane_0", "prefabs/breakables/GlassPane", 5.5, 2.8),
    enemy("Enemy_0", 8, 1.75, kind="Thrower", colour="Blue"),
    enemy("Enemy_1", 4, -2.0),
    prop("Box_0", "prefabs/props/Box", 1.0, -1.6),
])

# The third boss, behind a saw that runs before him; he comes back further off on the floor, then
# under a shelf on the far wall, where a blade that flies high meets the shelf instead of him.
LEVELS[15] = level(15, [
    backdrop("levels/SkyNight"),
    block("Ground", 2, -2.5, 38, 1, "levels/Ground"),
    block("WallRight", 14, 1.5, 1, 7, "levels/Stone"),
    block("Shelf", 12, 1.5, 3, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (14, 10)),
    prop("SawTrack", "prefabs/hazards/Saw", -1, -1.1,
         overrides={"End1": {"position": [2.0, 0, 0]}, "End2": {"position": [-2.0, 0, 0]}}),
    boss(6, -2, [(10, -2, True), (12.5, -2, True)]),
])

# A high shelf with a fixed thrower, under a roof, behind a moving bomb.
LEVELS[16] = level(16, [
    backdrop("levels/SkyDusk"),
    block("Ground", 2, -2.5, 38, 1, "levels/Stone"),
    block("Shelf", 7, 0.5, 5, 0.5, "levels/Wood"),
    block("Roof", 7, 3.5, 7, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (15, 11)),
    prop("MovingBomb_0", "prefabs/hazards/MovingBomb", 3, 0.0),
    enemy("Enemy_0", 7, 0.75, kind="FixedThrower",
          overrides={"": {"AutoAttack": {"direc": [-1.0, -0.5]}}}),
    enemy("Enemy_1", 2, -2.0, colour="Red"),
])

# Two swordsmen on towers on either side of the player: a blade flies one way, so no single
# throw reaches both.
LEVELS[17] = level(17, [
    backdrop("levels/SkyNight"),
    block("Ground", 0, -2.5, 36, 1, "levels/Ground"),
    block("TowerBehind", -10, -0.5, 2, 3, "levels/Stone", layer="Obstacle", tag="Untagged"),
    block("TowerAhead", 7, 0.5, 2, 5, "levels/Stone", layer="Obstacle", tag="Untagged"),
    rig(-4, -2.0),
    *markers((-14, -1.5), (14, 12)),
    enemy("Enemy_0", -10, 1.0, facing_left=False, colour="Green"),
    enemy("Enemy_1", 7, 3.0, colour="Purple"),
])

# Cover: a thrower sees the player only past the wall between them; two swordsmen, one walking,
# stand before him.
LEVELS[18] = level(18, [
    block("Ground", 0, -2.5, 30, 1, "levels/Ground"),
    block("Cover", -1.0, -0.75, 0.6, 2.5, "levels/Stone", layer="Obstacle", tag="Untagged"),
    rig(-6, -2.0),
    *markers((-11, -1.25), (12, 15)),
    enemy("Enemy_0", 3.0, -2.0, colour="Green"),
    enemy("Enemy_1", 5.0, -2.0, facing_left=False, colour="Purple",
          overrides={"": {"Enemy": {"isMove": True, "posStart": [1.5, 0, 0], "posEnd": [-1.5, 0, 0],
                                    "speed": 1.0}},
                     "Armature/Pelvis/Spine/Head/Hat": {"MeshFilter": {"mesh": "enemies/Hat_1"}}}),
    enemy("Enemy_2", 8.5, -2.0, kind="Thrower", colour="Green"),
    prop("Box_0", "prefabs/props/Box", -3.5, -1.6),
])

# A pit before the guards, crates stacked at its edge that fade away; a block drifts overhead.
LEVELS[19] = level(19, [
    backdrop("levels/SkyDusk"),
    block("Near", -7, -2.5, 8, 1, "levels/Stone"),
    block("Far", 9, -2.5, 10, 1, "levels/Stone"),
    rig(-8, -2.0),
    *markers((-12, -1.5), (14, 10)),
    prop("FadingCrate_0", "prefabs/hazards/FadingCrate", -4, -1.5),
    prop("FadingCrate_1", "prefabs/hazards/FadingCrate", -4, -0.5),
    prop("FadingCrate_2", "prefabs/hazards/FadingCrate", 4.5, -1.5),
    {"prefab": "prefabs/hazards/Mover", "name": "Drifter", "position": [0, 6, 0],
     "scale": [2, 0.5, 1],
     "overrides": {"": {"MovingObject": {"pos1": [-2, 6], "pos2": [-3, 6], "force": 0.6}}}},
    enemy("Enemy_0", 7, -2.0, colour="Red"),
    enemy("Enemy_1", 11, -2.0, kind="FixedThrower",
          overrides={"": {"AutoAttack": {"direc": [-1.0, 0.5]}}}),
])

# The fourth boss, in a roofed courtyard, his back to the player at first. He comes back three
# times, facing the player: further off on the floor, on a ledge of the right wall, and last on a
# ledge of the left wall, behind where the fight began.
LEVELS[20] = level(20, [
    backdrop("levels/SkyTeal"),
    block("Ground", 1, -2.5, 32, 1, "levels/Stone"),
    block("WallLeft", -13, 1.5, 1, 7, "levels/Stone"),
    block("WallRight", 13, 1.5, 1, 7, "levels/Stone"),
    block("Roof", 0, 5.25, 27, 0.5, "levels/Wood"),
    block("LedgeRight", 11, 1.5, 3, 0.5, "levels/Wood"),
    block("LedgeLeft", -11, 1.5, 3, 0.5, "levels/Wood"),
    rig(-8, -2.0),
    *markers((-13, -1.5), (13, 10)),
    boss(2, -2, [(8, -2, True), (11, 1.75, True), (-11, 1.75, False)], facing_left=False),
])

MATERIALS = {
    "SkyTeal": [0.36, 0.62, 0.66, 1],
    "SkyEmber": [0.62, 0.33, 0.27, 1],
    "SkyDusk": [0.45, 0.38, 0.58, 1],
    "SkyNight": [0.20, 0.24, 0.38, 1],
}


def write(materials, levels):
    """Writes materials ({name: (shader, colour)}) beside this file and levels ({number:
    template}) into assets/StageLevel."""
    for name, (shader, colour) in materials.items():
        with open(os.path.join(HERE, name + ".material.json"), "w") as f:
            json.dump({"shader": shader, "colour": colour}, f)
            f.write("\n")
    for number, template in levels.items():
        with open(os.path.join(OUT, "Level_%d.json" % number), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


def main():
    write({name: ("Unlit", colour) for name, colour in MATERIALS.items()}, LEVELS)


if __name__ == "__main__":
    main()
