#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put a slowly sliding body to sleep in mid-slide.
constexpr float kSleepLinearSpeed = 0.2f;
constexpr float kSleepAngularSpeed = 0.2f;
// Seconds below those speeds before a body sleeps (Bullet's default is 2): shards and the dead
// that have come to rest stop costing the step a second sooner.
constexpr float kSleepDelay = 1.0f;
// Capsules and spheres would otherwise roll on for ever (a ragdoll's limbs twitching between
// their twist limits), and never sleep.
constexpr float kRollingFriction = 0.02f;
// A flat shape has a zero moment about its normal; Bullet divides by it.
constexpr float kMinimumInertia = 1e-5f;

bool IsIdentity(const btTransform& t) {
  constexpr float kTolerance = 1e-5f;
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < kTolerance * kTolerance &&
         std::abs(std::abs(q.w()) - 1.0f) < kTolerance;
}

int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

// Where a collider's shape sits relative to its body's object (rigid: scale is in the shape).
btTransform RelativePlacement(const Collider& collider, glm::vec3 bodyPosition,
                              glm::quat bodyRotation) {
  const Transform& t = collider.Owner().GetTransform();
  const glm::quat inverse = glm::inverse(bodyRotation);
  const glm::vec3 center = t.TransformPoint(collider.ShapeCenter());
  return ToBt(inverse * (center - bodyPosition), glm::normalize(inverse * t.Rotation()));
}

float ShapeVolume(const btCollisionShape& shape) {
  btVector3 min, max;
  shape.getAabb(btTransform::getIdentity(), min, max);
  const btVector3 size = max - min;
  return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

glm::vec3 ReadVec3(const nlohmann::json& value, glm::vec3 fallback, const char* what) {
  if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
      value[2].is_number()) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }
  Log::Error("project settings: {} must be an array of 3 numbers; {} is used instead", what,
             fmt::format("[{}, {}, {}]", fallback.x, fallback.y, fallback.z));
  return fallback;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : contacts_(std::make_unique<ContactTracker>()) {
  LoadSettings();
  bullet_ = std::make_unique<BulletWorld>(layers_);
  ConfigureBullet();
}

PhysicsWorld::~PhysicsWorld() {
  // Components are gone by now (the engine destroys scenes before systems); only unlink what
  // might still point here.
  for (auto& joint : joints_) {
    if (joint->constraint) bullet_->World().removeConstraint(joint->constraint.get());
    joint->joint->record_ = nullptr;
  }
  for (auto& record : colliders_) {
    if (record->standalone) bullet_->World().removeCollisionObject(record->standalone.get());
    record->collider->record_ = nullptr;
  }
  for (auto& body : bodies_) {
    if (body->inBullet) bullet_->World().removeRigidBody(body->body.get());
    body->rigidbody->record_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() {
  return Engine::Exists() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() {
  return bullet_->World();
}

void PhysicsWorld::LoadSettings() {
  const nlohmann::json& all = ProjectSettings::Json();
  layers_.Load(all.is_object() && all.contains("collisionMatrix") ? all["collisionMatrix"]
                                                                  : nlohmann::json(),
               "collisionMatrix");
  const nlohmann::json section =
      all.is_object() && all.contains("physics") ? all["physics"] : nlohmann::json::object();
  if (!section.is_object()) {
    Log::Error("project settings: \"physics\" must be an object; physics defaults are used");
    return;
  }
  if (section.contains("gravity")) {
    gravity_ = ReadVec3(section["gravity"], gravity_, "physics.gravity");
  }
  if (section.contains("solverIterations")) {
    const nlohmann::json& iterations = section["solverIterations"];
    if (iterations.is_number_integer() && iterations.get<int>() >= 1) {
      solverIterations_ = iterations.get<int>();
    } else {
      Log::Error("project settings: physics.solverIterations must be a whole number of at least 1");
    }
  }
}

void PhysicsWorld::ConfigureBullet() {
  btDiscreteDynamicsWorld& world = bullet_->World();
  world.setGravity(ToBt(gravity_));
  world.getSolverInfo().m_numIterations = solverIterations_;
  // A process global of Bullet's; every world of ours sleeps alike.
  gDeactivationTime = kSleepDelay;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  bullet_->World().setGravity(ToBt(gravity));
  for (auto& body : bodies_) {
    if (body->rigidbody->UseGravity()) {
      body->body->setGravity(ToBt(gravity));
      body->body->activate();
    }
  }
}

void PhysicsWorld::OnSceneUnloading(Scene&) {
  Rebuild();
}

void PhysicsWorld::Rebuild() {
  // A world nothing ever joined nor stepped is as good as a new one: the load of the first scene
  // finds the one made at start-up so, and making it again would cost the start millions of
  // instructions.
  if (!bulletUsed_ && bodies_.empty() && colliders_.empty() && joints_.empty()) {
    serial_ = 0;
    return;
  }
  // What is left belongs to objects that survive scene loads; it joins the new world in the
  // order it joined the old one.
  std::vector<std::pair<std::uint64_t, Rigidbody*>> bodies;
  for (auto& body : bodies_) bodies.emplace_back(body->serial, body->rigidbody);
  std::sort(bodies.begin(), bodies.end());
  std::vector<Collider*> colliders;
  for (auto& record : colliders_) colliders.push_back(record->collider);
  std::vector<ConfigurableJoint*> joints;
  for (auto& record : joints_) joints.push_back(record->joint);

  for (ConfigurableJoint* joint : joints) RemoveJoint(*joint);
  for (Collider* collider : colliders) RemoveCollider(*collider);
  for (auto& [serial, body] : bodies) RemoveRigidbody(*body);
  contacts_->Clear();
  bullet_.reset();
  serial_ = 0;
  stepCount_ = 0;
  bullet_ = std::make_unique<BulletWorld>(layers_);
  bulletUsed_ = false;
  ConfigureBullet();

  for (auto& [serial, body] : bodies) AddRigidbody(*body);
  for (Collider* collider : colliders) AddCollider(*collider);
  for (ConfigurableJoint* joint : joints) AddJoint(*joint);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
  assert(!locked_ && "bodies cannot join the world while it steps");
  if (rigidbody.record_) return;
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& body = *record;
  body.rigidbody = &rigidbody;
  body.serial = NextSerial();
  body.depth = DepthOf(rigidbody.Owner());
  body.motion = std::make_unique<BodyMotion>(bulletMoves_);
  body.empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, body.motion.get(), body.empty.get());
  body.body = std::make_unique<btRigidBody>(info);
  body.body->setUserPointer(&body);
  body.body->setUserIndex(kBodyRecord);
  body.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  rigidbody.record_ = &body;
  InsertBody(std::move(record));

  // Colliders below that moved with another body (or were static) now move with this one.
  const std::vector<Collider*> below = rigidbody.Owner().GetComponentsInChildren<Collider>(true);
  for (Collider* collider : below) {
    ColliderRecord* r = collider->record_;
    if (r && FindBodyFor(*collider) != r->body) DetachCollider(*r);
  }
  for (Collider* collider : below) {
    ColliderRecord* r = collider->record_;
    if (r && !r->body && !r->shape) AttachCollider(*r);
  }
  RebuildBody(body);
  body.body->setLinearVelocity(ToBt(rigidbody.velocity_));
  body.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
  assert(!locked_ && "bodies cannot leave the world while it steps");
  BodyRecord* body = rigidbody.record_;
  if (!body) return;
  rigidbody.velocity_ = ToGlm(body->body->getLinearVelocity());
  rigidbody.angularVelocity_ = ToGlm(body->body->getAngularVelocity());
  DropJointsOf(*body);
  if (body->inBullet) RemoveBodyFromBullet(*body);
  std::erase(moveTargets_, body);
  std::erase(kinematicMoved_, body);
  // Its colliders find their new body (an ancestor's, or none) at the next placement; the scene
  // may be half torn down right now, so nothing here reads it.
  std::vector<ColliderRecord*> attached = body->solids;
  attached.insert(attached.end(), body->triggers.begin(), body->triggers.end());
  for (ColliderRecord* r : attached) {
    DetachCollider(*r);
    r->dirty = true;
  }
  rigidbody.record_ = nullptr;
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rigidbody) {
  assert(!locked_);
  if (rigidbody.record_) RebuildBody(*rigidbody.record_);
}

void PhysicsWorld::InsertBody(std::unique_ptr<BodyRecord> record) {
  // A new body has the highest serial: it goes after every body of its depth or less. A body's
  // depth is fixed when it joins, so the list never needs sorting again.
  const int depth = record->depth;
  const auto place = std::upper_bound(bodies_.begin(), bodies_.end(), depth,
                                      [](int d, const auto& body) { return d < body->depth; });
  bodies_.insert(place, std::move(record));
}

void PhysicsWorld::AddBodyToBullet(BodyRecord& body) {
  contacts_->RereadAll();
  bullet_->World().addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
  bulletUsed_ = true;
  body.inBullet = true;
}

void PhysicsWorld::RemoveBodyFromBullet(BodyRecord& body) {
  contacts_->RereadAll();
  bullet_->World().removeRigidBody(body.body.get());
  body.inBullet = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& body) {
  Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& bt = *body.body;
  // Taken out and put back, so that Bullet files it again as static, kinematic or dynamic and
  // refreshes its pairs; its joints stay.
  if (body.inBullet) RemoveBodyFromBullet(body);

  const Transform& transform = rigidbody.Owner().GetTransform();
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();

  // Mass spread over the solids by volume; the principal frame gives the centre of mass and the
  // axes in which the inertia is diagonal.
  std::vector<btTransform> placements;
  std::vector<btScalar> masses;
  float totalVolume = 0.0f;
  for (ColliderRecord* r : body.solids) {
    r->childPlacement = RelativePlacement(*r->collider, position, rotation);
    r->childVersion = r->collider->Owner().GetTransform().WorldVersion();
    placements.push_back(r->childPlacement);
    masses.push_back(ShapeVolume(*r->shape));
    totalVolume += masses.back();
  }
  const float mass = rigidbody.IsKinematic() ? 1.0f : std::max(rigidbody.Mass(), 1e-4f);
  for (btScalar& m : masses) m = mass * m / totalVolume;

  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(1.0f, 1.0f, 1.0f);
  if (body.solids.size() == 1) {
    // A primitive's inertia is diagonal in its own frame (Bullet's diagonalisation would pick
    // arbitrary axes for a capsule's two equal moments).
    principal = placements[0];
    body.solids[0]->shape->calculateLocalInertia(mass, inertia);
  } else if (!body.solids.empty()) {
    btCompoundShape unshifted(false, static_cast<int>(body.solids.size()));
    for (size_t i = 0; i < body.solids.size(); ++i) {
      unshifted.addChildShape(placements[i], body.solids[i]->shape.get());
    }
    unshifted.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  }
  if (rigidbody.centerOfMass_) principal.setOrigin(ToBt(*rigidbody.centerOfMass_));
  if (rigidbody.inertiaTensorRotation_)
    principal.setRotation(ToBt(*rigidbody.inertiaTensorRotation_));
  for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], kMinimumInertia);
  body.principal = principal;
  body.inertia = ToGlm(inertia);

  std::unique_ptr<btCompoundShape> previous = std::move(body.compound);
  body.layerMask = 0;
  body.touchMask = 0;
  for (ColliderRecord* r : body.solids) {
    body.layerMask |= 1u << (r->layer & 31);
    body.touchMask |= layers_.Row(r->layer);
  }
  const btTransform toPrincipal = principal.inverse();
  if (body.solids.empty()) {
    bt.setCollisionShape(body.empty.get());
    body.layerMask = 1u << (rigidbody.Owner().Layer() & 31);
    body.touchMask = layers_.Row(rigidbody.Owner().Layer());
  } else if (body.solids.size() == 1 && &body.solids[0]->collider->Owner() == &rigidbody.Owner() &&
             IsIdentity(toPrincipal * placements[0])) {
    // One shape centred on its own principal axes (a ragdoll's limb): no compound around it,
    // which halves the cost of its pairs.
    body.solids[0]->childIndex = -1;
    bt.setCollisionShape(body.solids[0]->shape.get());
  } else {
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (size_t i = 0; i < body.solids.size(); ++i) {
      body.solids[i]->childIndex = static_cast<int>(i);
      body.compound->addChildShape(toPrincipal * placements[i], body.solids[i]->shape.get());
    }
    bt.setCollisionShape(body.compound.get());
  }

  int flags = bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rigidbody.IsKinematic()) {
    // Zero mass and inertia, moved through the motion state: anything else makes the joints
    // attached to it explode.
    bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    bt.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    bt.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    bt.setCollisionFlags(flags);
    bt.setMassProps(mass, inertia);
    bt.forceActivationState(ACTIVE_TAG);
    bt.activate(true);
  }
  body.dynamic = !rigidbody.IsKinematic();
  // Only round shapes roll on for ever; a body of flat-sided shapes (a shard, a crate) needs no
  // rolling rows in its contacts.
  bool round = false;
  for (const ColliderRecord* r : body.solids) {
    const int type = r->shape->getShapeType();
    round = round || type == CAPSULE_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
  }
  bt.setRollingFriction(round ? kRollingFriction : 0.0f);
  bt.setSpinningFriction(round ? kRollingFriction : 0.0f);

  if (rigidbody.UseGravity()) {
    bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  // Bullet damps by (1 - d)^dt; drag means exp(-drag * dt).
  bt.setDamping(1.0f - std::exp(-std::max(rigidbody.Drag(), 0.0f)),
                1.0f - std::exp(-std::max(rigidbody.AngularDrag(), 0.0f)));
  const int c = rigidbody.Constraints();
  bt.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                               c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                               c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f));
  bt.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                                c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                                c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f));

  const btTransform placed = ToBt(position, rotation) * principal;
  bt.setWorldTransform(placed);
  bt.setInterpolationWorldTransform(placed);
  body.motion->Place(placed);
  bt.updateInertiaTensor();
  body.syncedMatrix = transform.LocalToWorldMatrix();
  body.syncedVersion = transform.WorldVersion();

  if (rigidbody.DetectionMode() != CollisionDetectionMode::Discrete && !body.solids.empty()) {
    // Sweep a sphere that fits inside the body whenever a step moves it more than that radius.
    btVector3 min, max;
    bt.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    const float radius = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
    bt.setCcdMotionThreshold(radius);
    bt.setCcdSweptSphereRadius(radius * 0.8f);
  } else {
    bt.setCcdMotionThreshold(0.0f);
  }

  AddBodyToBullet(body);
  if (rigidbody.UseGravity()) bt.setGravity(ToBt(gravity_));
  body.dirty = false;
  // The triggers that follow the body take its new placement at once.
  for (ColliderRecord* r : body.triggers) PlaceStandalone(*r, true);
}

// ---------------------------------------------------------------------------------------------
// Colliders

BodyRecord* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  for (const SceneObject* o = &collider.Owner(); o; o = o->Parent()) {
    for (Rigidbody* rigidbody : o->GetComponents<Rigidbody>()) {
      if (rigidbody->record_) return rigidbody->record_;
    }
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  assert(!locked_ && "colliders cannot join the world while it steps");
  if (collider.record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->serial = NextSerial();
  collider.record_ = record.get();
  ColliderRecord& r = *record;
  colliders_.push_back(std::move(record));
  AttachCollider(r);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  assert(!locked_ && "colliders cannot leave the world while it steps");
  ColliderRecord* r = collider.record_;
  if (!r) return;
  DetachCollider(*r);
  collider.record_ = nullptr;
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == r; });
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  assert(!locked_ && "colliders cannot change while the world steps");
  ColliderRecord* r = collider.record_;
  if (!r) return;
  DetachCollider(*r);
  AttachCollider(*r);
}

void PhysicsWorld::AttachCollider(ColliderRecord& r) {
  contacts_->RereadAll();
  Collider& collider = *r.collider;
  const Transform& transform = collider.Owner().GetTransform();
  r.dirty = false;
  r.layer = collider.Owner().Layer();
  r.trigger = collider.IsTrigger();
  r.builtScale = transform.LossyScale();
  r.scaleVersion = transform.WorldVersion();
  r.shape = collider.BuildShape(r.builtScale);
  collider.OnShapeBuilt();
  if (!r.shape) return;
  r.shape->setUserPointer(&r);
  r.body = FindBodyFor(collider);

  if (r.body && !r.trigger) {
    r.body->solids.push_back(&r);
    r.body->dirty = true;
    return;
  }
  r.standalone = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *r.standalone;
  object.setCollisionShape(r.shape.get());
  object.setUserPointer(&r);
  object.setUserIndex(kStandaloneRecord);
  if (r.trigger) {
    object.setCollisionFlags(
        btCollisionObject::CF_NO_CONTACT_RESPONSE |
        (r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    // A trigger keeps looking even at sleeping bodies.
    object.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object.forceActivationState(ISLAND_SLEEPING);
  }
  if (r.body) r.body->triggers.push_back(&r);
  PlaceStandalone(r, true);
  bullet_->World().addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
  bulletUsed_ = true;
}

void PhysicsWorld::DetachCollider(ColliderRecord& r) {
  // Reads nothing of the scene: this also runs while objects are torn down.
  contacts_->RereadAll();
  if (r.standalone) {
    bullet_->World().removeCollisionObject(r.standalone.get());
    r.standalone.reset();
    if (r.body) std::erase(r.body->triggers, &r);
  } else if (r.body) {
    // The body must let go of the shape before the shape goes; the body's mass and centre
    // follow at its rebuild. A body whose shape this is leaves Bullet until then: its pairs were
    // made for this shape.
    if (r.body->compound && r.shape) {
      r.body->compound->removeChildShape(r.shape.get());
    } else {
      if (r.body->inBullet) RemoveBodyFromBullet(*r.body);
      r.body->body->setCollisionShape(r.body->empty.get());
    }
    std::erase(r.body->solids, &r);
    r.body->dirty = true;
  }
  r.body = nullptr;
  r.childIndex = -1;
  r.shape.reset();
}

void PhysicsWorld::PrepareBody(BodyRecord& body) {
  if (body.dirty && !locked_) RebuildBody(body);
}

void PhysicsWorld::PlaceStandalone(ColliderRecord& r, bool force, bool bounds) {
  if (!r.standalone) return;
  const Transform& transform = r.collider->Owner().GetTransform();
  if (!force && transform.WorldVersion() == r.placedVersion) return;
  const glm::mat4 matrix = transform.LocalToWorldMatrix();
  r.placedVersion = transform.WorldVersion();
  if (!force && matrix == r.placedMatrix) return;
  r.placedMatrix = matrix;
  const glm::vec3 center = glm::vec3(matrix * glm::vec4(r.collider->ShapeCenter(), 1.0f));
  const btTransform placed = ToBt(center, transform.Rotation());
  r.standalone->setWorldTransform(placed);
  r.standalone->setInterpolationWorldTransform(placed);
  if (bounds && r.standalone->getBroadphaseHandle()) {
    bullet_->World().updateSingleAabb(r.standalone.get());
  }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
  assert(!locked_);
  if (joint.record_) return;
  auto record = std::make_unique<JointRecord>();
  record->joint = &joint;
  joint.record_ = record.get();
  joints_.push_back(std::move(record));
  jointsWaiting_ = true;
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
  assert(!locked_);
  JointRecord* record = joint.record_;
  if (!record) return;
  DestroyJointConstraint(*record);
  joint.record_ = nullptr;
  std::erase_if(joints_, [&](const auto& j) { return j.get() == record; });
}

void PhysicsWorld::RebuildJoint(ConfigurableJoint& joint) {
  assert(!locked_);
  if (!joint.record_) return;
  DestroyJointConstraint(*joint.record_);
  joint.record_->wantsBuild = true;
  joint.record_->connectedLost = false;
  jointsWaiting_ = true;
}

void PhysicsWorld::DestroyJointConstraint(JointRecord& record) {
  if (record.constraint) {
    contacts_->RereadAll();
    bullet_->World().removeConstraint(record.constraint.get());
    record.constraint.reset();
  }
  record.owner = nullptr;
  record.connected = nullptr;
}

bool PhysicsWorld::BuildJoint(JointRecord& record) {
  ConfigurableJoint& joint = *record.joint;
  Rigidbody* own = joint.Owner().GetComponent<Rigidbody>();
  if (!own) {
    if (!record.reportedNoBody) {
      Log::Warning(
          "ConfigurableJoint on '{}' has no Rigidbody on its object; it joins nothing "
          "until one is added",
          joint.Owner().Name());
      record.reportedNoBody = true;
    }
    return false;
  }
  if (!own->record_) return false;
  Rigidbody* connected = joint.connectedBody.Get();
  if (connected && !connected->record_) return false;
  if (!connected && record.connectedLost) return false;
  if (connected == own) {
    Log::Error("ConfigurableJoint on '{}' is connected to its own body; it is left out",
               joint.Owner().Name());
    record.wantsBuild = false;
    return false;
  }
  PrepareBody(*own->record_);
  if (connected) PrepareBody(*connected->record_);
  record.owner = own->record_;
  record.connected = connected ? connected->record_ : nullptr;
  record.constraint = joint.CreateConstraint(
      record.connected ? record.connected->body.get() : nullptr, *record.owner->body);
  bullet_->World().addConstraint(record.constraint.get(), !joint.enableCollision);
  bulletUsed_ = true;
  contacts_->RereadAll();
  record.wantsBuild = false;
  return true;
}

void PhysicsWorld::DropJointsOf(BodyRecord& body) {
  for (auto& joint : joints_) {
    if (joint->owner != &body && joint->connected != &body) continue;
    if (joint->connected == &body) joint->connectedLost = true;
    DestroyJointConstraint(*joint);
    joint->wantsBuild = true;
    jointsWaiting_ = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::SyncTransformsOncePerStep() {
  if (syncedFrame_ == Time::FrameCount() && syncedStep_ == stepCount_) return;
  SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
  Sync(false);
}

void PhysicsWorld::Sync(bool stepFollows) {
  syncedFrame_ = Time::FrameCount();
  syncedStep_ = stepCount_;
  // Colliders whose body changed, whose scale, layer or mesh changed.
  bool layerChanged = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& r = *colliders_[i];
    Collider& collider = *r.collider;
    const Transform& transform = collider.Owner().GetTransform();
    bool rebuild = r.dirty || collider.ShapeOutdated();
    if (!rebuild && transform.WorldVersion() != r.scaleVersion) {
      rebuild = transform.LossyScale() != r.builtScale;
      r.scaleVersion = transform.WorldVersion();
    }
    if (rebuild) {
      DetachCollider(r);
      AttachCollider(r);
    }
    // Told at the first step rather than when enabled: code that adds a collider and then gives
    // it its mesh is not at fault.
    if (!r.shape && !r.reportedMissingShape) {
      if (const char* reason = collider.MissingShapeReason()) {
        Log::Warning("{} on '{}' {}", collider.TypeName(), collider.Owner().Name(), reason);
      }
      r.reportedMissingShape = true;
    }
    if (r.shape) r.reportedMissingShape = false;
    if (r.layer != collider.Owner().Layer()) {
      r.layer = collider.Owner().Layer();
      layerChanged = true;
    }
  }
  if (layerChanged) contacts_->RereadAll();
  for (auto& record : bodies_) PrepareBody(*record);

  for (auto& record : bodies_) {
    BodyRecord& body = *record;
    const SceneObject& owner = body.rigidbody->Owner();
    // For the contact reports; the step's own placements are the last before it.
    body.preStepVelocity = ToGlm(body.body->getLinearVelocity());
    // A body's layers are its solids' (built with the body), or its object's without any.
    if (layerChanged || body.solids.empty()) {
      std::uint32_t layerMask = 0;
      std::uint32_t touchMask = 0;
      for (ColliderRecord* r : body.solids) {
        layerMask |= 1u << (r->layer & 31);
        touchMask |= layers_.Row(r->layer);
      }
      if (body.solids.empty()) {
        layerMask = 1u << (owner.Layer() & 31);
        touchMask = layers_.Row(owner.Layer());
      }
      if (layerMask != body.layerMask || touchMask != body.touchMask) {
        body.layerMask = layerMask;
        body.touchMask = touchMask;
        contacts_->RereadAll();
      }
    }

    const Transform& transform = owner.GetTransform();
    if (transform.WorldVersion() != body.syncedVersion) {
      const glm::mat4 matrix = transform.LocalToWorldMatrix();
      if (matrix != body.syncedMatrix) {
        // Moved by code: a teleport. The velocity is kept; a kinematic body gets none from it.
        const btTransform placed =
            ToBt(transform.Position(), transform.Rotation()) * body.principal;
        body.body->setWorldTransform(placed);
        body.body->setInterpolationWorldTransform(placed);
        body.motion->Place(placed);
        // A kinematic body never sleeps, so the step about to run bounds it again, and with its
        // compound's children where they moved to below (unless a move target takes it away).
        const bool boundedByStep = stepFollows && !body.dynamic && !body.hasMoveTarget;
        if (body.inBullet && !boundedByStep) bullet_->World().updateSingleAabb(body.body.get());
        body.body->activate(true);
        body.syncedMatrix = matrix;
      }
      body.syncedVersion = transform.WorldVersion();
    }
    // Solids on child objects follow those objects (an animated limb on a kinematic body).
    if (!body.compound) continue;
    bool childMoved = false;
    for (ColliderRecord* r : body.solids) {
      const Transform& child = r->collider->Owner().GetTransform();
      if (&child == &transform || child.WorldVersion() == r->childVersion) continue;
      const btTransform placement =
          RelativePlacement(*r->collider, transform.Position(), transform.Rotation());
      r->childVersion = child.WorldVersion();
      if (placement == r->childPlacement) continue;
      r->childPlacement = placement;
      body.compound->updateChildTransform(r->childIndex, body.principal.inverse() * placement,
                                          false);
      childMoved = true;
    }
    if (childMoved) body.compound->recalculateLocalAabb();
  }

  // Triggers riding on bodies never sleep either, and the step bounds them; static geometry it
  // leaves alone.
  for (auto& record : colliders_) {
    if (record->standalone) PlaceStandalone(*record, false, !stepFollows || !record->body);
  }

  if (jointsWaiting_) {
    jointsWaiting_ = false;
    for (auto& joint : joints_) {
      if (!joint->wantsBuild) continue;
      BuildJoint(*joint);
      jointsWaiting_ |= joint->wantsBuild;
    }
  }
}

void PhysicsWorld::ApplyKinematicTargets() {
  for (BodyRecord* body : kinematicMoved_) body->movedThisStep = false;
  kinematicMoved_.clear();
  for (BodyRecord* body : moveTargets_) {
    body->hasMoveTarget = false;
    if (body->dynamic) continue;
    // Bullet takes the motion state as the end of this step and derives the velocity that gets
    // there, which is what pushes the bodies in the way.
    body->motion->Place(ToBt(body->targetPosition, body->targetRotation) * body->principal);
    body->movedThisStep = true;
    kinematicMoved_.push_back(body);
  }
  moveTargets_.clear();
}

void PhysicsWorld::AddMoveTarget(BodyRecord& body) {
  if (!body.hasMoveTarget) moveTargets_.push_back(&body);
  body.hasMoveTarget = true;
}

void PhysicsWorld::WriteBackTransforms() {
  std::vector<BodyRecord*>& written = written_;
  written.clear();
  // Nothing awake and nothing moved by a target: a level at rest writes nothing back.
  const bool anyMoved = bulletMoves_ != 0 || !kinematicMoved_.empty();
  bulletMoves_ = 0;
  if (!anyMoved) return;
  for (auto& record : bodies_) {
    BodyRecord& body = *record;
    if (!body.inBullet) continue;
    if (body.dynamic ? !body.body->isActive() : !body.movedThisStep) continue;
    const btTransform placed = body.body->getWorldTransform() * body.principal.inverse();
    body.rigidbody->Owner().GetTransform().SetPositionAndRotation(
        ToGlm(placed.getOrigin()), glm::normalize(ToGlm(placed.getRotation())));
    written.push_back(&body);
  }
  // Read back only after every write: a parent's write moves its children's world placement.
  // The triggers riding on the bodies follow now, so that queries until the next step find them.
  for (BodyRecord* body : written) {
    const Transform& transform = body->rigidbody->Owner().GetTransform();
    body->syncedMatrix = transform.LocalToWorldMatrix();
    body->syncedVersion = transform.WorldVersion();
    for (ColliderRecord* r : body->triggers) PlaceStandalone(*r, false);
  }
}

void PhysicsWorld::OnFixedStep(float step) {
  if (step <= 0.0f) return;
  Sync(true);
  ApplyKinematicTargets();
  locked_ = true;
  bullet_->World().stepSimulation(step, 0, step);
  bulletUsed_ = true;
  locked_ = false;
  ++stepCount_;
  WriteBackTransforms();
  contacts_->Update(*bullet_);
}

}  // namespace engine
