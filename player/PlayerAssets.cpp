/*
 * Builds the looks of the player and the weapons from tables and numbers in code. SkinMesh walks
 * kBones and gives each bone its solids through MeshBuilder, coloured by palette cell, while
 * SkinTexture paints the matching palette from kSkins. Weapons and the arrow use vertex colours
 * and have no skin. Register makes every asset once and adds it under the path that SkinPath,
 * WeaponPath or kArrowPath gives.
 */
#include "player/PlayerAssets.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Resources.h"
#include "player/MeshBuilder.h"

namespace flingblade {

namespace {

// Palette cells of a skin's texture.
enum Cell { kShirt = 0, kSkin = 1, kAccent = 2, kDark = 3, kTrousers = 4, kCellCount = 5 };

// What the head wears; BuildAccessory needs a case for each value, as there is no default shape.
enum class Accessory { Band, Cap, Hood, Mask, Crown, Horns, Visor };

// One skin's own colours and headgear. The dark cell is the same for all skins and the trousers
// are derived from the shirt, so neither is stored here.
struct SkinLook {
  glm::u8vec3 shirt, skin, accent;
  Accessory accessory;
};

// In the catalogue's skin order (the shop pictures use the same colours).
const std::array<SkinLook, PlayerAssets::kSkinCount> kSkins = {{
    {{0x4a, 0x90, 0xd9}, {0xf2, 0xc9, 0xa0}, {0x2f, 0x5f, 0x91}, Accessory::Band},
    {{0xd9, 0x4a, 0x4a}, {0xf2, 0xc9, 0xa0}, {0x7d, 0x22, 0x22}, Accessory::Cap},
    {{0x3f, 0xa3, 0x4d}, {0xc6, 0x8c, 0x5a}, {0x1f, 0x5e, 0x2a}, Accessory::Hood},
    {{0x2b, 0x2b, 0x33}, {0xe8, 0xe8, 0xe8}, {0xc4, 0x3c, 0x3c}, Accessory::Mask},
    {{0xf0, 0xb4, 0x29}, {0xf2, 0xc9, 0xa0}, {0xa8, 0x74, 0x0b}, Accessory::Crown},
    {{0x8e, 0x5a, 0xd6}, {0xa8, 0xe0, 0xff}, {0x4e, 0x2d, 0x85}, Accessory::Horns},
    {{0xe8, 0xe8, 0xe8}, {0x9a, 0xa3, 0xad}, {0x3d, 0x7f, 0xd9}, Accessory::Visor},
    {{0xff, 0x7a, 0x2f}, {0x6b, 0x4a, 0x2e}, {0xb3, 0x47, 0x00}, Accessory::Band},
}};

// A bone's place in this list is its index in the vertex weights and bind poses, and parent refers
// to it too, so inserting or reordering rows means renumbering the parents. The names matter as
// well: SkinMesh picks colours and extra parts by them. The right side lies at negative z, the
// left at positive z.
const std::vector<PlayerAssets::Bone> kBones = {
    {"Pelvis", -1, {0, 1.0f, 0}, {0, 0, -0.06f}, {0, 0, 0.06f}, 0.13f},
    {"Spine", 0, {0, 1.12f, 0}, {0, 0.1f, 0}, {0, 0.36f, 0}, 0.16f},
    {"Head", 1, {0, 1.64f, 0}, {0, 0.16f, 0}, {0, 0.22f, 0}, 0.17f},
    {"UpperArm_R", 1, {0, 1.56f, -0.34f}, {0, -0.06f, 0}, {0, -0.27f, 0}, 0.065f},
    {"LowerArm_R", 3, {0, 0.92f, -0.34f}, {0, 0.06f, 0}, {0, 0.26f, 0}, 0.06f},
    {"UpperArm_L", 1, {0, 1.56f, 0.34f}, {0, -0.06f, 0}, {0, -0.27f, 0}, 0.065f},
    {"LowerArm_L", 5, {0, 0.92f, 0.34f}, {0, 0.06f, 0}, {0, 0.26f, 0}, 0.06f},
    {"UpperLeg_R", 0, {0, 0.95f, -0.13f}, {0, -0.08f, 0}, {0, -0.36f, 0}, 0.085f},
    {"LowerLeg_R", 7, {0, 0.5f, -0.13f}, {0, -0.06f, 0}, {0, -0.42f, 0}, 0.08f},
    {"UpperLeg_L", 0, {0, 0.95f, 0.13f}, {0, -0.08f, 0}, {0, -0.36f, 0}, 0.085f},
    {"LowerLeg_L", 9, {0, 0.5f, 0.13f}, {0, -0.06f, 0}, {0, -0.42f, 0}, 0.08f},
};

// Bone, offset and paint are the caller's: SkinMesh has set the head bone and the accent cell by
// then. The head's radius is 0.17, so a shape has to reach beyond that, or above the head's top,
// to be seen.
void BuildAccessory(MeshBuilder& m, Accessory accessory) {
  // Head space: the head runs from y = 0 (neck) to about 0.39, its face towards +x.
  switch (accessory) {
    case Accessory::Band:
      m.Cylinder({0, 0.26f, 0}, {0, 0.31f, 0}, 0.185f);
      break;
    case Accessory::Cap:
      m.Cylinder({0, 0.3f, 0}, {0, 0.43f, 0}, 0.18f);
      // The brim spans x = 0.09 to 0.29, so it starts inside the cap and juts out 0.11 in front of
      // it.
      m.Box({0.19f, 0.31f, 0}, {0.2f, 0.03f, 0.3f});
      break;
    case Accessory::Hood:
      // This box ends at x = 0.09, short of the face; the next one roofs the head and reaches
      // forward to x = 0.2.
      m.Box({-0.05f, 0.2f, 0}, {0.28f, 0.46f, 0.39f});
      m.Box({0.02f, 0.41f, 0}, {0.36f, 0.06f, 0.39f});
      break;
    case Accessory::Mask:
      // The ten-sided ring's front flat lies at about 0.178 * cos(18 degrees) = 0.169, so the
      // eyes, whose front is at 0.175, still show.
      m.Cylinder({0, 0.2f, 0}, {0, 0.29f, 0}, 0.178f);
      break;
    case Accessory::Crown:
      // Narrower than the head, so only the part above the head's top shows, from y = 0.39 to
      // 0.42.
      m.Cylinder({0, 0.34f, 0}, {0, 0.42f, 0}, 0.16f);
      // The circle's y is used as z, which lays the five spikes out flat around the upright axis.
      for (const glm::vec2& p : MeshBuilder::Circle({0, 0}, 0.13f, 5)) {
        m.Cone({p.x, 0.42f, p.y}, {p.x, 0.52f, p.y}, 0.04f, 5);
      }
      break;
    case Accessory::Horns:
      for (float side : {-1.0f, 1.0f}) {
        // Side mirrors the horn in z. The base starts below the head's top, so no gap shows where
        // it joins.
        m.Cone({0, 0.32f, 0.1f * side}, {0.06f, 0.56f, 0.2f * side}, 0.05f);
      }
      break;
    case Accessory::Visor:
      m.Box({0.16f, 0.24f, 0}, {0.06f, 0.1f, 0.3f});
      break;
  }
}

glm::u8vec4 Opaque(glm::u8vec3 c) {
  return {c.r, c.g, c.b, 255};
}

// Weapon colours (the shop pictures' palette).
const glm::vec4 kSteel(196 / 255.0f, 204 / 255.0f, 214 / 255.0f, 1.0f);
const glm::vec4 kEdge(240 / 255.0f, 244 / 255.0f, 250 / 255.0f, 1.0f);
const glm::vec4 kWood(150 / 255.0f, 96 / 255.0f, 52 / 255.0f, 1.0f);
const glm::vec4 kGold(232 / 255.0f, 176 / 255.0f, 40 / 255.0f, 1.0f);
const glm::vec4 kGrip(60 / 255.0f, 48 / 255.0f, 70 / 255.0f, 1.0f);

// Blades are thin, handles round enough to read from the side.
constexpr float kBlade = 0.05f;
// Depth of each handle along z; its width across x is passed to Handle.
constexpr float kHandle = 0.08f;

// Weapons are coloured by vertex, so the cell stays 0, the only one in their builder's palette.
void Paint(MeshBuilder& m, glm::vec4 colour) {
  m.SetPaint({colour, 0});
}

// From must lie below to: -0.4 and 0 give a box centred at y = -0.2 and 0.4 high.
void Handle(MeshBuilder& m, float from, float to, glm::vec4 colour, float width = 0.08f) {
  Paint(m, colour);
  m.Box({0, (from + to) * 0.5f, 0}, {width, to - from, kHandle});
}

// The cases follow the weapon index, and an index without a case adds nothing. Blades must be
// convex outlines in the order Prism asks for; a bent shape is put together from several.
void BuildWeapon(MeshBuilder& m, int index) {
  switch (index) {
    case 0:  // short sword
      Handle(m, -0.4f, 0.0f, kGrip);
      Paint(m, kGold);
      m.Box({0, 0.03f, 0}, {0.36f, 0.06f, 0.1f});
      m.Box({0, -0.43f, 0}, {0.11f, 0.07f, 0.1f});
      Paint(m, kSteel);
      m.Prism({{-0.07f, 0.06f}, {0.07f, 0.06f}, {0.07f, 0.8f}, {0, 0.95f}, {-0.07f, 0.8f}}, kBlade);
      break;
    case 1:  // axe
      Handle(m, -0.45f, 0.95f, kWood);
      Paint(m, kSteel);
      m.Prism({{0.04f, 0.6f}, {0.3f, 0.48f}, {0.4f, 0.75f}, {0.3f, 1.02f}, {0.04f, 0.9f}}, kBlade);
      break;
    case 2:  // knife
      Handle(m, -0.3f, 0.0f, kGrip, 0.07f);
      Paint(m, kEdge);
      m.Prism({{-0.05f, 0.0f}, {0.05f, 0.0f}, {0.05f, 0.4f}, {0, 0.55f}, {-0.04f, 0.45f}}, kBlade);
      break;
    case 3:  // spear
      Handle(m, -0.5f, 1.2f, kWood, 0.06f);
      Paint(m, kSteel);
      m.Prism({{-0.08f, 1.2f}, {0.08f, 1.2f}, {0, 1.52f}}, kBlade);
      break;
    case 4:  // hammer
      Handle(m, -0.45f, 0.7f, kWood);
      Paint(m, kSteel);
      // The head's underside is at y = 0.65, so the handle, which ends at 0.7, goes into it.
      m.Box({0, 0.8f, 0}, {0.5f, 0.3f, 0.26f});
      break;
    case 5:  // scythe
      Handle(m, -0.45f, 1.1f, kWood, 0.07f);
      Paint(m, kSteel);
      // The curved blade is not convex, so it is cut into three pieces, each starting on the edge
      // where the last one ended.
      m.Prism({{0.03f, 1.0f}, {0.03f, 1.12f}, {-0.3f, 1.1f}, {-0.3f, 0.96f}}, kBlade);
      m.Prism({{-0.3f, 0.96f}, {-0.3f, 1.1f}, {-0.58f, 1.0f}, {-0.52f, 0.9f}}, kBlade);
      m.Prism({{-0.52f, 0.9f}, {-0.58f, 1.0f}, {-0.74f, 0.8f}}, kBlade);
      break;
    case 6:  // katana
      Handle(m, -0.45f, 0.0f, kGrip, 0.07f);
      Paint(m, kGold);
      m.Prism(MeshBuilder::Circle({0, 0.02f}, 0.1f, 10), 0.06f);
      Paint(m, kEdge);
      m.Prism({{-0.045f, 0.06f}, {0.045f, 0.06f}, {0.05f, 1.0f}, {0, 1.12f}, {-0.04f, 1.0f}},
              kBlade);
      break;
    case 7:  // cleaver
      Handle(m, -0.35f, 0.0f, kGrip, 0.07f);
      Paint(m, kSteel);
      m.Prism({{-0.06f, 0.0f}, {0.24f, 0.0f}, {0.24f, 0.52f}, {-0.06f, 0.52f}}, kBlade);
      break;
  }
}

}  // namespace

const std::vector<PlayerAssets::Bone>& PlayerAssets::Bones() {
  return kBones;
}

// Exact match on the name. Index 0 is a real bone, so a failed search has to be tested for as -1.
int PlayerAssets::BoneIndex(const std::string& name) {
  for (size_t i = 0; i < kBones.size(); ++i) {
    if (name == kBones[i].name) return static_cast<int>(i);
  }
  return -1;
}

std::string PlayerAssets::SkinPath(int index) {
  return "player/skins/Skin_" + std::to_string(index);
}

std::string PlayerAssets::WeaponPath(int index) {
  return "player/weapons/Weapon_" + std::to_string(index);
}

std::shared_ptr<engine::Mesh> PlayerAssets::SkinMesh(int index) {
  // Both this and the texture give nullptr for an index outside the skin table.
  if (index < 0 || index >= kSkinCount) return nullptr;
  // The cell count must equal the width of SkinTexture's image, or the UVs miss their cells.
  MeshBuilder m(kCellCount);
  std::vector<glm::mat4> bindPoses;
  for (size_t i = 0; i < kBones.size(); ++i) {
    const Bone& bone = kBones[i];
    // Built in the root's space, where the body renderer sits unturned at the origin.
    const glm::mat4 toRoot = glm::translate(glm::mat4(1.0f), bone.position);
    // Takes a point from the root's space back to the bone's: the top of the head at y = 2.03
    // becomes 0.39 with the head bone at 1.64. Bones are unturned in the bind pose, so a
    // translation is enough.
    bindPoses.push_back(glm::inverse(toRoot));
    m.SetBone(static_cast<int>(i));
    m.SetOffset(bone.position);
    const std::string name = bone.name;
    const bool leg = name.find("Leg") != std::string::npos;
    // White vertex colour leaves the look to the palette cell, so skins differ by texture and
    // accessory.
    m.SetPaint({glm::vec4(1.0f), leg ? kTrousers : kShirt});
    // The head doesn't use the table's a and b, which describe its capsule; it gets a full
    // cylinder, eyes and the accessory, then skips the limb code.
    if (name == "Head") {
      m.SetPaint({glm::vec4(1.0f), kSkin});
      m.Cylinder({0, 0, 0}, {0, 0.39f, 0}, 0.17f);
      m.SetPaint({glm::vec4(1.0f), kDark});
      for (float side : {-0.065f, 0.065f}) m.Box({0.165f, 0.24f, side}, {0.02f, 0.06f, 0.035f});
      m.SetPaint({glm::vec4(1.0f), kAccent});
      BuildAccessory(m, kSkins[static_cast<size_t>(index)].accessory);
      continue;
    }
    m.Cylinder(bone.a, bone.b, bone.radius);
    if (name.find("LowerArm") != std::string::npos) {
      m.SetPaint({glm::vec4(1.0f), kSkin});
      // The lower arm's origin is at its hand end, with the limb running up from it, so the hand
      // sits at the origin.
      m.Box(glm::vec3(0.0f), glm::vec3(0.1f));
    } else if (name.find("LowerLeg") != std::string::npos) {
      m.SetPaint({glm::vec4(1.0f), kDark});
      // With the bone at y = 0.5 the sole comes to y = 0.015, and the shoe points forward along
      // +x.
      m.Box({0.06f, -0.45f, 0}, {0.24f, 0.07f, 0.11f});
    }
  }
  return m.Finish(SkinPath(index), std::move(bindPoses));
}

std::shared_ptr<engine::Texture> PlayerAssets::SkinTexture(int index) {
  if (index < 0 || index >= kSkinCount) return nullptr;
  const SkinLook& look = kSkins[static_cast<size_t>(index)];
  engine::Image image(kCellCount, 1);
  image.SetPixel(kShirt, 0, Opaque(look.shirt));
  image.SetPixel(kSkin, 0, Opaque(look.skin));
  image.SetPixel(kAccent, 0, Opaque(look.accent));
  image.SetPixel(kDark, 0, {34, 30, 46, 255});
  // Shirt darkened to 55 percent, fractions cut off: 74, 144, 217 becomes 40, 79, 119.
  image.SetPixel(kTrousers, 0, Opaque(glm::u8vec3(glm::vec3(look.shirt) * 0.55f)));
  // Nearest sampling: each solid reads exactly its cell, never a blend of two.
  return std::make_shared<engine::Texture>(std::move(image), false);
}

std::shared_ptr<engine::Mesh> PlayerAssets::WeaponMesh(int index) {
  if (index < 0 || index >= kWeaponCount) return nullptr;
  MeshBuilder m;
  BuildWeapon(m, index);
  return m.Finish(WeaponPath(index));
}

std::shared_ptr<engine::Mesh> PlayerAssets::ArrowMesh() {
  MeshBuilder m;
  m.SetPaint({{1.0f, 0.86f, 0.25f, 1.0f}, 0});
  m.Prism({{-0.09f, 0.0f}, {0.09f, 0.0f}, {0.09f, 2.3f}, {-0.09f, 2.3f}}, 0.02f);
  // The head starts at 2.2, below the shaft's end at 2.3, so the two overlap without a gap.
  m.Prism({{-0.32f, 2.2f}, {0.32f, 2.2f}, {0.0f, 3.0f}}, 0.02f);
  return m.Finish(kArrowPath);
}

void PlayerAssets::Register() {
  for (int i = 0; i < kSkinCount; ++i) {
    engine::Resources::Add<engine::Mesh>(SkinPath(i), SkinMesh(i));
    // The texture shares the mesh's path; the type given to Add tells them apart.
    engine::Resources::Add<engine::Texture>(SkinPath(i), SkinTexture(i));
  }
  for (int i = 0; i < kWeaponCount; ++i) {
    engine::Resources::Add<engine::Mesh>(WeaponPath(i), WeaponMesh(i));
  }
  engine::Resources::Add<engine::Mesh>(kArrowPath, ArrowMesh());
}

}  // namespace flingblade
