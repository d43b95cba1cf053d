/*
 * Converts vectors, quaternions and rigid transforms between the two libraries component by
 * component; a transform carries no scale.
 */
#pragma once
// Conversions between GLM and Bullet (single precision both).

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  // GLM's constructor takes w first, Bullet's takes it last.
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
