/*
 * Makes the physics component types known to the registry and adds the 3D and 2D worlds to an
 * engine; both steps can be repeated without registering or adding anything twice.
 */
#include "platform/physics/PhysicsRegistration.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // Rigidbody is registered first and stands for the whole set: once it is found, the rest is
  // taken as done.
  if (registry.Find("Rigidbody")) return;
  Rigidbody::RegisterType(registry);
  // The base first: the shapes take over its fields.
  Collider::RegisterType(registry);
  BoxCollider::RegisterType(registry);
  SphereCollider::RegisterType(registry);
  CapsuleCollider::RegisterType(registry);
  MeshCollider::RegisterType(registry);
  ConfigurableJoint::RegisterType(registry);
  Rigidbody2D::RegisterType(registry);
  Collider2D::RegisterType(registry);
  BoxCollider2D::RegisterType(registry);
}

void InstallPhysics(Engine& engine) {
  // Each world is looked up separately, so one the engine already has is kept and the other is
  // still added. The engine receives the new system through a unique_ptr.
  if (!engine.FindSystem<PhysicsWorld>()) engine.AddSystem(std::make_unique<PhysicsWorld>());
  if (!engine.FindSystem<PhysicsWorld2D>()) engine.AddSystem(std::make_unique<PhysicsWorld2D>());
}

}  // namespace engine
