#!/usr/bin/env python3
"""Writes the enemies' prefabs, clips and state machines:
    assets/prefabs/enemies/*.json, assets/anim/enemies/*.json, assets/animators/enemies/*.json

The bone layout must equal EnemyAssets::Bones() in enemies/EnemyAssets.cpp (the body mesh is
skinned to it); tests/enemies/EnemyPrefabTest.cpp checks that they agree. Rerun after changing
the layout, the clips or the tuning below:
    python3 assets/enemies/MakePrefabs.py

An enemy's root holds, in this order: the armature (bones with kinematic bodies and disabled
limb colliders on layer 9, plus a "Hit" child each whose collider stands for the living body),
the skinned body (the second child, which the weapon slices) and the sensing volume. The body
faces +z: a level turns the root +90 degrees about y to face right, -90 to face left.
"""

import json
import os

# name, parent, position in the root's space, limb shape in the bone's space, mass
# shape: ("capsule", a, b, radius) or ("sphere", centre, radius). Neighbouring shapes do not
# overlap: a cut removes the joint between them, and overlapping bodies would then fly apart.
BONES = [
    ("Pelvis", None, (0, 1.0, 0), ("capsule", (-0.08, -0.02, 0), (0.08, -0.02, 0), 0.15), 3.0),
    ("Spine", "Pelvis", (0, 1.12, 0), ("capsule", (0, 0.24, 0), (0, 0.32, 0), 0.2), 3.0),
    ("Head", "Spine", (0, 1.66, 0), ("sphere", (0, 0.2, 0), 0.21), 1.5),
    ("UpperArm_R", "Spine", (0.38, 1.56, 0), ("capsule", (0, -0.06, 0), (0, -0.28, 0), 0.08), 1.5),
    ("LowerArm_R", "UpperArm_R", (0.38, 0.92, 0), ("capsule", (0, 0.06, 0), (0, 0.2, 0), 0.07), 1.0),
    ("UpperArm_L", "Spine", (-0.38, 1.56, 0), ("capsule", (0, -0.06, 0), (0, -0.28, 0), 0.08), 1.5),
    ("LowerArm_L", "UpperArm_L", (-0.38, 0.92, 0), ("capsule", (0, 0.06, 0), (0, 0.2, 0), 0.07), 1.0),
    ("UpperLeg_R", "Pelvis", (0.14, 0.95, 0), ("capsule", (0, -0.23, 0), (0, -0.36, 0), 0.1), 1.5),
    ("LowerLeg_R", "UpperLeg_R", (0.14, 0.5, 0), ("capsule", (0, -0.12, 0), (0, -0.4, 0), 0.09), 1.2),
    ("UpperLeg_L", "Pelvis", (-0.14, 0.95, 0), ("capsule", (0, -0.23, 0), (0, -0.36, 0), 0.1), 1.5),
    ("LowerLeg_L", "UpperLeg_L", (-0.14, 0.5, 0), ("capsule", (0, -0.12, 0), (0, -0.4, 0), 0.09), 1.2),
]

# The joint's x axis is -x of the body, so a positive x angle lifts a limb forward (towards +z).
# Limits in degrees: (low x, high x), y, z; None locks the axis. Only a damper: a dead body is limp.
JOINTS = {
    "Spine": ((-20, 40), 15, 15),
    "Head": ((-35, 35), 25, 15),
    "UpperArm_R": ((-70, 170), 25, 50),
    "UpperArm_L": ((-70, 170), 25, 50),
    "LowerArm_R": ((-5, 140), None, None),
    "LowerArm_L": ((-5, 140), None, None),
    "UpperLeg_R": ((-30, 100), 15, 20),
    "UpperLeg_L": ((-30, 100), 15, 20),
    "LowerLeg_R": ((-120, 5), None, None),
    "LowerLeg_L": ((-120, 5), None, None),
}
JOINT_DAMPER = 2
# The forearm's joint is the elbow: the forearm's origin is the wrist, where the weapon sits.
ANCHORS = {"LowerArm_R": (0, 0.32, 0), "LowerArm_L": (0, 0.32, 0)}
# A limp body stays in the picture's plane: frozen position z, rotation x and y for the trunk.
PLANAR = 8 | 16 | 32
PLANAR_BONES = ("Pelvis", "Spine", "Head")

ENEMY_LAYER = "Enemy"
HAT_COUNT = 3
# Held weapons are the player's weapon meshes, pointing forward out of the fist.
WEAPON_TURN = [90, 0, 0]

# The sensing looks out from the chest (sight rays start there, inside the body's own collider,
# which they therefore pass through); its volume reaches this far ahead (+z) and this high.
SENSING_HEIGHT = 1.3
MELEE_SENSING = {"center": [0, -0.1, 0.8], "size": [1.2, 2.8, 2.0]}
THROW_SENSING = {"center": [0, -0.1, 5.0], "size": [1.2, 6.0, 10.0]}

ARMATURE = "Armature"
RAGDOLL_PARTS = 2  # SliceTarget's piece kind


def path_of(name):
    parts = []
    while name is not None:
        parts.insert(0, name)
        name = next(b[1] for b in BONES if b[0] == name)
    return "/".join([ARMATURE] + parts)


def sub(a, b):
    return [round(x - y, 6) for x, y in zip(a, b)]


def shape(outline, enabled):
    if outline[0] == "sphere":
        _, centre, radius = outline
        c = {"type": "SphereCollider", "center": list(centre), "radius": radius}
    else:
        _, a, b, radius = outline
        axis = max(range(3), key=lambda i: abs(b[i] - a[i]))
        c = {"type": "CapsuleCollider", "center": [round((x + y) / 2, 6) for x, y in zip(a, b)],
             "radius": radius, "height": round(abs(b[axis] - a[axis]) + 2 * radius, 6),
             "direction": axis}
    if not enabled:
        c["enabled"] = False
    return c


def joint(name, parent):
    x, y, z = JOINTS[name]
    motion = lambda limit: 1 if limit is not None else 0
    drive = {"positionSpring": 0, "positionDamper": JOINT_DAMPER}
    j = {"type": "ConfigurableJoint", "connectedBody": {"ref": parent.lower()},
         "anchor": list(ANCHORS.get(name, (0, 0, 0))), "axis": [-1, 0, 0],
         "secondaryAxis": [0, 1, 0], "xMotion": 0, "yMotion": 0, "zMotion": 0,
         "angularXMotion": motion(x), "angularYMotion": motion(y), "angularZMotion": motion(z),
         "angularXDrive": drive, "angularYZDrive": drive}
    if x is not None:
        j["lowAngularXLimit"] = {"limit": x[0]}
        j["highAngularXLimit"] = {"limit": x[1]}
    if y is not None:
        j["angularYLimit"] = {"limit": y}
    if z is not None:
        j["angularZLimit"] = {"limit": z}
    return j


def bone_node(index, extras):
    name, parent, position, limb, mass = BONES[index]
    parent_position = next((p for n, _, p, *_ in BONES if n == parent), (0, 0, 0))
    node = {"id": name.lower(), "name": name, "layer": ENEMY_LAYER,
            "position": sub(position, parent_position),
            "components": [{"type": "Rigidbody", "mass": mass, "isKinematic": True,
                            "angularDrag": 0.5,
                            "constraints": PLANAR if name in PLANAR_BONES else 0},
                           shape(limb, enabled=False)]}
    if parent is not None:
        node["components"].append(joint(name, parent))
    children = [{"id": name.lower() + "Hit", "name": name + "Hit", "layer": ENEMY_LAYER,
                 "components": [shape(limb, enabled=True)]}]
    children += [bone_node(i, extras) for i, bone in enumerate(BONES) if bone[1] == name]
    children += extras.get(name, [])
    node["children"] = children
    return node


def hat(index):
    return {"id": "hat", "name": "Hat", "layer": ENEMY_LAYER, "position": [0, 0.38, 0],
            "components": [{"type": "Rigidbody", "mass": 0.3, "isKinematic": True},
                           {"type": "MeshFilter", "mesh": f"enemies/Hat_{index}"},
                           {"type": "MeshRenderer", "material": "enemies/Hat"},
                           # Clear of the head's sphere: overlapping shapes would kick the two
                           # apart when the dead body lets the hat go.
                           {"type": "BoxCollider", "center": [0, 0.16, 0], "size": [0.5, 0.2, 0.5]}]}


def held_weapon(mesh, melee):
    # The blade's own shape stays clear of the hand and the body, which it would otherwise kick
    # apart once the dead body drops it. A melee blow lands through a deeper trigger that sweeps
    # the depth the player's body stands in, across the body's middle.
    node = {"id": "heldWeapon", "name": "HeldWeapon", "layer": "Ignore Raycast",
            "rotation": WEAPON_TURN,
            "components": [{"type": "Rigidbody", "mass": 0.5, "isKinematic": True},
                           {"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "material": "player/Weapon"},
                           {"type": "BoxCollider", "center": [0, 0.55, 0], "size": [0.1, 0.85, 0.06]}]}
    if melee:
        node["children"] = [{"name": "Blow", "layer": "Ignore Raycast",
                             "components": [{"type": "BoxCollider", "isTrigger": True,
                                             "center": [-0.3, 0.45, 0], "size": [0.8, 1.0, 0.25]},
                                            {"type": "EnemyWeaponMelee"}]}]
    return node


# A thrower's weapon sits at HELD_SCALE under a socket that scales it back up: a thrown copy,
# which has no parent, takes the held weapon's scale divided by HELD_SCALE and so keeps its size.
HELD_SCALE = 0.01
THROWN_LOOKS = [  # (weapon mesh, spins in flight)
    ("player/weapons/Weapon_2", False),  # knife
    ("player/weapons/Weapon_1", True),   # axe
    ("player/weapons/Weapon_7", True),   # cleaver
]


def thrown_weapon():
    looks = [{"mesh": mesh, "location": [0, 0, 0], "rotation": WEAPON_TURN, "isRotate": False,
              "isCircle": spin} for mesh, spin in THROWN_LOOKS]
    held = {"id": "heldWeapon", "name": "HeldWeapon", "layer": "Ignore Raycast",
            "scale": [HELD_SCALE] * 3,
            "components": [{"type": "Rigidbody", "mass": 0.5, "isKinematic": True},
                           {"type": "MeshFilter", "mesh": THROWN_LOOKS[0][0]},
                           {"type": "MeshRenderer", "material": "player/Weapon"},
                           {"type": "RandomWeapon", "weapons": looks},
                           # What breaks a thrown copy on the walls, into rigid shards.
                           {"type": "BrealWeapon", "cutTime": 2, "separationDistance": 0.03},
                           {"type": "SliceTarget", "pieceKind": 0}]}
    return {"name": "WeaponSocket", "scale": [1 / HELD_SCALE] * 3, "children": [held]}


def enemy(name, controller, sensing, detection, held, hat_index, material):
    refs = lambda ids: [{"ref": i} for i in ids]
    bone_ids = [b[0].lower() for b in BONES]
    extras = {"Head": [hat(hat_index)], "LowerArm_R": [held] if held else []}
    root = {
        "id": "enemy", "name": name, "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": [
            {"type": "Enemy", "isAttack": True, "isHat": True,
             "weapon": {"ref": "heldWeapon"} if held else None, "hat": {"ref": "hat"},
             "mainBody": refs(i + "Hit" for i in bone_ids), "rbs": refs(bone_ids),
             "colliders": refs(bone_ids), "animator": {"ref": "enemy"},
             "detection": {"ref": "detection"}, "speed": 1.2},
            {"type": "Animator", "controller": controller},
        ],
        "children": [
            {"name": ARMATURE, "children": [bone_node(0, extras)]},
            {"id": "body", "name": "Body", "layer": ENEMY_LAYER,
             "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "enemies/Body",
                             "material": material, "bones": refs(bone_ids),
                             "rootBone": {"ref": "pelvis"}},
                            # Cut as it stands: two limp halves, each on the bones of its side.
                            {"type": "SliceTarget", "pieceKind": RAGDOLL_PARTS,
                             "capMaterial": "enemies/Flesh"}]},
        ],
    }
    if detection:
        root["children"].append(
            {"id": "detection", "name": "Detection", "layer": "Ignore Raycast",
             "position": [0, SENSING_HEIGHT, 0],
             "components": [dict({"type": "BoxCollider", "isTrigger": True}, **sensing),
                            dict({"anim": {"ref": "enemy"}, "characterRagdoll": {"ref": "enemy"},
                                  "detectionTag": "Player"}, **detection)]})
    else:
        root["components"][0]["detection"] = None
    return root


# Clips: rotations are Euler degrees [x, y, z] of the bones' local turn; a negative x lifts a
# limb forward.
def keys(*pairs):
    return [{"time": t, "value": list(v)} for t, v in pairs]


def rot(*pairs):
    return {"rotation": keys(*pairs)}


def clip(name, length, loop, bones, events=()):
    return {"name": name, "length": length, "loop": loop,
            "bones": {path_of(b): channels for b, channels in bones.items()},
            "events": list(events)}


CLIPS = {
    "Idle": clip("Idle", 2.0, True, {
        "Spine": rot((0, (0, 0, 0)), (1, (3, 0, 0)), (2, (0, 0, 0))),
        "Head": rot((0, (0, 0, 0)), (1, (-4, 6, 0)), (2, (0, 0, 0))),
        "UpperArm_R": rot((0, (-10, 0, 4)), (1, (-14, 0, 6)), (2, (-10, 0, 4))),
        "LowerArm_R": rot((0, (-30, 0, 0)), (1, (-34, 0, 0)), (2, (-30, 0, 0))),
        "UpperArm_L": rot((0, (0, 0, -4)), (1, (4, 0, -6)), (2, (0, 0, -4))),
    }),
    "Walking": clip("Walking", 0.8, True, {
        "UpperLeg_R": rot((0, (-25, 0, 0)), (0.4, (25, 0, 0)), (0.8, (-25, 0, 0))),
        "UpperLeg_L": rot((0, (25, 0, 0)), (0.4, (-25, 0, 0)), (0.8, (25, 0, 0))),
        "LowerLeg_R": rot((0, (10, 0, 0)), (0.2, (45, 0, 0)), (0.4, (5, 0, 0)), (0.8, (10, 0, 0))),
        "LowerLeg_L": rot((0, (5, 0, 0)), (0.4, (10, 0, 0)), (0.6, (45, 0, 0)), (0.8, (5, 0, 0))),
        "UpperArm_R": rot((0, (15, 0, 4)), (0.4, (-30, 0, 4)), (0.8, (15, 0, 4))),
        "LowerArm_R": rot((0, (-30, 0, 0)), (0.8, (-30, 0, 0))),
        "UpperArm_L": rot((0, (-20, 0, -4)), (0.4, (20, 0, -4)), (0.8, (-20, 0, -4))),
        "Spine": rot((0, (4, 0, 0)), (0.8, (4, 0, 0))),
    }),
    # Raised over the head, then a blow down through the space in front.
    "AttackMelee": clip("AttackMelee", 1.0, False, {
        "UpperArm_R": rot((0, (-10, 0, 4)), (0.35, (-165, 0, 8)), (0.5, (-35, 0, 4)),
                          (0.75, (-35, 0, 4)), (1.0, (-10, 0, 4))),
        "LowerArm_R": rot((0, (-30, 0, 0)), (0.35, (-40, 0, 0)), (0.5, (0, 0, 0)),
                          (1.0, (-30, 0, 0))),
        "Spine": rot((0, (0, 0, 0)), (0.35, (-10, 0, 0)), (0.5, (14, 0, 0)), (1.0, (0, 0, 0))),
        "UpperLeg_R": rot((0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1.0, (0, 0, 0))),
        "LowerLeg_R": rot((0, (0, 0, 0)), (0.5, (25, 0, 0)), (1.0, (0, 0, 0))),
    }),
    # An overarm throw; the weapon leaves the hand at the release event.
    "AttackRange": clip("AttackRange", 1.0, False, {
        "UpperArm_R": rot((0, (-10, 0, 4)), (0.4, (-190, 0, 10)), (0.55, (-80, 0, 4)),
                          (1.0, (-10, 0, 4))),
        "LowerArm_R": rot((0, (-30, 0, 0)), (0.4, (-70, 0, 0)), (0.55, (0, 0, 0)),
                          (1.0, (-30, 0, 0))),
        "Spine": rot((0, (0, 0, 0)), (0.4, (-12, 8, 0)), (0.55, (12, -8, 0)), (1.0, (0, 0, 0))),
        "UpperArm_L": rot((0, (0, 0, -4)), (0.4, (-60, 0, -10)), (0.55, (20, 0, -4)),
                          (1.0, (0, 0, -4))),
    }, events=[{"time": 0.5, "function": "TriggerAttack"}]),
    # A body without a ragdoll dies by falling on its back.
    "Death": clip("Death", 1.2, False, {
        "Pelvis": {"rotation": keys((0, (0, 0, 0)), (0.6, (-40, 0, 0)),
                                             (1.0, (-88, 0, 0))),
                            "position": keys((0, (0, 1.0, 0)), (0.6, (0, 0.7, -0.2)),
                                             (1.0, (0, 0.22, -0.5)))},
        "UpperLeg_R": rot((0, (0, 0, 0)), (1.0, (-70, 0, 0))),
        "UpperLeg_L": rot((0, (0, 0, 0)), (1.0, (-60, 0, 0))),
        "LowerLeg_R": rot((0, (0, 0, 0)), (1.0, (50, 0, 0))),
        "LowerLeg_L": rot((0, (0, 0, 0)), (1.0, (40, 0, 0))),
        "UpperArm_R": rot((0, (-10, 0, 4)), (1.0, (-120, 0, 30))),
        "UpperArm_L": rot((0, (0, 0, -4)), (1.0, (-110, 0, -30))),
        "Head": rot((0, (0, 0, 0)), (1.0, (20, 0, 0))),
    }),
}


def controller(attack_state):
    states = ["Idle", "Walking", attack_state, "Death"]
    return {
        "parameters": [{"name": "isMove", "type": "bool", "default": False},
                       {"name": "InRange", "type": "trigger"},
                       {"name": "IsDead", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Dead" if s == "Death" else s,
                                "clip": f"anim/enemies/{s}"} for s in states],
                    "transitions": [
                        {"from": "Any", "to": "Dead", "conditions": [{"parameter": "IsDead"}],
                         "duration": 0.1},
                        {"from": "Idle", "to": attack_state,
                         "conditions": [{"parameter": "InRange"}], "duration": 0.08},
                        {"from": "Walking", "to": attack_state,
                         "conditions": [{"parameter": "InRange"}], "duration": 0.08},
                        {"from": attack_state, "to": "Idle", "exitTime": 1, "duration": 0.15},
                        {"from": "Idle", "to": "Walking",
                         "conditions": [{"parameter": "isMove", "value": True}], "duration": 0.15},
                        {"from": "Walking", "to": "Idle",
                         "conditions": [{"parameter": "isMove", "value": False}],
                         "duration": 0.15}]}],
    }


def fixed_thrower_controller():
    # Throws again and again, a pause between throws; it dies like the others.
    c = controller("AttackRange")
    layer = c["layers"][0]
    layer["transitions"] = [t for t in layer["transitions"] if t["from"] != "Idle"]
    layer["transitions"].append({"from": "Idle", "to": "AttackRange", "exitTime": 1.5,
                                 "duration": 0.1})
    return c


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for name, data in CLIPS.items():
        write(os.path.join(assets, "anim", "enemies"), name, data)
    write(os.path.join(assets, "animators", "enemies"), "Melee", controller("AttackMelee"))
    write(os.path.join(assets, "animators", "enemies"), "Thrower", controller("AttackRange"))
    prefabs = os.path.join(assets, "prefabs", "enemies")
    write(os.path.join(assets, "animators", "enemies"), "FixedThrower", fixed_thrower_controller())
    write(prefabs, "Enemy", enemy("Enemy", "animators/enemies/Melee", MELEE_SENSING,
                                  {"type": "MeleeAttack"},
                                  held_weapon("player/weapons/Weapon_0", melee=True), 0,
                                  "enemies/Red"))
    thrower = enemy("Thrower", "animators/enemies/Thrower", THROW_SENSING,
                    {"type": "RangeAttack", "weapon": {"ref": "heldWeapon"}}, thrown_weapon(), 1,
                    "enemies/Green")
    # The throw clip's release event reaches the throw on the sensing object through this.
    thrower["components"].append({"type": "DetecRangeAttack", "rangeAttack": {"ref": "detection"}})
    write(prefabs, "Thrower", thrower)
    fixed = enemy("FixedThrower", "animators/enemies/FixedThrower", None, None, thrown_weapon(), 2,
                  "enemies/Purple")
    fixed["components"] += [{"type": "AutoAttack", "weapon": {"ref": "heldWeapon"}},
                            {"type": "DetecRangeAttack", "autoAttack": {"ref": "enemy"}}]
    write(prefabs, "FixedThrower", fixed)


if __name__ == "__main__":
    main()
