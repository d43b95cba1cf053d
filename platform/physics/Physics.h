#pragma once
// Scene queries and world settings of 3D physics. With no PhysicsWorld installed every query
// finds nothing.
//
// Bringing Bullet up to date with the scene walks every body and collider, which costs far more
// than a ray; so queries do it at most once per fixed step and frame. An object moved by code is
// seen by the next step, by the first query of the next frame, or at once after SyncTransforms.

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
  UseGlobal = 0,  // Physics::QueriesHitTriggers() decides
  Ignore = 1,
  Collide = 2,
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr unsigned DefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr unsigned AllLayers = ~0u;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider on layerMask that the ray meets within maxDistance. A collider that
  // contains the origin is not hit. direction need not be unit length.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                      unsigned layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider on layerMask that touches or lies inside the sphere, in the order the
  // colliders joined the world.
  static std::vector<Handle<Collider>> OverlapSphere(
      glm::vec3 center, float radius, unsigned layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Makes the queries that follow see every object where the scene has it now.
  static void SyncTransforms();

  // A mask of the named layers (names from the project settings); unknown names add nothing.
  static unsigned LayerMask(std::initializer_list<std::string> names);

  static glm::vec3 Gravity();
  static void SetGravity(glm::vec3 gravity);
  // Whether queries hit triggers when they do not say (true by default).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
