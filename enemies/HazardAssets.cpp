/*
 * Builds the hazards' meshes and glow texture from code and adds them to Resources. Each mesh
 * function sets a paint on a MeshBuilder, adds shapes under it and finishes with the resource
 * name; a paint holds until the next SetPaint. The bomb and the mine then get a sphere appended to
 * the finished mesh. Register runs all the builders and files their results under the names in the
 * header.
 */
#include "enemies/HazardAssets.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Resources.h"
#include "platform/render/PrimitiveMeshes.h"
#include "player/MeshBuilder.h"

namespace flingblade {

namespace {

const glm::vec4 kSteel{0.78f, 0.8f, 0.84f, 1.0f};
const glm::vec4 kEdge{0.95f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kDark{0.16f, 0.16f, 0.18f, 1.0f};
const glm::vec4 kBombBlack{0.12f, 0.12f, 0.14f, 1.0f};
const glm::vec4 kMineRed{0.78f, 0.12f, 0.1f, 1.0f};
const glm::vec4 kFuse{0.55f, 0.4f, 0.22f, 1.0f};
const glm::vec4 kWood{0.55f, 0.34f, 0.16f, 1.0f};
const glm::vec4 kIron{0.24f, 0.25f, 0.28f, 1.0f};

// The builtin sphere, painted one colour, moved and scaled into mesh.
void AppendSphere(engine::Mesh& mesh, glm::vec3 centre, float radius, glm::vec4 colour) {
  // The call takes twice the radius, so a radius of 0.5 asks for a sphere of size 1.
  const auto sphere = engine::PrimitiveMeshes::Sphere(2.0f * radius, 20);
  // Must be read before the vertices are pushed: it is the offset for the sphere's indices. With
  // 100 vertices already in the mesh, sphere index 3 becomes 103.
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (size_t i = 0; i < sphere->positions.size(); ++i) {
    mesh.positions.push_back(sphere->positions[i] + centre);
    mesh.normals.push_back(sphere->normals[i]);
    // Keeps the uv array as long as the positions even when the sphere brings none.
    mesh.uvs.push_back(sphere->uvs.empty() ? glm::vec2(0.5f) : sphere->uvs[i]);
    mesh.colours.push_back(colour);
  }
  for (std::uint32_t index : sphere->indices) mesh.indices.push_back(first + index);
}

// Changes the mesh it is given and hands the same one back, so a builder can return it directly.
std::shared_ptr<engine::Mesh> WithSphere(std::shared_ptr<engine::Mesh> mesh, glm::vec3 centre,
                                         float radius, glm::vec4 colour) {
  AppendSphere(*mesh, centre, radius, colour);
  return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> HazardAssets::SawBlade() {
  MeshBuilder m;
  m.SetPaint({kSteel, 0});
  const float body = 0.86f;
  m.Prism(MeshBuilder::Circle({0, 0}, body, 40), 0.08f);
  // Each tooth is a triangle leaning forward in the spin direction, so the outline reads as a
  // saw even when it stands still.
  m.SetPaint({kEdge, 0});
  // Sixteen teeth put 22.5 degrees between neighbours.
  const float step = glm::two_pi<float>() / kSawTeeth;
  for (int i = 0; i < kSawTeeth; ++i) {
    const float a = step * static_cast<float>(i);
    const auto at = [](float angle, float r) {
      return glm::vec2(std::cos(angle), std::sin(angle)) * r;
    };
    // The tip lies at 0.95 of the step, past both root corners at 0 and 0.9, which gives the lean.
    // The roots sit 0.04 inside the disc's radius so that no gap opens where the 40-sided outline
    // runs flat.
    m.Prism({at(a, body - 0.04f), at(a + step * 0.95f, 1.0f), at(a + step * 0.9f, body - 0.04f)},
            0.06f);
  }
  m.SetPaint({kDark, 0});
  m.Cylinder({0, 0, -0.09f}, {0, 0, 0.09f}, 0.2f, 16);
  m.SetPaint({kIron, 0});
  for (int i = 0; i < 4; ++i) {
    // Four bolts a quarter turn apart, starting at 0.4 radians.
    const float a = glm::half_pi<float>() * static_cast<float>(i) + 0.4f;
    m.Cylinder({std::cos(a) * 0.5f, std::sin(a) * 0.5f, -0.05f},
               {std::cos(a) * 0.5f, std::sin(a) * 0.5f, 0.05f}, 0.09f, 10);
  }
  return m.Finish(kSawBlade);
}

std::shared_ptr<engine::Mesh> HazardAssets::Bomb() {
  MeshBuilder m;
  m.SetPaint({kIron, 0});
  // The cap begins at y = 0.4, below the sphere's surface at 0.5, so its lower edge is hidden; the
  // fuse starts where the cap ends.
  m.Cylinder({0, 0.4f, 0}, {0, 0.56f, 0}, 0.14f, 14);
  m.SetPaint({kFuse, 0});
  m.Cylinder({0, 0.56f, 0}, {0.05f, 0.72f, 0}, 0.03f, 6);
  return WithSphere(m.Finish(kBomb), glm::vec3(0.0f), 0.5f, kBombBlack);
}

std::shared_ptr<engine::Mesh> HazardAssets::Mine() {
  MeshBuilder m;
  m.SetPaint({kIron, 0});
  const glm::vec3 directions[] = {{1, 0, 0},  {-1, 0, 0},  {0, 1, 0}, {0, -1, 0},
                                  {0, 0, 1},  {0, 0, -1},  {1, 1, 0}, {-1, 1, 0},
                                  {1, -1, 0}, {-1, -1, 0}, {0, 1, 1}, {0, 1, -1},
                                  {0, -1, 1}, {0, -1, -1}, {1, 0, 1}, {-1, 0, -1}};
  for (glm::vec3 d : directions) {
    // Diagonals are longer than the axes: (1, 1, 0) becomes about (0.71, 0.71, 0), giving all
    // spikes the same reach.
    d = glm::normalize(d);
    // Starts inside the sphere of radius 0.5, leaving 0.22 of the spike showing.
    m.Cone(d * 0.42f, d * 0.72f, 0.08f, 6);
  }
  return WithSphere(m.Finish(kMine), glm::vec3(0.0f), 0.5f, kMineRed);
}

std::shared_ptr<engine::Mesh> HazardAssets::Wave() {
  MeshBuilder m;
  m.SetPaint({glm::vec4(1.0f), 0});
  const int segments = 48;
  const float inner = 0.4f;
  const float outer = 0.5f;
  for (int i = 0; i < segments; ++i) {
    // The cast makes this a float division. Each of the 48 pieces spans 7.5 degrees and ends at
    // the angle where the next begins, the last one closing the ring at a full turn.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    const float b = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
    const glm::vec2 da(std::cos(a), std::sin(a));
    const glm::vec2 db(std::cos(b), std::sin(b));
    m.Prism({da * inner, da * outer, db * outer, db * inner}, 0.01f);
  }
  return m.Finish(kWave);
}

std::shared_ptr<engine::Mesh> HazardAssets::CannonBase() {
  MeshBuilder m;
  m.SetPaint({kWood, 0});
  m.Prism({{-0.7f, 0.2f}, {0.7f, 0.2f}, {0.45f, 0.75f}, {-0.45f, 0.75f}}, 0.6f);
  m.SetPaint({kIron, 0});
  for (float side : {-0.36f, 0.36f}) {
    for (float x : {-0.45f, 0.45f}) {
      // Radius and centre height are both 0.28, so the wheels stand on y = 0.
      m.Cylinder({x, 0.28f, side - 0.06f}, {x, 0.28f, side + 0.06f}, 0.28f, 14);
    }
  }
  return m.Finish(kCannonBase);
}

std::shared_ptr<engine::Mesh> HazardAssets::CannonBarrel() {
  MeshBuilder m;
  m.SetPaint({kIron, 0});
  m.Cylinder({0.35f, 0, 0}, {-0.95f, 0, 0}, 0.26f, 16);
  m.SetPaint({kDark, 0});
  m.Cylinder({-0.95f, 0, 0}, {-1.1f, 0, 0}, 0.31f, 16);
  m.Cylinder({0.35f, 0, 0}, {0.5f, 0, 0}, 0.18f, 12);
  // The pin runs along z through the origin, the axis the barrel turns about, and sticks out 0.08
  // beyond the barrel's radius on both sides.
  m.Cylinder({0, 0, -0.34f}, {0, 0, 0.34f}, 0.1f, 10);
  return m.Finish(kCannonBarrel);
}

std::shared_ptr<engine::Texture> HazardAssets::Glow() {
  const int size = 64;
  engine::Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres, mapped to -1..1: x = 0 gives about -0.98 and x = 63 about 0.98.
      const glm::vec2 p((x + 0.5f) / size * 2.0f - 1.0f, (y + 0.5f) / size * 2.0f - 1.0f);
      // The clamp matters in the corners, where the length is about 1.39: squaring the unclamped
      // -0.39 below would give them an alpha of 39 instead of 0.
      const float fade = glm::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
      // The colour stays white and only alpha falls, by the square: halfway out, 0.5 gives 63.
      image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * fade * fade)});
    }
  }
  return std::make_shared<engine::Texture>(std::move(image));
}

void HazardAssets::Register() {
  engine::Resources::Add<engine::Mesh>(kSawBlade, SawBlade());
  engine::Resources::Add<engine::Mesh>(kBomb, Bomb());
  engine::Resources::Add<engine::Mesh>(kMine, Mine());
  engine::Resources::Add<engine::Mesh>(kWave, Wave());
  engine::Resources::Add<engine::Mesh>(kCannonBase, CannonBase());
  engine::Resources::Add<engine::Mesh>(kCannonBarrel, CannonBarrel());
  engine::Resources::Add<engine::Texture>(kGlow, Glow());
}

}  // namespace flingblade
