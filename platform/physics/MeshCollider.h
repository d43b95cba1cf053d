#pragma once
// A collider from a mesh. Convex (the only kind a moving body may have): the convex hull of the
// mesh's vertices, reduced to a few dozen points. Not convex, on static geometry only: the
// triangles themselves. The shape is rebuilt whenever the mesh's version changes (a slicer or
// generator called Mesh::Changed()).
//
// With no mesh set, the collider asks the mesh source (installed by the render layer: the mesh
// its renderer on the same object draws) when it is enabled.

#include <functional>
#include <memory>

#include "platform/core/Mesh.h"
#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

  void OnEnable() override;

  std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
  bool ShapeOutdated() const override;
  const char* MissingShapeReason() const override;

  using MeshSource = std::function<std::shared_ptr<Mesh>(const SceneObject&)>;
  static void SetMeshSource(MeshSource source);

  // More hull points than this make Bullet slow and jittery; hulls are reduced to about this.
  static constexpr int kMaximumHullPoints = 42;

  static void RegisterType(ComponentRegistry& registry);

 protected:
  void OnShapeBuilt() override;

 private:
  std::shared_ptr<Mesh> mesh_;
  bool convex_ = true;
  std::uint64_t builtVersion_ = 0;
  const Mesh* builtMesh_ = nullptr;
};

}  // namespace engine
