/*
 * Holds a scene node's active flag, layer and component list, and passes changes on. Attaching a
 * component, switching activity and destruction grow HierarchyVersion; the first two also sync
 * with Lifecycle at once, unless a batch is open, when that step is skipped here.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  HierarchyVersion::Grow();
}

SceneObject* SceneObject::Parent() const {
  Transform* parent = transform_.Parent();
  return parent ? &parent->Owner() : nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->Parent()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  HierarchyVersion::Grow();
  if (!Lifecycle::Of().InBatch()) Lifecycle::Of().SyncObject(*this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The reference stays valid after the move below, since the unique_ptr moves and not the
  // component. The owner is set and the component listed before Lifecycle gets to see it.
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  HierarchyVersion::Grow();
  Lifecycle& lifecycle = Lifecycle::Of();
  lifecycle.Register(c);
  if (!lifecycle.InBatch()) lifecycle.SyncComponent(c);
}

}  // namespace engine
