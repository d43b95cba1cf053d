/*
 * Gives each test its own engine with a physics world, and short builders that create an object,
 * place it and attach colliders or a body. A test builds its scene, advances it with Steps, then
 * reads transforms, bodies or a ContactLog. The log turns collision and trigger callbacks into one
 * list of entries, each stamped with the world's step count, so both what happened and when can be
 * checked. The constructor sets the fixed step to kStep, and expected values in the tests are
 * worked out from the same constant.
 */
#pragma once
// A headless engine with physics installed and one fixed step per frame (1/60 s), plus builders
// for the small scenes the physics tests use.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::testing {

inline constexpr float kStep = 1.0f / 60.0f;

// Records every callback it gets, in order.
class ContactLog : public Component, public CollisionListener {
 public:
  struct Entry {
    std::string what;
    Handle<Collider> other;
    // Stays zero for triggers, and for collisions reported without contacts.
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
    // The world's step count when the callback ran, for telling apart events of different steps.
    long long step = 0;
  };
  std::vector<Entry> entries;

  // The text must match a recorded name exactly, such as "trigger enter"; a misspelt one simply
  // counts 0.
  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what ? 1 : 0;
    return n;
  }

  void OnCollisionEnter(const Collision& c) override { Add("collision enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("collision stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("collision exit", c); }
  void OnTriggerEnter(Collider& other) override { AddTrigger("trigger enter", other); }
  void OnTriggerStay(Collider& other) override { AddTrigger("trigger stay", other); }
  void OnTriggerExit(Collider& other) override { AddTrigger("trigger exit", other); }

 private:
  long long StepNow() const { return PhysicsWorld::Current()->StepCount(); }
  void Add(const std::string& what, const Collision& c) {
    // Only the first contact's normal is kept, so a test of a many-point contact sees one of them.
    Entry e{what, c.collider, c.contacts.empty() ? glm::vec3(0.0f) : c.contacts[0].normal,
            c.relativeVelocity, StepNow()};
    entries.push_back(e);
  }
  void AddTrigger(const std::string& what, Collider& other) {
    entries.push_back(
        {what, Handle<Collider>(&other), glm::vec3(0.0f), glm::vec3(0.0f), StepNow()});
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs, which InstallPhysics needs. World()
  // and the log's step stamps rely on the world being current afterwards.
  PhysicsFixture() {
    RegisterPhysicsTypes();
    InstallPhysics(engine_.Get());
    Time::SetFixedDeltaTime(kStep);
  }

  PhysicsWorld& World() { return *PhysicsWorld::Current(); }
  void Steps(int steps) { engine_.Step(steps); }

  // The object has no collider or body yet; tests add those, in the order they want to examine.
  SceneObject* Object(const std::string& name, glm::vec3 position, int layer = 0) {
    SceneObject* object = CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    return object;
  }
  BoxCollider* Box(SceneObject* object, glm::vec3 size) {
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  SphereCollider* Sphere(SceneObject* object, float radius) {
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }
  // A dynamic body with gravity off unless asked.
  Rigidbody* Body(SceneObject* object, float mass = 1.0f, bool gravity = false) {
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(gravity);
    return body;
  }

  // GoogleTest makes a new fixture for each test, so no scene carries over from one to the next.
  HeadlessEngine engine_;
};

}  // namespace engine::testing
