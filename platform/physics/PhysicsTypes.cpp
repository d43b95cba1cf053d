/*
 * Puts the 3D physics component types into the shared component registry and gives an engine its
 * one PhysicsWorld, which PhysicsWorld::Current later looks up.
 */
#include "platform/physics/PhysicsTypes.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // Rigidbody stands for the whole set: once it is found, none of the types below are registered.
  if (registry.Find("Rigidbody")) return;
  Rigidbody::RegisterType(registry);
  // The base first: the shapes take over its fields.
  Collider::RegisterType(registry);
  BoxCollider::RegisterType(registry);
  SphereCollider::RegisterType(registry);
  CapsuleCollider::RegisterType(registry);
  MeshCollider::RegisterType(registry);
  ConfigurableJoint::RegisterType(registry);
}

void InstallPhysics(Engine& engine) {
  // The constructor reads gravity, solver iterations and the collision matrix from the project
  // settings, and a later Rebuild does not read them again.
  if (!engine.FindSystem<PhysicsWorld>()) engine.AddSystem(std::make_unique<PhysicsWorld>());
}

}  // namespace engine
