/*
 * Builds the Bullet shape for a mesh: the exact triangles for static geometry, or a convex hull
 * when convex is set or an active body moves it. The mesh comes from SetMesh or, failing that,
 * from the shared mesh source when the component is enabled. OnShapeBuilt notes what a shape was
 * built from, and ShapeOutdated compares that with the present mesh.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// A hull grows by its margin; Bullet's default 0.04 would leave small pieces floating visibly.
constexpr float kHullMargin = 0.01f;

// A static inside the function is created on first use, so the source can be set at any point of
// startup.
MeshCollider::MeshSource& Source() {
  static MeshCollider::MeshSource source;
  return source;
}

// The triangles must outlive the shape that indexes them, and be filled before it is built.
struct TriangleStorage {
  // Leftover indices that do not fill a triangle are ignored: 8 indices give two triangles. The
  // last argument of addTriangle merges equal vertices.
  TriangleStorage(const Mesh& mesh, glm::vec3 scale) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const auto vertex = [&](size_t k) {
        const std::uint32_t index = mesh.indices[i + k];
        return index < mesh.positions.size() ? ToBt(mesh.positions[index] * scale)
                                             : btVector3(0.0f, 0.0f, 0.0f);
      };
      triangles.addTriangle(vertex(0), vertex(1), vertex(2), true);
    }
  }
  btTriangleMesh triangles;
};

// The order of the bases matters: TriangleStorage comes first, so it is filled before the Bullet
// shape reads it and destroyed after it.
class OwnedTriangleMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
 public:
  OwnedTriangleMeshShape(const Mesh& mesh, glm::vec3 scale)
      : TriangleStorage(mesh, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

// Needs at least one position, because it takes the address of the first point; BuildShape checks
// this.
std::unique_ptr<btCollisionShape> BuildHull(const Mesh& mesh, glm::vec3 scale) {
  btAlignedObjectArray<btVector3> points;
  points.reserve(static_cast<int>(mesh.positions.size()));
  for (const glm::vec3& position : mesh.positions) points.push_back(ToBt(position * scale));
  auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), points.size(),
                                                  static_cast<int>(sizeof(btVector3)));
  hull->optimizeConvexHull();
  if (hull->getNumPoints() > MeshCollider::kMaximumHullPoints) {
    // Sample the hull in a few dozen directions; the support points span a close enough hull.
    hull->setMargin(0.0f);
    // The support points include the shape's margin, so it was set to zero above; otherwise the
    // reduced hull would be grown twice, here and by kHullMargin below.
    btShapeHull reducer(hull.get());
    reducer.buildHull(0.0f);
    auto reduced = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < reducer.numVertices(); ++i) {
      // Passing false puts off the bounding box, which is computed once after the loop.
      reduced->addPoint(reducer.getVertexPointer()[i], false);
    }
    reduced->recalcLocalAabb();
    hull = std::move(reduced);
  }
  hull->setMargin(kHullMargin);
  return hull;
}

}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) {
  Source() = std::move(source);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

void MeshCollider::OnEnable() {
  // A mesh that is already set wins over the source. The lookup comes before the base call so that
  // the mesh is in place when the base class runs.
  if (!mesh_ && Source()) mesh_ = Source()(Owner());
  Collider::OnEnable();
}

const char* MeshCollider::MissingShapeReason() const {
  return "has no mesh; it collides with nothing until one is set";
}

// Returns null when there is nothing to build from. A body that is inactive or disabled counts as
// none, so the exact triangles are still used then.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(glm::vec3 scale) const {
  if (!mesh_ || mesh_->positions.empty()) return nullptr;
  if (!convex_) {
    const Rigidbody* body = Owner().GetComponentInParent<Rigidbody>();
    if (!body || !body->IsActiveAndEnabled()) {
      if (mesh_->TriangleCount() == 0) return nullptr;
      return std::make_unique<OwnedTriangleMeshShape>(*mesh_, scale);
    }
    Log::Warning(
        "MeshCollider on '{}' is not convex but moves with a body; its convex hull is used "
        "(set convex, or move the mesh to static geometry)",
        Owner().Name());
  }
  return BuildHull(*mesh_, scale);
}

// Catches both a different mesh and a new version of the same one. With no mesh now and none at
// the last build, nothing is outdated.
bool MeshCollider::ShapeOutdated() const {
  if (mesh_.get() != builtMesh_) return true;
  return mesh_ && mesh_->Version() != builtVersion_;
}

void MeshCollider::OnShapeBuilt() {
  builtMesh_ = mesh_.get();
  builtVersion_ = mesh_ ? mesh_->Version() : 0;
}

void MeshCollider::RegisterType(ComponentRegistry& registry) {
  registry.Register<MeshCollider>("MeshCollider")
      .Inherits("Collider")
      .Field("mesh", &MeshCollider::mesh_)
      .Field("convex", &MeshCollider::convex_);
}

}  // namespace engine
