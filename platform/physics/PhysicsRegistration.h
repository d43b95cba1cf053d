#pragma once
// Start-up of the physics folder: the component types templates may name, and the systems.

namespace engine {

class Engine;

// Registers Rigidbody, the colliders and ConfigurableJoint (3D), Rigidbody2D and BoxCollider2D
// with their template fields. Registering again is harmless.
void RegisterPhysicsTypes();

// Adds the 3D and 2D physics systems to the engine (once; a second call adds nothing).
void InstallPhysics(Engine& engine);

}  // namespace engine
