/*
 * Moves components through awake, live, started and destroyed, and keeps the lists that the
 * frame's walks read. Activity changes go through SyncObject and SyncComponent, which call Awake,
 * OnEnable and OnDisable at once but queue Start for RunPendingStarts. MarkForDestroy only queues;
 * ProcessDestroys carries the queues out and then compacts the lists. Callbacks can re-enter this
 * code, so queues are swapped out before they are walked, objects are held by handles, and slots
 * are emptied rather than erased.
 */
#include "platform/core/Lifecycle.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceRunner.h"

namespace engine {

Lifecycle& Lifecycle::Of() {
  return Engine::Current().Lifecycles();
}

// The roots are swapped out first, because an Awake may open and close a batch of its own. A root
// destroyed by an earlier root's callbacks leaves a null handle and is skipped.
void Lifecycle::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Handle<SceneObject>> roots;
  roots.swap(batchRoots_);
  for (const Handle<SceneObject>& root : roots) {
    if (root) SyncObject(*root);
  }
}

void Lifecycle::Register(Component& component) {
  component.slot_ = components_.size();
  components_.push_back(&component);
  // Bit i of the mask puts the component in list i: a mask of 2 joins stepping_[1] alone.
  for (size_t i = 0; i < stepping_.size(); ++i) {
    if (!(component.stepCallbacks_ & (1u << i))) continue;
    component.steppingSlots_[i] = stepping_[i].size();
    stepping_[i].push_back(&component);
  }
}

// Runs no callbacks. Slots become null, so the indexes of other components and of a walk in
// progress stay valid; the pointer comparison leaves a slot alone unless it holds this component.
void Lifecycle::Unregister(Component& component) {
  if (component.live_) Leave(component);
  if (component.slot_ < components_.size() && components_[component.slot_] == &component) {
    components_[component.slot_] = nullptr;
    ++freeSlots_;
  }
  for (size_t i = 0; i < stepping_.size(); ++i) {
    std::vector<Component*>& list = stepping_[i];
    const size_t slot = component.steppingSlots_[i];
    if (slot < list.size() && list[slot] == &component) list[slot] = nullptr;
  }
}

void Lifecycle::SyncComponent(Component& c) {
  if (c.destroyed_) return;
  SceneObject& object = *c.owner_;
  bool active = object.ActiveInHierarchy();
  if (active && !c.awoken_) {
    // Set before the call, so that a sync started from inside Awake does not awake the component
    // twice. Awake may also deactivate the object, hence the second look at the activity.
    c.awoken_ = true;
    c.Awake();
    if (c.destroyed_) return;
    active = object.ActiveInHierarchy();
  }
  bool shouldLive = active && c.enabled_ && c.awoken_;
  if (shouldLive && !c.live_) {
    GoLive(c);
    c.OnEnable();
    // Disabling and enabling again before Start queues the component twice; RunPendingStarts drops
    // the second entry through started_.
    if (!c.started_) pendingStarts_.push_back(Handle<Component>(&c));
  } else if (!shouldLive && c.live_) {
    Leave(c);
    c.OnDisable();
    // Sequences belong to an active object: deactivating it stops them, disabling the
    // component alone does not.
    if (!active) Engine::Current().Sequences().StopOwner(c);
  }
}

void Lifecycle::GoLive(Component& c) {
  c.live_ = true;
  liveLists_.Joined(c);
}

void Lifecycle::Leave(Component& c) {
  c.live_ = false;
  liveLists_.Left(c);
}

void Lifecycle::SyncObject(SceneObject& object) {
  Handle<SceneObject> guard(&object);
  // Callbacks may add components or children; indexes keep the walk valid.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    SyncComponent(*object.components_[i]);
    if (!guard) return;
  }
  const auto& children = object.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) SyncObject(children[i]->Owner());
}

// Starts queued by a Start run in the same call, in a later round. A component that is not live at
// its turn is dropped; going live again queues it anew.
void Lifecycle::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Handle<Component>> starting;
    starting.swap(pendingStarts_);
    for (const Handle<Component>& handle : starting) {
      Component* c = handle.Get();
      if (!c || c->started_ || !c->live_ || c->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// Flags the whole subtree but queues only its root, so marking a child of a doomed object adds
// nothing.
void Lifecycle::MarkForDestroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.VisitSubtree(true, [](const SceneObject& o) {
    const_cast<SceneObject&>(o).destroyPending_ = true;
    return true;
  });
  doomedObjects_.push_back(Handle<SceneObject>(&object));
}

void Lifecycle::MarkForDestroy(Component& component) {
  doomedComponents_.push_back(Handle<Component>(&component));
}

// Loops because OnDisable and OnDestroy may mark more. Compact shifts slots, so it comes after the
// destroys, and no walk may be open around this call.
void Lifecycle::ProcessDestroys() {
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(doomedComponents_);
    for (const Handle<Component>& c : components) {
      if (c) DestroyComponentNow(*c);
    }
    std::vector<Handle<SceneObject>> objects;
    objects.swap(doomedObjects_);
    for (const Handle<SceneObject>& o : objects) {
      if (o) DestroyNow(*o);
    }
  }
  Compact();
}

void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) {
    Leave(c);
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  HierarchyVersion::Grow();
  Engine::Current().Sequences().StopOwner(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::DestroyNow(SceneObject& object) {
  Handle<SceneObject> guard(&object);
  object.destroyPending_ = true;
  // Disable and destroy every component of the subtree first, so that OnDestroy of one object
  // still sees its children in place; then drop the objects.
  std::vector<SceneObject*> subtree;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  std::vector<Handle<SceneObject>> handles(subtree.begin(), subtree.end());
  for (const Handle<SceneObject>& o : handles) {
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) {
        Leave(c);
        c.OnDisable();
      }
    }
  }
  for (const Handle<SceneObject>& o : handles) {
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      if (c.awoken_) c.OnDestroy();
      c.destroyed_ = true;
      HierarchyVersion::Grow();
      Engine::Current().Sequences().StopOwner(c);
    }
  }
  // A callback may already have destroyed the root itself.
  if (!guard) return;
  object.GetScene().Erase(object);
}

void Lifecycle::Compact() {
  // Waits for at least 64 empty slots that make up half the list: 64 of 128 compacts, 64 of 200
  // does not. The order is kept, since walks run in creation order.
  if (freeSlots_ < 64 || freeSlots_ * 2 < components_.size()) return;
  std::vector<Component*> kept;
  kept.reserve(components_.size() - freeSlots_);
  for (Component* c : components_) {
    if (!c) continue;
    c->slot_ = kept.size();
    kept.push_back(c);
  }
  components_.swap(kept);
  freeSlots_ = 0;
  for (size_t i = 0; i < stepping_.size(); ++i) {
    std::vector<Component*>& list = stepping_[i];
    size_t next = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->steppingSlots_[i] = next;
      list[next++] = c;
    }
    list.resize(next);
  }
}

}  // namespace engine
