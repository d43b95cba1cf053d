/*
 * Turns the colliders of the installed 3D and 2D worlds into one list of coloured segments. Each
 * world is synced first, so the lines show objects where the scene has them now. In 3D, Bullet
 * does the drawing and SegmentCollector catches its lines; in 2D, the polygon edges are read
 * directly from the Box2D fixtures.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DRecords.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

// Bullet draws a shape through this; every line takes the colour of the object being drawn.
class SegmentCollector : public btIDebugDraw {
 public:
  // Appends to the caller's vector by reference, so that vector must outlive the collector.
  explicit SegmentCollector(std::vector<DebugSegment>& out) : out_(out) {}
  glm::vec4 colour{1.0f};

  // Ignores the colour Bullet passes and uses the member, which also carries alpha.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
    out_.push_back({ToGlm(from), ToGlm(to), colour});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                        const btVector3&) override {}
  void reportErrorWarning(const char* warning) override { Log::Warning("Bullet: {}", warning); }
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int) override {}
  int getDebugMode() const override { return DBG_DrawWireframe; }

 private:
  std::vector<DebugSegment>& out_;
};

// The order of the tests decides the colour. Triggers come first because their object may be
// static or kinematic too, and the user index is checked before the cast because it tells which
// record the pointer holds.
glm::vec4 ColourOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kStandaloneRecord &&
      static_cast<const ColliderRecord*>(object.getUserPointer())->trigger) {
    return PhysicsDebugDraw::kTrigger;
  }
  if (object.isKinematicObject()) return PhysicsDebugDraw::kKinematic;
  if (object.isStaticObject()) return PhysicsDebugDraw::kStatic;
  return object.isActive() ? PhysicsDebugDraw::kAwake : PhysicsDebugDraw::kSleeping;
}

void Collect3D(PhysicsWorld& world, std::vector<DebugSegment>& out) {
  world.SyncTransforms();
  btDiscreteDynamicsWorld& bullet = world.Bullet();
  SegmentCollector collector(out);
  btIDebugDraw* previous = bullet.getDebugDrawer();
  // The collector lives on this stack frame, so the previous drawer has to be put back before
  // returning or Bullet would keep a dangling pointer.
  bullet.setDebugDrawer(&collector);
  const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& object = *objects[i];
    // Must be set before the draw call, since drawLine reads it for each line.
    collector.colour = ColourOf(object);
    bullet.debugDrawObject(object.getWorldTransform(), object.getCollisionShape(),
                           ToBt(glm::vec3(collector.colour)));
  }
  bullet.setDebugDrawer(previous);
}

void Collect2D(PhysicsWorld2D& world, std::vector<DebugSegment>& out) {
  world.SyncTransforms();
  for (b2Body* body = world.Box2D().GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      // The cast and vertex loop below hold for polygon shapes alone.
      if (fixture->GetType() != b2Shape::e_polygon) continue;
      const auto* record =
          reinterpret_cast<const Collider2DRecord*>(fixture->GetUserData().pointer);
      // Box2D has no depth, so z comes from the collider's object, or is 0 for a fixture without a
      // record.
      const float z = record ? record->collider->Owner().GetTransform().Position().z : 0.0f;
      glm::vec4 colour = PhysicsDebugDraw::kStatic;
      // A sensor gets the trigger colour whatever its body's type; a solid fixture on a static
      // body keeps the default set above.
      if (fixture->IsSensor()) {
        colour = PhysicsDebugDraw::kTrigger;
      } else if (body->GetType() == b2_kinematicBody) {
        colour = PhysicsDebugDraw::kKinematic;
      } else if (body->GetType() == b2_dynamicBody) {
        colour = body->IsAwake() ? PhysicsDebugDraw::kAwake : PhysicsDebugDraw::kSleeping;
      }
      const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
      // The modulo closes the outline: with 4 vertices the edges are 0-1, 1-2, 2-3 and 3-0.
      // Vertices are stored relative to the body, so b2Mul takes them to world space.
      for (int i = 0; i < polygon->m_count; ++i) {
        const b2Vec2 a = b2Mul(body->GetTransform(), polygon->m_vertices[i]);
        const b2Vec2 b =
            b2Mul(body->GetTransform(), polygon->m_vertices[(i + 1) % polygon->m_count]);
        out.push_back({{a.x, a.y, z}, {b.x, b.y, z}, colour});
      }
    }
  }
}

}  // namespace

std::vector<DebugSegment> PhysicsDebugDraw::CollectSegments() {
  std::vector<DebugSegment> segments;
  // 3D segments come before 2D ones in the list.
  if (PhysicsWorld* world = PhysicsWorld::Current()) Collect3D(*world, segments);
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) Collect2D(*world, segments);
  return segments;
}

}  // namespace engine
