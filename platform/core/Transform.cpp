/*
 * Keeps a scene object's local position, rotation and scale, and derives its world matrix,
 * rotation and scale when they are read. Setters store local values, first turning world ones into
 * the parent's space, and then call Moved(), which marks this transform and those below it stale.
 * The next read runs UpdateWorld(), which asks the parent for its values and so refreshes a stale
 * chain upwards. Reparenting and reordering keep parent_ in step with the parent's child list or
 * the scene's root list, and raise HierarchyVersion.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // std::fmod keeps the sign of its input: -30 stays -30 and needs the extra turn to become 330.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Values a hair below 360 come from rounding; show them as 0.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Quaternion products act right to left, so z turns first, then x, then y.
  return qy * qx * qz;
}

// asin keeps x within a quarter turn of 0, so angles can read back as another triple for the same
// rotation: (100, 0, 0) returns as (80, 180, 180).
glm::vec3 EulerFromQuat(glm::quat q) {
  // Inverse of R = Ry * Rx * Rz: the matrix element m[2][1] (row 1, column 2) is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sinX = -m[2][1];
  // Rounding can push the sine a hair past 1, where asin would give NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only the sum/difference of y and z is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Near x = 90 the y above holds y - z, near -90 it holds y + z: (90, 50, 20) reads back as
    // about (90, 30, 0).
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

namespace {

// One counter shared by all transforms, so two marks never get the same version.
std::uint64_t lastWorldVersion = 0;

}  // namespace

void Transform::Moved() {
  // Several sets between two reads cost one walk and one version step.
  if (worldStale_) return;
  worldStale_ = true;
  worldVersion_ = ++lastWorldVersion;
  for (Transform* child : children_) child->Moved();
}

void Transform::UpdateWorld() const {
  const glm::mat4 local = LocalMatrix();
  if (parent_) {
    // Reading through the parent's accessors leaves it fresh before this one is marked fresh, so
    // no fresh transform sits below a stale one.
    world_ = parent_->LocalToWorldMatrix() * local;
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    // Multiplied axis by axis, without regard to rotation: under a parent scaled (2, 1, 1), a
    // child turned 90 degrees about z still reports (2, 1, 1), though its own y axis is the one
    // stretched.
    lossyScale_ = parent_->LossyScale() * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldStale_ = false;
}

void Transform::SetLocalRotation(glm::quat rotation) {
  localRotation_ = glm::normalize(rotation);
  Moved();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Moved();
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  if (worldStale_) UpdateWorld();
  return world_;
}

// Inverted anew on each call. A zero scale here or above leaves the matrix without an inverse.
glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0, 0).
  WriteLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
  Moved();
}

glm::quat Transform::Rotation() const {
  if (worldStale_) UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  rotation = glm::normalize(rotation);
  // Takes the parent's turn off: 120 degrees about y under a parent turned 90 about y is stored as
  // 30.
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
  Moved();
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
  if (worldStale_) UpdateWorld();
  return lossyScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
  // Rotation alone, so scale does not change the length of the direction.
  return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}

void Transform::Rotate(glm::vec3 degrees) {
  // Multiplying on the right turns about the object's own axes; normalizing keeps rounding from
  // building up over many small turns.
  localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(degrees));
  Moved();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

int Transform::SiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  if (parent_) {
    siblings = &parent_->children_;
  } else {
    const auto& roots = owner_.GetScene().Roots();
    auto it = std::find(roots.begin(), roots.end(), &owner_);
    // A root that the scene does not list reports 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  HierarchyVersion::Grow();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places in the list without this transform: in A, B, C, moving A to 1 gives
    // B, A, C, and any index of 2 or more puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
  } else {
    Scene& scene = owner_.GetScene();
    scene.RemoveRoot(owner_);
    scene.AddRoot(owner_, index);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Takes the first child with a matching name at each step and does not go back to a later one of
// the same name. A missing part gives null; an empty part, as after a trailing '/', looks for a
// child with an empty name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.Name() == part) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

// Leaves the transform in neither list and its world values unmarked, so the caller has to place
// it again and call Moved().
void Transform::DetachFromParent() {
  HierarchyVersion::Grow();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
  } else {
    owner_.GetScene().RemoveRoot(owner_);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // Read before detaching, while the world values still come from the old parent.
  glm::vec3 position = Position();
  glm::quat rotation = Rotation();
  glm::vec3 scale = LossyScale();

  DetachFromParent();
  Scene& target = parent ? parent->owner_.GetScene() : owner_.GetScene();
  if (&target != &owner_.GetScene()) owner_.GetScene().MoveSubtreeTo(owner_, target);
  parent_ = parent;
  HierarchyVersion::Grow();
  if (parent) {
    parent->children_.push_back(this);
  } else {
    target.AddRoot(owner_);
  }

  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      // World scale 2 under a parent scale of 4 becomes 0.5; an axis where the parent is almost 0
      // takes the world scale as it is, avoiding the division.
      localScale_[i] = std::abs(parentScale[i]) > 1e-6f ? scale[i] / parentScale[i] : scale[i];
    }
  }
  // When the local values are kept, no setter above has run, and the cached world values still
  // belong to the old parent.
  Moved();
  if (!Lifecycle::Of().InBatch()) Lifecycle::Of().SyncObject(owner_);
}

}  // namespace engine
