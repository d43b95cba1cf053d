#!/usr/bin/env python3
"""Writes the boss's and the cannon's prefabs, clips and state machines:
    assets/prefabs/hazards/{Boss,BossDiesByClip,Cannon,Flag,Mover,FadingCrate}.json,
    assets/anim/hazards/*.json,
    assets/animators/hazards/*.json

The boss is the enemies' body (assets/enemies/MakePrefabs.py builds it; the bone layout is
theirs) with the Boss component instead of Enemy, bigger, in its own colours and crown, a
shield, a hand cannon that fires without aiming, and a skeleton laid out as the boss's getting
up expects: the armature turned -89.98 degrees about x and the pelvis +89.98 back, so the pelvis
stands as an ordinary enemy's does. The boss's clips key every bone but the pelvis, so that a
clip restores the whole pose after the ragdoll has thrown the limbs about. Rerun after changes:
    python3 assets/hazards/MakePrefabs.py
"""

import copy
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "enemies"))
import MakePrefabs as enemies  # noqa: E402

ARMATURE_TURN = 89.98
BOSS_SCALE = 1.45
# The rest pose of the boss's limbs: the right arm holds the cannon straight ahead.
AIM = {
    "Spine": (0, 0, 0), "Head": (0, 0, 0),
    "UpperArm_R": (-80, 0, 4), "LowerArm_R": (0, 0, 0),
    "UpperArm_L": (0, 0, -6), "LowerArm_L": (-20, 0, 0),
    "UpperLeg_R": (0, 0, 0), "LowerLeg_R": (0, 0, 0),
    "UpperLeg_L": (0, 0, 0), "LowerLeg_L": (0, 0, 0),
}
BOSS_SENSING = {"center": [0, 0.2, 6.0], "size": [1.5, 8.0, 12.0]}
CANNON_SENSING = {"center": [0, 1.5, 4.0], "size": [1.5, 10.0, 8.0]}


def turned_about_x(degrees, p):
    a = math.radians(degrees)
    x, y, z = p
    return [round(x, 6), round(y * math.cos(a) - z * math.sin(a), 6),
            round(y * math.sin(a) + z * math.cos(a), 6)]


def find(node, node_id):
    if node.get("id") == node_id:
        return node
    for child in node.get("children", []):
        found = find(child, node_id)
        if found:
            return found
    return None


def boss_clip(name, length, loop, changes, events=(), pelvis=None, back_to_rest=True):
    """A boss clip: every limb but the pelvis keyed from the aim pose at the start (unless its
    changes = {bone: [(time, euler), ...]} start elsewhere) and, with back_to_rest, at the end."""
    bones = {}
    for bone, rest in AIM.items():
        frames = list(changes.get(bone, []))
        if not frames or frames[0][0] > 0:
            frames.insert(0, (0, rest))
        if back_to_rest:
            frames.append((length, rest))
        bones[bone] = enemies.rot(*frames)
    if pelvis:
        bones["Pelvis"] = pelvis
    return enemies.clip(name, length, loop, bones, events)


def boss_death_pelvis():
    # The enemies' fall on the back, in the boss's turned skeleton.
    rotations = [(0, 0), (0.6, -40), (1.0, -88)]
    positions = [(0, (0, 1.0, 0)), (0.6, (0, 0.7, -0.2)), (1.0, (0, 0.22, -0.5))]
    return {"rotation": enemies.keys(*[(t, (ARMATURE_TURN + x, 0, 0)) for t, x in rotations]),
            "position": enemies.keys(*[(t, turned_about_x(ARMATURE_TURN, p))
                                       for t, p in positions])}


BOSS_CLIPS = {
    "BossIdle": boss_clip("BossIdle", 2.0, True, {
        "Spine": [(1.0, (4, 0, 0))], "Head": [(1.0, (-4, 5, 0))],
        "UpperArm_R": [(1.0, (-84, 0, 4))], "UpperArm_L": [(1.0, (6, 0, -8))]}),
    # The hand cannon kicks back as the ball leaves it.
    "BossAttack": boss_clip("BossAttack", 1.0, False, {
        "UpperArm_R": [(0.45, (-82, 0, 4)), (0.55, (-105, 0, 4)), (0.75, (-80, 0, 4))],
        "Spine": [(0.5, (0, 0, 0)), (0.6, (-8, 0, 0))]},
        events=[{"time": 0.5, "function": "TriggerAttack"}]),
    # Getting up: crouched, then a roar with both arms up, then on guard and vulnerable again.
    "BossAppear": boss_clip("BossAppear", 1.2, False, {
        "Spine": [(0, (35, 0, 0)), (0.6, (-15, 0, 0))],
        "Head": [(0, (25, 0, 0)), (0.6, (-25, 0, 0))],
        "UpperArm_R": [(0, (-20, 0, 10)), (0.6, (-160, 0, 20))],
        "UpperArm_L": [(0, (-20, 0, -10)), (0.6, (-160, 0, -20))],
        "UpperLeg_R": [(0, (-60, 0, 0)), (0.6, (0, 0, 0))],
        "UpperLeg_L": [(0, (-60, 0, 0)), (0.6, (0, 0, 0))],
        "LowerLeg_R": [(0, (80, 0, 0)), (0.6, (0, 0, 0))],
        "LowerLeg_L": [(0, (80, 0, 0)), (0.6, (0, 0, 0))]},
        events=[{"time": 1.15, "function": "Vulnerable"}]),
    "BossDeath": boss_clip("BossDeath", 1.2, False, {
        "UpperLeg_R": [(1.0, (-70, 0, 0))], "UpperLeg_L": [(1.0, (-60, 0, 0))],
        "LowerLeg_R": [(1.0, (50, 0, 0))], "LowerLeg_L": [(1.0, (40, 0, 0))],
        "UpperArm_R": [(1.0, (-120, 0, 30))], "UpperArm_L": [(1.0, (-110, 0, -30))],
        "Head": [(1.0, (20, 0, 0))]}, pelvis=boss_death_pelvis(), back_to_rest=False),
}

# The cannon's clips turn its own parts: the barrel recoils at the shot, and a dead cannon's
# barrel droops and its carriage tips.
CANNON_CLIPS = {
    "CannonIdle": {"name": "CannonIdle", "length": 1.0, "loop": True, "bones": {}, "events": []},
    "CannonFire": {"name": "CannonFire", "length": 0.9, "loop": False,
                   "bones": {"Barrel": {"position": enemies.keys(
                       (0, (0, 0.85, 0)), (0.3, (0, 0.85, 0)), (0.36, (0, 0.85, -0.22)),
                       (0.8, (0, 0.85, 0)))}},
                   "events": [{"time": 0.3, "function": "TriggerAttack"}]},
    "CannonDeath": {"name": "CannonDeath", "length": 0.8, "loop": False,
                    "bones": {"Barrel": {"rotation": enemies.keys((0, (0, 90, 330)),
                                                                  (0.6, (0, 90, 25))),
                                         "position": enemies.keys((0, (0, 0.85, 0)),
                                                                  (0.6, (0, 0.6, 0)))},
                              "Base": {"rotation": enemies.keys((0, (0, 90, 0)),
                                                                (0.6, (0, 90, -14)))}},
                    "events": []},
}


# A banner on a pole for RandomAnimation: its third clip (a flutter) is swapped at start for one
# of its two variants, so banners side by side do not wave in step.
def flag_clip(name, length, swing):
    return {"name": name, "length": length, "loop": True,
            "bones": {"Cloth": enemies.rot((0, (0, 0, 0)), (length / 2, (0, swing, 0)),
                                           (length, (0, 0, 0)))},
            "events": []}


FLAG_CLIPS = {"FlagStill": flag_clip("FlagStill", 2.0, 4), "FlagWave": flag_clip("FlagWave", 1.2, 18),
              "FlagFlutter": flag_clip("FlagFlutter", 0.8, 26),
              "FlagFlutterSlow": flag_clip("FlagFlutterSlow", 1.4, 30),
              "FlagFlutterFast": flag_clip("FlagFlutterFast", 0.5, 22)}


def flag_controller():
    # The third clip of the list, the one RandomAnimation replaces, is the flutter it plays.
    states = [("Still", "FlagStill"), ("Wave", "FlagWave"), ("Flutter", "FlagFlutter")]
    return {"parameters": [],
            "layers": [{"name": "Base", "defaultState": "Flutter",
                        "states": [{"name": n, "clip": f"anim/hazards/{c}"} for n, c in states],
                        "transitions": []}]}


def flag():
    return {"name": "Flag", "components": [
                {"type": "Animator", "controller": "animators/hazards/Flag"},
                {"type": "RandomAnimation",
                 "animationClips": ["anim/hazards/FlagFlutterSlow", "anim/hazards/FlagFlutterFast"]}],
            "children": [
                {"name": "Pole", "position": [0, 1.2, 0], "scale": [0.08, 2.4, 0.08],
                 "components": [{"type": "MeshFilter", "mesh": "builtin/Cylinder"},
                                {"type": "MeshRenderer", "material": "hazards/Painted"}]},
                {"name": "Cloth", "position": [0, 2.1, 0],
                 "children": [{"name": "Banner", "position": [0.45, 0, 0], "scale": [0.9, 0.55, 0.03],
                               "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                                              {"type": "MeshRenderer", "material": "hazards/Boss"}]}]}]}


# A block that a level pushes across with the 2D mover, and a crate that shrinks away on time.
def mover():
    return {"name": "Mover", "layer": "Wall",
            "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                           {"type": "MeshRenderer", "material": "hazards/Painted"},
                           {"type": "Rigidbody2D", "bodyType": 1},
                           {"type": "BoxCollider2D"},
                           {"type": "MovingObject", "pos1": [0, 0], "pos2": [1, 0], "isMove": True,
                            "force": 1.5}]}


def fading_crate():
    return {"name": "FadingCrate",
            "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                           {"type": "MeshRenderer", "material": "hazards/Painted"},
                           {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2},
                           {"type": "AutoDisappear", "delay": 9}]}


def controller(idle, attack, extra_states):
    states = [("Idle", idle), ("AttackRange", attack)] + extra_states
    transitions = [
        {"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead"}], "duration": 0.1},
        {"from": "Idle", "to": "AttackRange", "conditions": [{"parameter": "InRange"}],
         "duration": 0.08},
        {"from": "AttackRange", "to": "Idle", "exitTime": 1, "duration": 0.1}]
    if any(name == "Appear" for name, _ in extra_states):
        transitions.append({"from": "Appear", "to": "Idle", "exitTime": 1, "duration": 0.1})
    return {"parameters": [{"name": "isMove", "type": "bool", "default": False},
                           {"name": "InRange", "type": "trigger"},
                           {"name": "IsDead", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Idle",
                        "states": [{"name": n, "clip": f"anim/hazards/{c}"} for n, c in states],
                        "transitions": transitions}]}


def ball(node_id, name, speed, radius, scale):
    return {"id": node_id, "name": name, "active": False, "layer": "Thrown", "scale": [scale] * 3,
            "components": [{"type": "MeshFilter", "mesh": "builtin/Sphere"},
                           {"type": "MeshRenderer", "material": "hazards/Ball"},
                           {"type": "SphereCollider", "radius": 0.5},
                           {"type": "Rigidbody", "mass": 1, "useGravity": False},
                           {"type": "CannonBullet", "speed": speed, "radius": radius,
                            "par": "prefabs/hazards/Explosion", "mesh": {"ref": node_id}}]}


def boss():
    hand_cannon = {
        "id": "heldWeapon", "name": "HandCannon", "layer": "Ignore Raycast",
        "rotation": [0, 0, 90], "scale": [0.55, 0.55, 0.55],
        "components": [{"type": "Rigidbody", "mass": 0.5, "isKinematic": True},
                       {"type": "MeshFilter", "mesh": "hazards/CannonBarrel"},
                       {"type": "MeshRenderer", "material": "hazards/Painted"}],
        "children": [{"id": "muzzle", "name": "Muzzle", "position": [-1.5, 0, 0]}]}
    detection = {"type": "CannonAttack", "isBoss": True, "cannon": {"ref": "heldWeapon"},
                 "posShot": {"ref": "muzzle"}, "bomb": {"ref": "ball"}, "force": 150}
    root = enemies.enemy("Boss", "animators/hazards/Boss", BOSS_SENSING, detection, hand_cannon,
                         2, "hazards/Boss")
    root["tag"] = "Boss"
    root["scale"] = [BOSS_SCALE] * 3
    body = root["components"][0]
    body["type"] = "Boss"
    for enemy_only in ("detection", "speed"):
        body.pop(enemy_only, None)
    body.update({"enemyDetection": {"ref": "detection"}, "armature": {"ref": "armature"},
                 "shield": {"ref": "shield"}, "nextSpawnInfos": []})
    root["components"].append({"type": "DetecRangeAttack", "boss": {"ref": "enemy"},
                               "cannonAttack": {"ref": "detection"}})
    armature = root["children"][0]
    armature["id"] = "armature"
    armature["rotation"] = [-ARMATURE_TURN, 0, 0]
    pelvis = armature["children"][0]
    pelvis["rotation"] = [ARMATURE_TURN, 0, 0]
    pelvis["position"] = turned_about_x(ARMATURE_TURN, pelvis["position"])
    find(root, "hat")["components"][2]["material"] = "hazards/BossCrown"
    root["children"].append({
        "id": "shield", "name": "Shield", "active": False, "position": [0, 1.05, 0],
        "scale": [2.2, 2.5, 2.2],
        "components": [{"type": "MeshFilter", "mesh": "builtin/Sphere"},
                       {"type": "MeshRenderer", "material": "hazards/Shield", "sortingOrder": 1},
                       {"type": "SphereCollider", "radius": 0.5},
                       {"type": "Shield"}]})
    root["children"].append(ball("ball", "BossBall", 4.5, 1.2, 0.5))
    return root


def cannon():
    return {
        "id": "cannon", "name": "Cannon", "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "CharacterRagdoll", "special": True, "isAttack": True,
             "mainBody": [{"ref": "base"}], "animator": {"ref": "cannon"}},
            {"type": "Animator", "controller": "animators/hazards/Cannon"},
            {"type": "DetecRangeAttack", "cannonAttack": {"ref": "detection"}}],
        "children": [
            # The carriage and the barrel are built along x; turned a quarter about y under the
            # root (which faces +z), they show their side whichever way the cannon faces.
            {"id": "base", "name": "Base", "layer": "Enemy", "rotation": [0, 90, 0],
             "components": [{"type": "MeshFilter", "mesh": "hazards/CannonBase"},
                            {"type": "MeshRenderer", "material": "hazards/Painted"},
                            {"type": "BoxCollider", "center": [0, 0.45, 0],
                             "size": [1.5, 0.9, 0.8]}]},
            {"id": "barrel", "name": "Barrel", "position": [0, 0.85, 0], "rotation": [0, 90, 330],
             "components": [{"type": "MeshFilter", "mesh": "hazards/CannonBarrel"},
                            {"type": "MeshRenderer", "material": "hazards/Painted"}],
             "children": [{"id": "muzzle", "name": "Muzzle", "position": [-1.35, 0, 0]}]},
            # The sensing sits inside the carriage's collider, which its sight rays pass out of;
            # its grandparent is the root, whose turn tells the barrel which side it faces.
            {"name": "Sensor", "children": [
                {"id": "detection", "name": "Detection", "layer": "Ignore Raycast",
                 "position": [0, 0.6, 0],
                 "components": [dict({"type": "BoxCollider", "isTrigger": True}, **CANNON_SENSING),
                                {"type": "CannonAttack", "anim": {"ref": "cannon"},
                                 "characterRagdoll": {"ref": "cannon"}, "detectionTag": "Player",
                                 "cannon": {"ref": "barrel"}, "posShot": {"ref": "muzzle"},
                                 "bomb": {"ref": "ball"}, "smoothTime": 0.12, "force": 250,
                                 "isCircle": True}]}]},
            ball("ball", "CannonBall", 6.0, 1.3, 0.42),
        ]}


def main():
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for name, data in {**BOSS_CLIPS, **CANNON_CLIPS, **FLAG_CLIPS}.items():
        enemies.write(os.path.join(assets, "anim", "hazards"), name, data)
    animators = os.path.join(assets, "animators", "hazards")
    enemies.write(animators, "Boss", controller("BossIdle", "BossAttack",
                                                [("Appear", "BossAppear"),
                                                 ("Dead", "BossDeath")]))
    enemies.write(animators, "Cannon", controller("CannonIdle", "CannonFire",
                                                  [("Dead", "CannonDeath")]))
    prefabs = os.path.join(assets, "prefabs", "hazards")
    enemies.write(prefabs, "Boss", boss())
    special = {"prefab": "prefabs/hazards/Boss", "name": "BossDiesByClip",
               "overrides": {"": {"Boss": {"special": True}}}}
    enemies.write(prefabs, "BossDiesByClip", special)
    enemies.write(prefabs, "Cannon", cannon())
    enemies.write(animators, "Flag", flag_controller())
    enemies.write(prefabs, "Flag", flag())
    enemies.write(prefabs, "Mover", mover())
    enemies.write(prefabs, "FadingCrate", fading_crate())


if __name__ == "__main__":
    main()
