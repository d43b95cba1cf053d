/*
 * Mirrors the scene's 2D rigidbodies and colliders in a Box2D world through one record per
 * component, which this class owns and the component points to. Scene changes flow in through
 * SyncTransforms; OnFixedStep steps the world, writes the results to the transforms and delivers
 * the contacts. A fixture carries its collider's record in its user data, which is how callbacks
 * inside the Box2D step find the engine's objects. Serials, handed out on joining, key the ignored
 * pairs and order the callbacks. Components may join, leave or change only while locked_ is false,
 * so contact beginnings wait in begins_ until the step is over.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionListener2D.h"
#include "platform/physics/Physics2DRecords.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Passes of Box2D's velocity and position solvers per step: more make contacts and stacks stiffer
// and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The object's placement in the plane: x, y and the turn of its x axis about z.
struct Planar {
  glm::vec2 position;
  float angle;  // radians
};

// Follows the object's x axis through the world rotation and measures it in the plane, so z and
// any tilt drop out. The angle lies between -pi and pi: an object turned by 270 degrees gives -90
// degrees.
Planar PlanarOf(const Transform& transform) {
  const glm::vec3 p = transform.Position();
  const glm::vec3 x = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

// Counterclockwise for positive angles, in radians: (1, 0) by a quarter turn gives (0, 1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Counts the ancestors: 0 for a root object, 1 for its child. Sorting by it puts parents before
// children.
int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

// Undoes the cast made in AttachCollider. A fixture without user data gives null, which the
// callbacks check for.
Collider2DRecord* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2DRecord*>(fixture->GetUserData().pointer);
}

}  // namespace

// A contact beginning found during the step, kept until the step is over.
struct PhysicsWorld2D::Begin {
  // The pair's serials, smaller first: the sort key of the delivery. a and b below keep Box2D's
  // fixture order instead, and the velocities and the normal go with a and b.
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  // Handles rather than pointers: a callback delivered earlier may have removed one of these
  // objects, so Deliver tests them again.
  Handle<Collider2D> a;
  Handle<Collider2D> b;
  Handle<Rigidbody2D> bodyA;
  Handle<Rigidbody2D> bodyB;
  bool trigger = false;
  // Taken when the contact begins, before the solver answers it; afterwards the speed of the
  // impact would be gone.
  glm::vec2 velocityA{0.0f};
  glm::vec2 velocityB{0.0f};
  std::vector<glm::vec2> points;
  glm::vec2 normal{0.0f};  // from a towards b
};

// Box2D calls these during the step: they only read and record.
class PhysicsWorld2D::Callbacks : public b2ContactFilter, public b2ContactListener {
 public:
  explicit Callbacks(PhysicsWorld2D& owner) : owner_(owner) {}

  // Replaces Box2D's own category and mask test. The layers decide first, then the ignored pairs,
  // looked up with the smaller serial first just as IgnoreCollision stores them. A fixture without
  // a record collides with everything.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const Collider2DRecord* a = RecordOf(fixtureA);
    const Collider2DRecord* b = RecordOf(fixtureB);
    if (!a || !b) return true;
    if (!owner_.layers_.Collides(a->layer, b->layer)) return false;
    return !owner_.ignored_.count({std::min(a->serial, b->serial), std::max(a->serial, b->serial)});
  }

  void BeginContact(b2Contact* contact) override {
    const Collider2DRecord* a = RecordOf(contact->GetFixtureA());
    const Collider2DRecord* b = RecordOf(contact->GetFixtureB());
    if (!a || !b) return;
    Begin begin;
    begin.first = std::min(a->serial, b->serial);
    begin.second = std::max(a->serial, b->serial);
    begin.a = Handle<Collider2D>(a->collider);
    begin.b = Handle<Collider2D>(b->collider);
    if (a->body) begin.bodyA = Handle<Rigidbody2D>(a->body->rigidbody);
    if (b->body) begin.bodyB = Handle<Rigidbody2D>(b->body->rigidbody);
    begin.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    begin.velocityA = {va.x, va.y};
    begin.velocityB = {vb.x, vb.y};
    // Box2D computes no contact points for sensors, so a trigger keeps an empty list and a zero
    // normal.
    if (!begin.trigger) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      // The world manifold has a fixed number of slots, and only the first pointCount of them are
      // filled.
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        begin.points.push_back({manifold.points[i].x, manifold.points[i].y});
      }
      begin.normal = {manifold.normal.x, manifold.normal.y};
    }
    owner_.begins_.push_back(std::move(begin));
  }

 private:
  PhysicsWorld2D& owner_;
};

// The callbacks must exist and the gravity must be loaded before CreateWorld, which hands both to
// Box2D.
PhysicsWorld2D::PhysicsWorld2D() : callbacks_(std::make_unique<Callbacks>(*this)) {
  LoadSettings();
  CreateWorld();
}

// Components can outlive this system, so their pointers to the records that die with it are
// cleared.
PhysicsWorld2D::~PhysicsWorld2D() {
  for (auto& record : colliders_) record->collider->record_ = nullptr;
  for (auto& body : bodies_) body->rigidbody->record_ = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
  return Engine::Exists() ? Engine::Current().FindSystem<PhysicsWorld2D>() : nullptr;
}

void PhysicsWorld2D::LoadSettings() {
  const nlohmann::json& all = ProjectSettings::Json();
  const char* matrix = all.is_object() && all.contains("collisionMatrix2D") ? "collisionMatrix2D"
                                                                            : "collisionMatrix";
  // The name of the chosen section goes along with its data; when neither section exists, an empty
  // JSON value is loaded.
  layers_.Load(all.is_object() && all.contains(matrix) ? all[matrix] : nlohmann::json(), matrix);
  if (!all.is_object() || !all.contains("physics2D")) return;
  const nlohmann::json& section = all["physics2D"];
  if (!section.is_object() || !section.contains("gravity")) return;
  const nlohmann::json& g = section["gravity"];
  // Both entries are checked before either is used, so a malformed value leaves gravity_ at its
  // default as a whole. A missing section or key returned above without an error.
  if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number()) {
    gravity_ = {g[0].get<float>(), g[1].get<float>()};
  } else {
    Log::Error(
        "project settings: physics2D.gravity must be an array of 2 numbers; (0, -9.81) is used");
  }
}

// Assigning world_ destroys the previous Box2D world with its bodies and fixtures, so no record
// may still point into it. The filter and the listener belong to a world and must be set on each
// new one.
void PhysicsWorld2D::CreateWorld() {
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  world_->SetContactFilter(callbacks_.get());
  world_->SetContactListener(callbacks_.get());
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
  // Kept here as well because CreateWorld reads it: the value survives a rebuild.
  gravity_ = gravity;
  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld2D::OnSceneUnloading(Scene&) {
  Rebuild();
}

// Takes every component out and joins it again in the same order, with serials counted from 1.
// Bodies join before colliders, so that each collider finds its body at once: two bodies and three
// colliders get 1, 2 and 3, 4, 5.
void PhysicsWorld2D::Rebuild() {
  std::vector<std::pair<std::uint64_t, Rigidbody2D*>> bodies;
  for (auto& body : bodies_) bodies.emplace_back(body->serial, body->rigidbody);
  // bodies_ is ordered by depth, so the order of joining has to be restored from the serials.
  // colliders_ is only appended to and already has it.
  std::sort(bodies.begin(), bodies.end());
  std::vector<Collider2D*> colliders;
  for (auto& record : colliders_) colliders.push_back(record->collider);
  for (Collider2D* collider : colliders) RemoveCollider(*collider);
  for (auto& [serial, body] : bodies) RemoveRigidbody(*body);
  // Queued beginnings and ignored pairs name colliders by serial; once the count restarts, the old
  // numbers would mean other colliders.
  begins_.clear();
  ignored_.clear();
  serial_ = 0;
  CreateWorld();
  for (auto& [serial, body] : bodies) AddRigidbody(*body);
  for (Collider2D* collider : colliders) AddCollider(*collider);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld2D::AddRigidbody(Rigidbody2D& rigidbody) {
  assert(!locked_ && "2D bodies cannot join the world while it steps");
  if (rigidbody.record_) return;
  auto record = std::make_unique<Body2DRecord>();
  Body2DRecord& body = *record;
  body.rigidbody = &rigidbody;
  body.serial = ++serial_;
  body.depth = DepthOf(rigidbody.Owner());
  const Planar placed = PlanarOf(rigidbody.Owner().GetTransform());
  // The body starts with the velocities kept in the component, where RemoveRigidbody leaves them.
  // The component's angular velocity is in degrees, Box2D's in radians.
  b2BodyDef def;
  def.position.Set(placed.position.x, placed.position.y);
  def.angle = placed.angle;
  def.linearVelocity.Set(rigidbody.velocity_.x, rigidbody.velocity_.y);
  def.angularVelocity = glm::radians(rigidbody.angularVelocity_);
  body.body = world_->CreateBody(&def);
  // Records the placement as already known, so the next SyncTransforms does not take it for a
  // move.
  body.syncedPosition = placed.position;
  body.syncedAngle = placed.angle;
  body.syncedVersion = rigidbody.Owner().GetTransform().WorldVersion();
  // Must be set before the colliders are looked at below, since FindBodyFor only finds rigidbodies
  // that have a record.
  rigidbody.record_ = &body;
  bodies_.push_back(std::move(record));
  // Parents come first so that OnFixedStep writes a parent before its children; a child written
  // earlier would be carried along by its parent's move.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const auto& a, const auto& b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
  });

  // Colliders already in the world may now have a nearer body than before, or a body at all. Only
  // those whose answer changed are moved over; colliders under a deeper rigidbody stay with it.
  for (Collider2D* collider : rigidbody.Owner().GetComponentsInChildren<Collider2D>(true)) {
    Collider2DRecord* r = collider->record_;
    if (r && FindBodyFor(*collider) != r->body) {
      DetachCollider(*r);
      AttachCollider(*r);
    }
  }
  // Until here the body is static, the default of b2BodyDef, so ApplyMass did nothing in the loop.
  // The mass is set once, over all fixtures.
  ApplyBodySettings(body);
}

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& rigidbody) {
  assert(!locked_ && "2D bodies cannot leave the world while it steps");
  Body2DRecord* body = rigidbody.record_;
  if (!body) return;
  // Saves the simulated motion in the component, so a body that joins again goes on at the same
  // speed.
  const b2Vec2 v = body->body->GetLinearVelocity();
  rigidbody.velocity_ = {v.x, v.y};
  rigidbody.angularVelocity_ = glm::degrees(body->body->GetAngularVelocity());
  // The fixtures go with the body; the colliders find their new body at the next placement.
  for (Collider2DRecord* r : body->colliders) {
    // With all links cleared, the DetachCollider that SyncTransforms runs on a dirty record has
    // nothing to do and does not touch the destroyed fixture.
    r->fixture = nullptr;
    r->body = nullptr;
    r->dirty = true;
  }
  world_->DestroyBody(body->body);
  rigidbody.record_ = nullptr;
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
}

void PhysicsWorld2D::RigidbodyChanged(Rigidbody2D& rigidbody) {
  assert(!locked_);
  // A rigidbody outside the world needs nothing now: AddRigidbody applies its settings when it
  // joins.
  if (rigidbody.record_) ApplyBodySettings(*rigidbody.record_);
}

// ApplyMass has to come after SetType and SetFixedRotation, because both make Box2D recompute the
// mass from the densities and would overwrite it.
void PhysicsWorld2D::ApplyBodySettings(Body2DRecord& body) {
  const Rigidbody2D& rigidbody = *body.rigidbody;
  b2Body& b = *body.body;
  switch (rigidbody.BodyType()) {
    case RigidbodyType2D::Dynamic:
      b.SetType(b2_dynamicBody);
      break;
    case RigidbodyType2D::Kinematic:
      b.SetType(b2_kinematicBody);
      break;
    case RigidbodyType2D::Static:
      b.SetType(b2_staticBody);
      break;
  }
  b.SetGravityScale(rigidbody.GravityScale());
  b.SetLinearDamping(std::max(rigidbody.Drag(), 0.0f));
  b.SetAngularDamping(std::max(rigidbody.AngularDrag(), 0.0f));
  b.SetFixedRotation(rigidbody.FreezeRotation());
  ApplyMass(body);
  // A sleeping body is not simulated and would ignore the new settings until something touched it.
  b.SetAwake(true);
}

// Gives the body exactly the component's mass while the fixtures still decide how it is spread. If
// they add up to mass 4 and inertia 2 and the component asks for 1, the scale is 0.25 and the
// inertia becomes 0.5.
void PhysicsWorld2D::ApplyMass(Body2DRecord& body) {
  b2Body& b = *body.body;
  if (b.GetType() != b2_dynamicBody) return;
  const Rigidbody2D& rigidbody = *body.rigidbody;
  // Box2D spreads density over the fixtures; the body's mass is set, so scale to it.
  b.ResetMassData();
  b2MassData data;
  b.GetMassData(&data);
  // Box2D turns a mass of zero or less into 1, so the small floor keeps a nearly massless body
  // light.
  const float mass = std::max(rigidbody.Mass(), 1e-4f);
  // Without mass from fixtures the scale is 0, which avoids dividing by zero.
  const float scale = data.mass > 0.0f ? mass / data.mass : 0.0f;
  data.I *= scale;
  data.mass = mass;
  if (rigidbody.inertia_) {
    // Box2D wants the inertia about the body origin.
    data.I = *rigidbody.inertia_ + mass * b2Dot(data.center, data.center);
  }
  // Comes last so that it also overrides an inertia set by hand.
  if (rigidbody.FreezeRotation()) data.I = 0.0f;
  b.SetMassData(&data);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Body2DRecord* PhysicsWorld2D::FindBodyFor(const Collider2D& collider) const {
  // Walks up from the collider's own object, so the nearest rigidbody wins. One that is not in the
  // world has no record and is passed over in favour of the next one up. Null means the collider
  // gets a static body of its own.
  for (const SceneObject* o = &collider.Owner(); o; o = o->Parent()) {
    for (Rigidbody2D* rigidbody : o->GetComponents<Rigidbody2D>()) {
      if (rigidbody->record_) return rigidbody->record_;
    }
  }
  return nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  assert(!locked_ && "2D colliders cannot join the world while it steps");
  if (collider.record_) return;
  auto record = std::make_unique<Collider2DRecord>();
  record->collider = &collider;
  record->serial = ++serial_;
  collider.record_ = record.get();
  // Stays valid after the move below, because the record itself does not move on the heap.
  Collider2DRecord& r = *record;
  colliders_.push_back(std::move(record));
  AttachCollider(r);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  assert(!locked_ && "2D colliders cannot leave the world while it steps");
  Collider2DRecord* r = collider.record_;
  if (!r) return;
  DetachCollider(*r);
  // Ignored pairs end with the collider: it gets a new serial if it joins again, and the pair has
  // to be ignored anew.
  std::erase_if(ignored_, [&](const auto& pair) {
    return pair.first == r->serial || pair.second == r->serial;
  });
  collider.record_ = nullptr;
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == r; });
}

// Builds the fixture again but keeps the record, so the serial, the ignored pairs and the place in
// the delivery order stay. Contacts end with the old fixture, so a pair still touching begins
// again at the next step.
void PhysicsWorld2D::ColliderChanged(Collider2D& collider) {
  assert(!locked_ && "2D colliders cannot change while the world steps");
  if (Collider2DRecord* r = collider.record_) {
    DetachCollider(*r);
    AttachCollider(*r);
  }
}

// Builds the fixture from the collider's present scale, layer and placement, either on the body
// found above it or on a static body of its own. Expects a record that is not attached; callers
// detach first.
void PhysicsWorld2D::AttachCollider(Collider2DRecord& r) {
  Collider2D& collider = *r.collider;
  const Transform& transform = collider.Owner().GetTransform();
  r.dirty = false;
  r.layer = collider.Owner().Layer();
  const glm::vec3 scale = transform.LossyScale();
  r.builtScale = {scale.x, scale.y};
  r.checkedVersion = transform.WorldVersion();
  r.body = FindBodyFor(collider);

  b2PolygonShape shape;
  collider.BuildShape(r.builtScale, shape);
  b2Body* host = nullptr;
  if (r.body) {
    // The shape's vertices in the body's frame.
    const Planar self = PlanarOf(transform);
    // Measured between the two transforms, not from Box2D's body, which SyncTransforms may not
    // have moved yet.
    const Planar body = PlanarOf(r.body->rigidbody->Owner().GetTransform());
    const float angle = self.angle - body.angle;
    // The offset is turned back into the body's frame: a collider at (3, 1) under a body at (1, 1)
    // turned by 90 degrees is (2, 0) away in the world and (0, -2) in the frame.
    const glm::vec2 offset = Rotate(self.position - body.position, -body.angle);
    for (int i = 0; i < shape.m_count; ++i) {
      const glm::vec2 v = Rotate({shape.m_vertices[i].x, shape.m_vertices[i].y}, angle) + offset;
      // Normals are directions: they turn with the shape but take no offset.
      const glm::vec2 n = Rotate({shape.m_normals[i].x, shape.m_normals[i].y}, angle);
      shape.m_vertices[i].Set(v.x, v.y);
      shape.m_normals[i].Set(n.x, n.y);
    }
    const glm::vec2 c = Rotate({shape.m_centroid.x, shape.m_centroid.y}, angle) + offset;
    shape.m_centroid.Set(c.x, c.y);
    host = r.body->body;
  } else {
    const Planar placed = PlanarOf(transform);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(placed.position.x, placed.position.y);
    def.angle = placed.angle;
    r.staticBody = world_->CreateBody(&def);
    // Compared in SyncTransforms to tell a real move from a mere change of version.
    r.placedMatrix = transform.LocalToWorldMatrix();
    host = r.staticBody;
  }
  b2FixtureDef def;
  def.shape = &shape;
  // Any equal density serves on a dynamic body, since ApplyMass scales the sum to the component's
  // mass.
  def.density = 1.0f;
  def.friction = 0.4f;
  def.isSensor = collider.IsTrigger();
  // Box2D keeps this address for the fixture's life, so the record must stay where it is;
  // colliders_ holds pointers for that reason.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  // Box2D copies the shape, so the local one may go out of scope.
  r.fixture = host->CreateFixture(&def);
  if (r.body) {
    r.body->colliders.push_back(&r);
    ApplyMass(*r.body);
  }
}

// Destroying a collider's own static body takes the fixture with it; on a shared body only the
// fixture goes, and the mass is spread over the rest. Clearing the links makes a second call
// harmless.
void PhysicsWorld2D::DetachCollider(Collider2DRecord& r) {
  if (r.staticBody) {
    world_->DestroyBody(r.staticBody);
  } else if (r.body && r.fixture) {
    r.body->body->DestroyFixture(r.fixture);
    std::erase(r.body->colliders, &r);
    ApplyMass(*r.body);
  }
  r.staticBody = nullptr;
  r.fixture = nullptr;
  r.body = nullptr;
}

void PhysicsWorld2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (!a.record_ || !b.record_) {
    Log::Warning(
        "Physics2D::IgnoreCollision: '{}' and '{}' must both be enabled colliders in the world",
        a.Owner().Name(), b.Owner().Name());
    return;
  }
  // Smaller serial first, so that the pair is the same whichever way round it is given: 7 and 3
  // are stored as (3, 7).
  const auto key = std::make_pair(std::min(a.record_->serial, b.record_->serial),
                                  std::max(a.record_->serial, b.record_->serial));
  if (ignore) {
    ignored_.insert(key);
  } else {
    ignored_.erase(key);
  }
  // Existing contacts between them are filtered again at the next step.
  if (a.record_->fixture) a.record_->fixture->Refilter();
  if (b.record_->fixture) b.record_->fixture->Refilter();
}

bool PhysicsWorld2D::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  if (!a.record_ || !b.record_) return false;
  return ignored_.count({std::min(a.record_->serial, b.record_->serial),
                         std::max(a.record_->serial, b.record_->serial)}) > 0;
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld2D::SyncTransforms() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2DRecord& r = *colliders_[i];
    const Transform& transform = r.collider->Owner().GetTransform();
    // A transform whose version holds has neither scaled nor moved since the last look. The
    // version is read after the world values are derived: a stale transform's version does not
    // grow at its next move.
    const bool moved = transform.WorldVersion() != r.checkedVersion;
    if (moved) {
      const glm::vec3 scale = transform.LossyScale();
      r.checkedVersion = transform.WorldVersion();
      // The scale is baked into the fixture's vertices, so a new one needs a new fixture.
      if (glm::vec2(scale.x, scale.y) != r.builtScale) r.dirty = true;
    }
    if (r.dirty) {
      DetachCollider(r);
      AttachCollider(r);
      // Attaching has just taken the layer and the placement, so the checks below have nothing
      // left to do.
      continue;
    }
    const int layer = r.collider->Owner().Layer();
    if (layer != r.layer) {
      r.layer = layer;
      // Makes Box2D ask ShouldCollide again for contacts that already exist.
      if (r.fixture) r.fixture->Refilter();
    }
    if (r.staticBody && moved) {
      const glm::mat4 matrix = transform.LocalToWorldMatrix();
      if (matrix != r.placedMatrix) {
        r.placedMatrix = matrix;
        const Planar placed = PlanarOf(transform);
        r.staticBody->SetTransform(b2Vec2(placed.position.x, placed.position.y), placed.angle);
      }
    }
  }
  for (auto& record : bodies_) {
    Body2DRecord& body = *record;
    const Transform& transform = body.rigidbody->Owner().GetTransform();
    // Bodies moved by the last step are skipped here, because OnFixedStep stored the version after
    // writing them.
    if (transform.WorldVersion() == body.syncedVersion) continue;
    const Planar placed = PlanarOf(transform);
    body.syncedVersion = transform.WorldVersion();
    if (placed.position != body.syncedPosition || placed.angle != body.syncedAngle) {
      body.body->SetTransform(b2Vec2(placed.position.x, placed.position.y), placed.angle);
      // SetTransform does not wake a body; one left asleep in mid-air would not fall.
      body.body->SetAwake(true);
      body.syncedPosition = placed.position;
      body.syncedAngle = placed.angle;
    }
  }
}

void PhysicsWorld2D::OnFixedStep(float step) {
  // The speeds towards move targets are divided by the step, so it must be positive.
  if (step <= 0.0f) return;
  SyncTransforms();
  for (auto& record : bodies_) {
    Body2DRecord& body = *record;
    body.movedThisStep = false;
    if (!body.hasMoveTarget) continue;
    // A target holds for one step only.
    body.hasMoveTarget = false;
    // A kinematic body reaches its target by moving at the speed that covers it in one step.
    b2Body& b = *body.body;
    // The speed set below serves the move alone; the body gets its own back after the step.
    body.velocityBeforeMove = b.GetLinearVelocity();
    body.angularVelocityBeforeMove = b.GetAngularVelocity();
    const b2Vec2 from = b.GetPosition();
    // With a step of 0.02, a target 0.5 to the right gives a speed of 25.
    b.SetLinearVelocity(
        b2Vec2((body.targetPosition.x - from.x) / step, (body.targetPosition.y - from.y) / step));
    b.SetAngularVelocity((body.targetAngle - b.GetAngle()) / step);
    body.movedThisStep = true;
  }

  locked_ = true;
  world_->Step(step, kVelocityIterations, kPositionIterations);
  locked_ = false;

  written_.clear();
  for (auto& record : bodies_) {
    Body2DRecord& body = *record;
    b2Body& b = *body.body;
    if (body.movedThisStep) {
      b.SetLinearVelocity(body.velocityBeforeMove);
      b.SetAngularVelocity(body.angularVelocityBeforeMove);
    }
    // Static and sleeping bodies have no new placement to write.
    if (b.GetType() == b2_staticBody || !b.IsAwake()) continue;
    Transform& transform = body.rigidbody->Owner().GetTransform();
    // The simulation knows no depth, so the object keeps its own z.
    const float z = transform.Position().z;
    transform.SetPositionAndRotation({b.GetPosition().x, b.GetPosition().y, z},
                                     glm::angleAxis(b.GetAngle(), glm::vec3(0.0f, 0.0f, 1.0f)));
    written_.push_back(&body);
  }
  // Reads the placement back from the transform because SyncTransforms compares exactly. Box2D
  // counts angles on past a half turn: where it holds 270 degrees, PlanarOf gives -90, and storing
  // Box2D's value would look like a move.
  for (Body2DRecord* body : written_) {
    const Transform& transform = body->rigidbody->Owner().GetTransform();
    const Planar placed = PlanarOf(transform);
    body->syncedPosition = placed.position;
    body->syncedAngle = placed.angle;
    body->syncedVersion = transform.WorldVersion();
  }

  // Taken out of the member first, so that a Rebuild set off by a listener cannot clear the list
  // being walked.
  std::vector<Begin> begins;
  begins.swap(begins_);
  // Orders by the smaller serial, then the larger: (2, 5), (1, 9), (2, 3) are delivered as (1, 9),
  // (2, 3), (2, 5).
  std::stable_sort(begins.begin(), begins.end(), [](const Begin& x, const Begin& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  for (const Begin& begin : begins) {
    Deliver(begin, true);
    Deliver(begin, false);
  }
}

// Tells one side of a contact about the other; OnFixedStep calls it once for each side. If either
// collider is gone by now, nobody on this side is told.
void PhysicsWorld2D::Deliver(const Begin& begin, bool toA) {
  Collider2D* self = (toA ? begin.a : begin.b).Get();
  const Handle<Collider2D>& other = toA ? begin.b : begin.a;
  if (!self || !other) return;
  // Collected before the first call, since a listener may add or remove components while it runs.
  // The handles show which listeners are still there when their turn comes.
  std::vector<std::pair<Handle<Component>, CollisionListener2D*>> listeners;
  const auto add = [&](const SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (auto* listener = dynamic_cast<CollisionListener2D*>(component.get())) {
        listeners.emplace_back(Handle<Component>(component.get()), listener);
      }
    }
  };
  add(self->Owner());
  const Handle<Rigidbody2D>& ownBody = toA ? begin.bodyA : begin.bodyB;
  // A rigidbody higher up hears of its colliders' contacts too. When it sits on the collider's own
  // object, its listeners are already in the list and must not be called twice.
  if (Rigidbody2D* body = ownBody.Get(); body && &body->Owner() != &self->Owner()) {
    add(body->Owner());
  }
  if (listeners.empty()) return;

  if (begin.trigger) {
    for (auto& [handle, listener] : listeners) {
      if (handle && other) listener->OnTriggerEnter2D(*other.Get());
    }
    return;
  }
  Collision2D collision;
  collision.collider = other;
  collision.rigidbody = toA ? begin.bodyB : begin.bodyA;
  collision.otherCollider = Handle<Collider2D>(self);
  // The other side's velocity as seen from the receiver: if a moves at (3, 0) and b rests, a gets
  // (-3, 0) and b gets (3, 0).
  collision.relativeVelocity =
      toA ? begin.velocityB - begin.velocityA : begin.velocityA - begin.velocityB;
  // Box2D's normal points from a to b; the receiver's points at itself.
  const glm::vec2 normal = toA ? -begin.normal : begin.normal;
  for (const glm::vec2& point : begin.points) collision.contacts.push_back({point, normal});
  for (auto& [handle, listener] : listeners) {
    if (handle) listener->OnCollisionEnter2D(collision);
  }
}

}  // namespace engine
