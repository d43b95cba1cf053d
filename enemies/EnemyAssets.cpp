#include "enemies/EnemyAssets.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Resources.h"
#include "player/MeshBuilder.h"

namespace flingblade {

namespace {

// Facing +z, so the right side is +x. The proportions are a little heavier than the player's:
// a broader chest and head, so an enemy reads as one at a glance.
const std::vector<EnemyAssets::Bone> kBones = {
    {"Pelvis", -1, {0, 1.0f, 0}},
    {"Spine", 0, {0, 1.12f, 0}},
    {"Head", 1, {0, 1.66f, 0}},
    {"UpperArm_R", 1, {0.38f, 1.56f, 0}},
    {"LowerArm_R", 3, {0.38f, 0.92f, 0}},
    {"UpperArm_L", 1, {-0.38f, 1.56f, 0}},
    {"LowerArm_L", 5, {-0.38f, 0.92f, 0}},
    {"UpperLeg_R", 0, {0.14f, 0.95f, 0}},
    {"LowerLeg_R", 7, {0.14f, 0.5f, 0}},
    {"UpperLeg_L", 0, {-0.14f, 0.95f, 0}},
    {"LowerLeg_L", 9, {-0.14f, 0.5f, 0}},
};

// Shades of the material's colour: the suit, the lighter hood over the head, dark belt and eyes.
const glm::vec4 kSuit(0.82f, 0.82f, 0.82f, 1.0f);
const glm::vec4 kLight(1.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kDark(0.16f, 0.15f, 0.18f, 1.0f);
const glm::vec4 kShade(0.6f, 0.6f, 0.6f, 1.0f);

void Paint(MeshBuilder& m, glm::vec4 colour) {
  m.SetPaint({colour, 0});
}

void BuildBone(MeshBuilder& m, const std::string& name) {
  if (name == "Pelvis") {
    Paint(m, kDark);
    m.Box({0, 0.02f, 0}, {0.38f, 0.1f, 0.3f});  // the belt
    Paint(m, kSuit);
    m.Box({0, -0.07f, 0}, {0.36f, 0.12f, 0.28f});
  } else if (name == "Spine") {
    Paint(m, kSuit);
    m.Prism({{-0.2f, 0.06f}, {0.2f, 0.06f}, {0.25f, 0.5f}, {-0.25f, 0.5f}}, 0.3f);
    Paint(m, kShade);
    m.Cylinder({0, 0.48f, 0}, {0, 0.56f, 0}, 0.08f);  // neck
  } else if (name == "Head") {
    Paint(m, kLight);
    m.Cylinder({0, 0.0f, 0}, {0, 0.4f, 0}, 0.19f, 12);
    Paint(m, kDark);
    // A slit of eyes across the face (+z), and a mouth guard below it.
    m.Box({0, 0.24f, 0.18f}, {0.24f, 0.05f, 0.04f});
    m.Box({0, 0.1f, 0.18f}, {0.14f, 0.03f, 0.03f});
  } else if (name.rfind("UpperArm", 0) == 0) {
    Paint(m, kSuit);
    m.Cylinder({0, -0.04f, 0}, {0, -0.3f, 0}, 0.075f);
  } else if (name.rfind("LowerArm", 0) == 0) {
    Paint(m, kSuit);
    m.Cylinder({0, 0.06f, 0}, {0, 0.3f, 0}, 0.065f);
    Paint(m, kDark);
    m.Box(glm::vec3(0.0f), glm::vec3(0.12f));  // a glove
  } else if (name.rfind("UpperLeg", 0) == 0) {
    Paint(m, kShade);
    m.Cylinder({0, -0.04f, 0}, {0, -0.42f, 0}, 0.095f);
  } else if (name.rfind("LowerLeg", 0) == 0) {
    Paint(m, kShade);
    m.Cylinder({0, -0.02f, 0}, {0, -0.42f, 0}, 0.085f);
    Paint(m, kDark);
    m.Box({0, -0.46f, 0.06f}, {0.13f, 0.08f, 0.26f});  // a boot, toes forward
  }
}

void BuildHat(MeshBuilder& m, int index) {
  switch (index) {
    case 0:  // a wide straw hat
      m.SetPaint({{0.86f, 0.72f, 0.38f, 1.0f}, 0});
      m.Cone({0, 0, 0}, {0, 0.26f, 0}, 0.42f, 14);
      break;
    case 1:  // a helmet with a crest
      m.SetPaint({{0.45f, 0.47f, 0.52f, 1.0f}, 0});
      m.Cylinder({0, -0.06f, 0}, {0, 0.1f, 0}, 0.22f, 12);
      m.SetPaint({{0.75f, 0.12f, 0.1f, 1.0f}, 0});
      m.Box({0, 0.16f, 0}, {0.05f, 0.12f, 0.36f});
      break;
    default:  // a top hat
      m.SetPaint({{0.12f, 0.11f, 0.14f, 1.0f}, 0});
      m.Cylinder({0, -0.02f, 0}, {0, 0.02f, 0}, 0.3f, 14);
      m.Cylinder({0, 0.02f, 0}, {0, 0.36f, 0}, 0.19f, 14);
      m.SetPaint({{0.7f, 0.1f, 0.12f, 1.0f}, 0});
      m.Cylinder({0, 0.04f, 0}, {0, 0.1f, 0}, 0.195f, 14);
      break;
  }
}

}  // namespace

const std::vector<EnemyAssets::Bone>& EnemyAssets::Bones() {
  return kBones;
}

int EnemyAssets::BoneIndex(const std::string& name) {
  for (size_t i = 0; i < kBones.size(); ++i) {
    if (name == kBones[i].name) return static_cast<int>(i);
  }
  return -1;
}

std::string EnemyAssets::HatPath(int index) {
  return "enemies/Hat_" + std::to_string(index);
}

std::shared_ptr<engine::Mesh> EnemyAssets::BodyMesh() {
  MeshBuilder m;
  std::vector<glm::mat4> bindPoses;
  for (size_t i = 0; i < kBones.size(); ++i) {
    const Bone& bone = kBones[i];
    bindPoses.push_back(glm::inverse(glm::translate(glm::mat4(1.0f), bone.position)));
    m.SetBone(static_cast<int>(i));
    m.SetOffset(bone.position);
    BuildBone(m, bone.name);
  }
  return m.Finish(kBodyPath, std::move(bindPoses));
}

std::shared_ptr<engine::Mesh> EnemyAssets::HatMesh(int index) {
  if (index < 0 || index >= kHatCount) return nullptr;
  MeshBuilder m;
  BuildHat(m, index);
  return m.Finish(HatPath(index));
}

void EnemyAssets::Register() {
  engine::Resources::Add<engine::Mesh>(kBodyPath, BodyMesh());
  for (int i = 0; i < kHatCount; ++i) engine::Resources::Add<engine::Mesh>(HatPath(i), HatMesh(i));
}

}  // namespace flingblade
