#pragma once
// Placement of a scene object and its place in the hierarchy. World values are derived from the
// parents and kept until this transform or one above it changes, so they are always current and
// cost nothing to read again; moving a parent moves its children.
// Euler angles are degrees applied z, then x, then y (rotation = Ry * Rx * Rz).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }

  // Local placement, relative to the parent.
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position) {
    WriteLocalPosition(position);
    Moved();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    Moved();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 Forward() const;

  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns by Euler degrees about the object's own axes.
  void Rotate(glm::vec3 degrees);

  // Hierarchy. With worldPositionStays the object keeps its world placement, otherwise its local
  // values. A parent in another scene moves the object (and its children) to that scene.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;

  // Grows whenever the world placement of this transform may have changed (it or a transform
  // above it was set), so a reader can tell at a glance that nothing moved since it last looked.
  std::uint64_t WorldVersion() const { return worldVersion_; }

  // Grows whenever any transform's local position takes another value (bit for bit), so a
  // reader that keeps local positions (the canvas layout) can tell at a glance that none moved.
  static std::uint64_t LocalPositionChanges() { return localPositionChanges_; }

 private:
  friend class Scene;
  void DetachFromParent();
  // This transform's world values, and those of everything below it, are to be derived again.
  void Moved();
  void UpdateWorld() const;
  void WriteLocalPosition(glm::vec3 position) {
    if (std::memcmp(&localPosition_, &position, sizeof position) == 0) return;
    localPosition_ = position;
    ++localPositionChanges_;
  }

  static inline std::uint64_t localPositionChanges_ = 0;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // Derived from the parents; valid while worldStale_ is false. A stale transform has only
  // stale transforms below it, so marking stops where it finds one already stale.
  mutable bool worldStale_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
  std::uint64_t worldVersion_ = 0;
};

// Euler conversions shared with templates and tools (degrees, z-x-y order, results in [0, 360)).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat rotation);

}  // namespace engine
