#pragma once
// Builds the player's and the weapons' meshes from simple solids: prisms extruded from convex
// outlines, capped cylinders and cones. Every solid is rigidly weighted to one bone (0 for an
// unskinned mesh) and coloured either by vertex colour or by a cell of a palette texture
// (a row of cells; the UV is the centre of the cell), so a skin swaps colours without a new mesh.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace flingblade {

class MeshBuilder {
 public:
  struct Paint {
    glm::vec4 colour{1.0f};
    int cell = 0;
  };

  explicit MeshBuilder(int paletteCells = 1) : paletteCells_(paletteCells) {}

  void SetBone(int bone) { bone_ = bone; }
  void SetPaint(Paint paint) { paint_ = paint; }
  // Added to every point given from now on (a bone's origin, so parts are built in its space).
  void SetOffset(glm::vec3 offset) { offset_ = offset; }

  // A convex outline in the x-y plane (counter-clockwise seen from -z), extruded along z about
  // depthCentre by thickness.
  void Prism(const std::vector<glm::vec2>& outline, float thickness, float depthCentre = 0.0f);
  void Box(glm::vec3 centre, glm::vec3 size);
  // From a to b, with flat caps.
  void Cylinder(glm::vec3 a, glm::vec3 b, float radius, int segments = 10);
  void Cone(glm::vec3 base, glm::vec3 tip, float radius, int segments = 8);
  // A regular polygon outline, for round guards and spikes.
  static std::vector<glm::vec2> Circle(glm::vec2 centre, float radius, int segments);

  // The mesh; with bindPoses given (one per bone) it is skinned.
  std::shared_ptr<engine::Mesh> Finish(const std::string& name,
                                       std::vector<glm::mat4> bindPoses = {});

 private:
  void Face(const std::vector<glm::vec3>& corners, glm::vec3 normal);
  glm::vec2 Uv() const;

  int paletteCells_;
  int bone_ = 0;
  Paint paint_;
  glm::vec3 offset_{0.0f};
  engine::Mesh mesh_;
};

}  // namespace flingblade
