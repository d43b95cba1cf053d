#!/usr/bin/env python3
"""Writes the player's and the weapon's prefabs: assets/prefabs/player/Player.json and Weapon.json,
and the shop's preview of the character holding the weapon (CharacterPreview.json) with its
"Showing" animation (assets/player/anim/).

The ragdoll's bone layout must equal PlayerAssets::Bones() in player/PlayerAssets.cpp (the skin
meshes are skinned to it); tests/player/PlayerPrefabTest.cpp checks that they agree. Rerun after
changing the layout or the tuning below:
    python3 assets/player/MakePrefabs.py
"""

import json
import math
import os

# name, parent, position in the root's space, capsule from a to b and radius (bone space), mass
BONES = [
    ("Pelvis", None, (0, 1.0, 0), (0, 0, -0.06), (0, 0, 0.06), 0.13, 3.0),
    ("Spine", "Pelvis", (0, 1.12, 0), (0, 0.1, 0), (0, 0.36, 0), 0.16, 3.0),
    ("Head", "Spine", (0, 1.64, 0), (0, 0.16, 0), (0, 0.22, 0), 0.17, 1.5),
    ("UpperArm_R", "Spine", (0, 1.56, -0.34), (0, -0.06, 0), (0, -0.27, 0), 0.065, 1.5),
    ("LowerArm_R", "UpperArm_R", (0, 0.92, -0.34), (0, 0.06, 0), (0, 0.26, 0), 0.06, 1.0),
    ("UpperArm_L", "Spine", (0, 1.56, 0.34), (0, -0.06, 0), (0, -0.27, 0), 0.065, 1.5),
    ("LowerArm_L", "UpperArm_L", (0, 0.92, 0.34), (0, 0.06, 0), (0, 0.26, 0), 0.06, 1.0),
    ("UpperLeg_R", "Pelvis", (0, 0.95, -0.13), (0, -0.08, 0), (0, -0.36, 0), 0.085, 1.5),
    ("LowerLeg_R", "UpperLeg_R", (0, 0.5, -0.13), (0, -0.06, 0), (0, -0.42, 0), 0.08, 1.2),
    ("UpperLeg_L", "Pelvis", (0, 0.95, 0.13), (0, -0.08, 0), (0, -0.36, 0), 0.085, 1.5),
    ("LowerLeg_L", "UpperLeg_L", (0, 0.5, 0.13), (0, -0.06, 0), (0, -0.42, 0), 0.08, 1.2),
]

# The joint's x axis is the world's depth axis, so its x angle is the bend seen on screen (the
# widest range; it faces +x, counter-clockwise lifts a limb forward). Its y axis runs along the
# bone (twist) and its z axis is the sideways swing. Limits in degrees: (low x, high x, y, z),
# None locks that axis. Springs hold the pose loosely so the body wobbles and can still fall.
JOINTS = {
    "Spine": (None, 15, 15, 900, 40),
    "Head": ((-35, 35), 25, 15, 250, 10),
    "UpperArm_R": ((-70, 170), 25, 50, 40, 4),
    "UpperArm_L": ((-70, 170), 25, 50, 40, 4),
    "LowerArm_R": ((-5, 140), None, None, 20, 2),
    "LowerArm_L": ((-5, 140), None, None, 20, 2),
    "UpperLeg_R": ((-30, 100), 15, 20, 700, 30),
    "UpperLeg_L": ((-30, 100), 15, 20, 700, 30),
    "LowerLeg_R": (None, None, None, 600, 25),
    "LowerLeg_L": (None, None, None, 600, 25),
}
# Where the joint sits in the child's space: the elbow of a forearm whose origin is the wrist
# (so the hand, which the aim pins to the grip, is the forearm's own origin); the bone's origin
# for every other bone.
ANCHORS = {"LowerArm_R": (0, 0.32, 0), "LowerArm_L": (0, 0.32, 0)}

# The balance strength by tilt (tilt / 180 degrees). Standing on two rounded feet, the body's
# weight tips it with about 18 kg x 9.81 x 1 m x sin(tilt); the balance gives
# sin(tilt / 2) x curve x UPRIGHT_TORQUE, so the curve must stay above ~0.035 near upright or the
# body topples. It rises towards 0.2 for a body that lies down, so a fallen player gets up, but
# slowly enough to wobble.
BALANCE_CURVE = [
    {"time": 0.0, "value": 0.06, "inTangent": 0.0, "outTangent": 0.6},
    {"time": 0.1, "value": 0.12, "inTangent": 0.6, "outTangent": 0.2},
    {"time": 0.5, "value": 0.2, "inTangent": 0.0, "outTangent": 0.0},
    {"time": 1.0, "value": 0.2, "inTangent": 0.0, "outTangent": 0.0},
]
UPRIGHT_TORQUE = 10000
# Bullet caps an angular spring at what a limb's small inertia can take in one step, so the leg
# springs alone cannot carry the body. The pelvis and each leg bone get a balance of their own
# that is firm near upright and lets go beyond about 55 degrees: the body stands and wobbles,
# and once knocked far enough it falls instead of being held up by invisible hands.
LEG_BALANCE_CURVE = [
    {"time": 0.0, "value": 0.03, "inTangent": 0.0, "outTangent": 0.1},
    {"time": 0.15, "value": 0.04, "inTangent": 0.0, "outTangent": 0.0},
    {"time": 0.3, "value": 0.0, "inTangent": 0.0, "outTangent": 0.0},
]
LEG_BALANCE_BONES = ("UpperLeg_R", "UpperLeg_L")

# The trunk stays in the picture's plane (no drift in depth, no turn out of it); the limbs swing
# freely and follow it through their joints. Frozen: position z, rotation x and y.
PLANAR = 8 | 16 | 32
PLANAR_BONES = ("Pelvis", "Spine", "Head")

# One bone carries the tag enemies sense the player by: an enemy loses sight of the player when
# a tagged collider leaves its volume, so a head or a hand leaving it must not count while the
# body is still inside.
SENSED_BONES = ("Spine",)

# The pelvis turns about its own long axis, where its inertia is a tenth of the spine's: without
# this drag the springs of the spine and hips set it shaking, and the shaking legs walk the
# standing body across the floor.
ANGULAR_DRAG = {"Pelvis": 8.0, "UpperLeg_R": 2.0, "UpperLeg_L": 2.0}

# Radians per second: a thrown axe turns about 1.6 times a second, readable at 60 frames.
SPIN_LIMIT = 10.0

# How far the two halves of a cut move apart, and the push a glass strike gives its shards.
WEAPON_CUT_SEPARATION = 0.04
SHARD_PUSH = 60
SHARD_RADIUS = 1.5

SKIN_COUNT = 8
WEAPON_COUNT = 8
# Resting turn (degrees about the depth axis), spin when thrown, grip points (hand positions).
WEAPONS = [
    (-35, False, (0, -0.1, 0), (0, -0.28, 0)),   # short sword
    (-25, True, (0, -0.1, 0), (0, -0.3, 0)),     # axe
    (-35, False, (0, -0.08, 0), (0, -0.22, 0)),  # knife
    (-20, False, (0, -0.1, 0), (0, -0.3, 0)),    # spear
    (-25, True, (0, -0.1, 0), (0, -0.3, 0)),     # hammer
    (-20, True, (0, -0.1, 0), (0, -0.3, 0)),     # scythe
    (-35, False, (0, -0.1, 0), (0, -0.3, 0)),    # katana
    (-30, True, (0, -0.08, 0), (0, -0.24, 0)),   # cleaver
]


def sub(a, b):
    return [round(x - y, 6) for x, y in zip(a, b)]


def capsule(a, b, radius):
    axis = max(range(3), key=lambda i: abs(b[i] - a[i]))
    length = abs(b[axis] - a[axis])
    return {"type": "CapsuleCollider", "center": [round((x + y) / 2, 6) for x, y in zip(a, b)],
            "radius": radius, "height": round(length + 2 * radius, 6), "direction": axis}


def joint(name, parent):
    x, y, z, spring, damper = JOINTS[name]
    motion = lambda limit: 1 if limit is not None else 0
    j = {"type": "ConfigurableJoint", "connectedBody": {"ref": parent.lower()},
         "anchor": list(ANCHORS.get(name, (0, 0, 0))), "axis": [0, 0, 1], "secondaryAxis": [0, 1, 0],
         "xMotion": 0, "yMotion": 0, "zMotion": 0,
         "angularXMotion": motion(x), "angularYMotion": motion(y), "angularZMotion": motion(z),
         "angularXDrive": {"positionSpring": spring, "positionDamper": damper},
         "angularYZDrive": {"positionSpring": spring, "positionDamper": damper}}
    if x is not None:
        j["lowAngularXLimit"] = {"limit": x[0]}
        j["highAngularXLimit"] = {"limit": x[1]}
    if y is not None:
        j["angularYLimit"] = {"limit": y}
    if z is not None:
        j["angularZLimit"] = {"limit": z}
    return j


def bone_node(index):
    name, parent, position, a, b, radius, mass = BONES[index]
    parent_position = next((p for n, _, p, *_ in BONES if n == parent), (0, 0, 0))
    node = {"id": name.lower(), "name": name, "layer": "Player",
            "position": sub(position, parent_position),
            "components": [{"type": "Rigidbody", "mass": mass,
                            "angularDrag": ANGULAR_DRAG.get(name, 0.5),
                            "constraints": PLANAR if name in PLANAR_BONES else 0},
                           capsule(a, b, radius)]}
    if name in SENSED_BONES:
        node["tag"] = "Player"
    if parent is not None:
        node["components"].append(joint(name, parent))
    if name in LEG_BALANCE_BONES:
        node["components"].append({"type": "Balance", "uprightTorque": UPRIGHT_TORQUE,
                                   "uprightTorqueFunction": LEG_BALANCE_CURVE,
                                   "torso": {"ref": name.lower()}})
    children = [bone_node(i) for i, bone in enumerate(BONES) if bone[1] == name]
    if children:
        node["children"] = children
    return node


def player():
    refs = lambda names: [{"ref": n.lower()} for n in names]
    return {
        "name": "Player", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "Player", "rbs": refs([b[0] for b in BONES]),
             "skinnedMeshRenderer": {"ref": "body"}, "balance": {"ref": "player"},
             "hand": {"ref": "player"}},
            {"type": "Balance", "uprightTorque": UPRIGHT_TORQUE,
             "uprightTorqueFunction": BALANCE_CURVE, "torso": {"ref": "spine"}},
            {"type": "Hand", "leftHand": refs(["LowerArm_L", "UpperArm_L"]),
             "rightHand": refs(["LowerArm_R", "UpperArm_R"])},
            {"type": "SkinCharacter", "skinMesh": {"ref": "body"},
             "skinInfos": [{"mesh": f"player/skins/Skin_{i}", "texture": f"player/skins/Skin_{i}"}
                           for i in range(SKIN_COUNT)]},
        ],
        "id": "player",
        "children": [
            {"name": "Armature", "children": [bone_node(0)]},
            {"id": "body", "name": "Body", "layer": "Player",
             "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "player/skins/Skin_0",
                             "material": "player/Body", "bones": refs([b[0] for b in BONES]),
                             "rootBone": {"ref": "pelvis"}}]},
        ],
    }


def weapon():
    return {
        "id": "weapon", "name": "Weapon", "tag": "Weapon", "layer": "Weapon",
        "components": [
            {"type": "Rigidbody", "mass": 1.0, "isKinematic": True, "angularDrag": 0.05,
             "collisionDetectionMode": 1, "constraints": PLANAR},
            {"type": "AngularSpeedLimit", "maxAngularVelocity": SPIN_LIMIT},
            {"type": "MeshFilter", "mesh": "player/weapons/Weapon_0"},
            {"type": "MeshRenderer", "material": "player/Weapon"},
            {"type": "Weapon", "separationDistance": WEAPON_CUT_SEPARATION,
             "particle": "prefabs/player/HitEffect", "force": SHARD_PUSH, "radius": SHARD_RADIUS},
            {"type": "WeaponChange", "weaponMesh": {"ref": "weapon"},
             "gripLeft": {"ref": "gripLeft"}, "gripRight": {"ref": "gripRight"},
             "weapons": [{"weapon": f"player/weapons/Weapon_{i}", "angle": [0, 0, angle],
                          "isRotate": spin, "gripLeft": list(left), "gripRight": list(right)}
                         for i, (angle, spin, right, left) in enumerate(WEAPONS)]},
        ],
        "children": [
            {"id": "gripLeft", "name": "GripLeft", "position": list(WEAPONS[0][3])},
            {"id": "gripRight", "name": "GripRight", "position": list(WEAPONS[0][2])},
        ],
    }


# The preview holds the weapon up in its right hand, the arm out in front. The forearm's origin is
# the wrist and its +y runs back to the elbow; with the arm turned forward the weapon turns a
# quarter the other way, so its blade points up, then leans forward by its resting turn.
PREVIEW_ARM_Z = 90
PREVIEW_SCALE = 1.3
# The arm swings up and back while the body hops: seconds, arm angle, pelvis lift.
SHOWING_KEYS = [(0, 90, 0), (0.15, 160, 0.12), (0.35, 70, 0.0), (0.5, 90, 0)]


def rotate_z(point, degrees):
    r = math.radians(degrees)
    x, y = point[0], point[1]
    return [round(x * math.cos(r) - y * math.sin(r), 4), round(x * math.sin(r) + y * math.cos(r), 4), 0]


def preview_bone(index):
    name, parent, position, *_ = BONES[index]
    parent_position = next((p for n, _, p, *_ in BONES if n == parent), (0, 0, 0))
    node = {"id": "preview_" + name.lower(), "name": name, "position": sub(position, parent_position)}
    if name == "UpperArm_R":
        node["rotation"] = [0, 0, PREVIEW_ARM_Z]
    children = [preview_bone(i) for i, bone in enumerate(BONES) if bone[1] == name]
    if name == "LowerArm_R":
        children.append({
            "id": "preview_weapon", "name": "Weapon",
            "components": [
                {"type": "MeshFilter", "mesh": "player/weapons/Weapon_0"},
                {"type": "MeshRenderer", "material": "player/Weapon"},
                {"type": "ChangeWeaponUI", "skinMesh": {"ref": "preview_body"},
                 "meshFilter": {"ref": "preview_weapon"}, "animator": {"ref": "preview_figure"},
                 "particle": "prefabs/player/Appear",
                 "skinInfos": [{"mesh": f"player/skins/Skin_{i}",
                                "texture": f"player/skins/Skin_{i}"} for i in range(SKIN_COUNT)],
                 "weapons": [preview_weapon(i) for i in range(WEAPON_COUNT)]},
            ]})
    if children:
        node["children"] = children
    return node


def preview_weapon(index):
    angle, _, right, _ = WEAPONS[index]
    turn = angle - PREVIEW_ARM_Z
    # The right hand's grip point comes to the wrist.
    position = rotate_z([-right[0], -right[1]], turn)
    return {"mesh": f"player/weapons/Weapon_{index}", "position": position, "angle": [0, 0, turn]}


def preview():
    refs = lambda names: [{"ref": "preview_" + n.lower()} for n in names]
    return {
        "name": "CharacterPreview", "active": False,
        "components": [{"type": "PreviewInView", "referenceSize": 7}],
        "children": [
            {"id": "preview_backdrop", "name": "Backdrop", "position": [0, 1.7, 1.5],
             "scale": [40, 6.0, 0.1],
             "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                            {"type": "MeshRenderer", "material": "player/PreviewBackdrop"}]},
            {"id": "preview_figure", "name": "Figure", "rotation": [0, -35, 0],
             "scale": [PREVIEW_SCALE] * 3,
             "components": [{"type": "Animator", "controller": "player/anim/Preview"}],
             "children": [
                 {"name": "Armature", "children": [preview_bone(0)]},
                 {"id": "preview_body", "name": "Body",
                  "components": [{"type": "SkinnedMeshRenderer",
                                  "sharedMesh": "player/skins/Skin_0", "material": "player/Body",
                                  "bones": refs([b[0] for b in BONES]),
                                  "rootBone": {"ref": "preview_pelvis"}}]},
             ]},
        ],
    }


def showing_clips():
    arm = "Armature/Pelvis/Spine/UpperArm_R"
    pelvis_rest = BONES[0][2]
    showing = {"length": SHOWING_KEYS[-1][0], "bones": {
        arm: {"rotation": [{"time": t, "value": [0, 0, a]} for t, a, _ in SHOWING_KEYS]},
        "Armature/Pelvis": {"position": [{"time": t, "value": [pelvis_rest[0], pelvis_rest[1] + h,
                                                               pelvis_rest[2]]}
                                         for t, _, h in SHOWING_KEYS]}}}
    idle = {"loop": True, "length": 1, "bones": {
        arm: {"rotation": [{"time": 0, "value": [0, 0, PREVIEW_ARM_Z]}]}}}
    controller = {"layers": [{"states": [{"name": "Idle", "clip": "player/anim/Idle"},
                                         {"name": "Showing", "clip": "player/anim/Showing"}],
                              "transitions": [{"from": "Showing", "to": "Idle", "exitTime": 1}]}]}
    return {"Showing": showing, "Idle": idle, "Preview": controller}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "prefabs", "player")
    os.makedirs(folder, exist_ok=True)
    for name, node in (("Player", player()), ("Weapon", weapon()),
                       ("CharacterPreview", preview())):
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(node, out, indent=1)
            out.write("\n")
    anim = os.path.join(here, "anim")
    os.makedirs(anim, exist_ok=True)
    for name, asset in showing_clips().items():
        with open(os.path.join(anim, name + ".json"), "w") as out:
            json.dump(asset, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
