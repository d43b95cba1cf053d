#pragma once
// Scene queries and world settings of 3D physics. Queries see the colliders as they are placed
// now (objects moved by code since the last step included). With no PhysicsWorld installed every
// query finds nothing.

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

  // A mask of the named layers (names from the project settings); unknown names add nothing.
  static unsigned LayerMask(std::initializer_list<std::string> names);

  static glm::vec3 Gravity();
  static void SetGravity(glm::vec3 gravity);
  // Whether queries hit triggers when they do not say (true by default).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
