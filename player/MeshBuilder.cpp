/*
 * Turns simple solids into one growing list of vertices and triangles. Prism, Cylinder and Cone
 * split their solid into flat convex polygons and pass each to Face, which alone appends to mesh_;
 * Box goes through Prism. Face stamps the current bone, paint and offset on every vertex, so these
 * must be set before the solid they are meant for. Finish hands out a copy, which leaves the
 * builder's own mesh as it was.
 */
#include "player/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace flingblade {

glm::vec2 MeshBuilder::Uv() const {
  // The half moves the sample from the cell's edge to its middle: cell 3 of 5 gives 3.5 / 5 = 0.7.
  return {(static_cast<float>(paint_.cell) + 0.5f) / static_cast<float>(paletteCells_), 0.5f};
}

void MeshBuilder::Face(const std::vector<glm::vec3>& corners, glm::vec3 normal) {
  // Indices count from the vertices already there. Faces never share vertices, so each keeps its
  // own normal and shades flat.
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  engine::BoneWeights weights;
  weights.bones[0] = static_cast<std::uint16_t>(bone_);
  for (const glm::vec3& c : corners) {
    mesh_.positions.push_back(c + offset_);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(Uv());
    mesh_.colours.push_back(paint_.colour);
    mesh_.skin.push_back(weights);
  }
  // A fan: the corners are convex and wound counter-clockwise seen from the normal's side.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    // Five corners give (0,1,2), (0,2,3) and (0,3,4), counted from first; fewer than three give no
    // triangle.
    mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
  }
}

void MeshBuilder::Prism(const std::vector<glm::vec2>& outline, float thickness, float depthCentre) {
  const float front = depthCentre - thickness * 0.5f;  // towards the camera
  const float back = depthCentre + thickness * 0.5f;
  std::vector<glm::vec3> near, far;
  for (const glm::vec2& p : outline) near.emplace_back(p, front);
  for (auto it = outline.rbegin(); it != outline.rend(); ++it) far.emplace_back(*it, back);
  Face(near, {0, 0, -1});
  Face(far, {0, 0, 1});
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    // The modulo closes the outline, so callers don't repeat the first point. Neighbouring points
    // must differ, or the edge has no direction to normalise.
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 edge = glm::normalize(b - a);
    // The edge turned by a quarter: a box's lower edge runs along (1, 0) and gets (0, -1), which
    // points outwards.
    const glm::vec3 normal(edge.y, -edge.x, 0.0f);
    Face({{b, front}, {a, front}, {a, back}, {b, back}}, normal);
  }
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec2 c(centre);
  Prism({c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
         c + glm::vec2(-h.x, h.y)},
        size.z, centre.z);
}

namespace {

// Two unit vectors across the axis a -> b.
void Across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
  // The cross product with a parallel helper is zero, so an axis close to y takes x instead.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, helper));
  // Already of length one, because axis and u are unit vectors at right angles.
  v = glm::cross(axis, u);
}

}  // namespace

void MeshBuilder::Cylinder(glm::vec3 a, glm::vec3 b, float radius, int segments) {
  const glm::vec3 axis = glm::normalize(b - a);
  glm::vec3 u, v;
  Across(axis, u, v);
  std::vector<glm::vec3> ring;
  for (int i = 0; i < segments; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    ring.push_back((u * std::cos(t) + v * std::sin(t)) * radius);
  }
  std::vector<glm::vec3> capA, capB;
  for (int i = 0; i < segments; ++i) {
    capB.push_back(b + ring[i]);
    capA.push_back(a + ring[segments - 1 - i]);
  }
  Face(capB, axis);
  Face(capA, -axis);
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 r0 = ring[i];
    const glm::vec3 r1 = ring[(i + 1) % segments];
    // The sum of two neighbouring ring points aims through the middle of the flat between them. It
    // takes at least three segments: with two, the points cancel to zero.
    Face({a + r0, a + r1, b + r1, b + r0}, glm::normalize(r0 + r1));
  }
}

void MeshBuilder::Cone(glm::vec3 base, glm::vec3 tip, float radius, int segments) {
  const glm::vec3 axis = glm::normalize(tip - base);
  glm::vec3 u, v;
  Across(axis, u, v);
  std::vector<glm::vec3> ring;
  for (int i = 0; i < segments; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    ring.push_back(base + (u * std::cos(t) + v * std::sin(t)) * radius);
  }
  Face(std::vector<glm::vec3>(ring.rbegin(), ring.rend()), -axis);
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 p0 = ring[i];
    const glm::vec3 p1 = ring[(i + 1) % segments];
    // A cone's side leans towards the tip, so its normal comes from the triangle's own edges, not
    // from the ring.
    Face({p0, p1, tip}, glm::normalize(glm::cross(p1 - p0, tip - p0)));
  }
}

std::vector<glm::vec2> MeshBuilder::Circle(glm::vec2 centre, float radius, int segments) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < segments; ++i) {
    const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    outline.push_back(centre + glm::vec2(std::cos(t), std::sin(t)) * radius);
  }
  return outline;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Finish(const std::string& name,
                                                  std::vector<glm::mat4> bindPoses) {
  auto mesh = std::make_shared<engine::Mesh>(mesh_);
  mesh->name = name;
  if (bindPoses.empty()) {
    // Without bind poses the bone indices have nothing to refer to, so they are dropped.
    mesh->skin.clear();
  } else {
    mesh->bindPoses = std::move(bindPoses);
  }
  return mesh;
}

}  // namespace flingblade
