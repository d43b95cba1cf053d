#pragma once
// Drives the lifecycle of components: Awake, OnEnable/OnDisable as activity changes, the
// pending Starts, the per-frame dispatch and the deferred destroys. Engine-internal; game code
// uses SceneObject, Component and CreateFindDestroy.h.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Scene;

class Lifecycle {
 public:
  static Lifecycle& Of();  // of the current engine

  // While a batch is open (building a scene or a template), new components wait; closing the
  // outermost batch awakes the recorded roots, so every object exists before any Awake.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  void AddBatchRoot(SceneObject& root) { batchRoots_.push_back(Handle<SceneObject>(&root)); }
  bool InBatch() const { return batchDepth_ > 0; }

  void Register(Component& component);
  void Unregister(Component& component);

  // Brings the callbacks in line with the current activity of the object's subtree.
  void SyncObject(SceneObject& object);
  void SyncComponent(Component& component);

  void RunPendingStarts();

  // Calls fn on every component that has started, is live and has the callback, in creation
  // order. Components created during the walk wait for the next walk.
  template <class Fn>
  void ForEachRunning(Component::StepCallback callback, Fn&& fn) {
    const std::vector<Component*>& list = stepping_[SteppingList(callback)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (c && c->live_ && c->started_ && !c->destroyed_) fn(*c);
    }
  }
  template <class Fn>
  void ForEachComponent(Fn&& fn) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      if (Component* c = components_[i]; c && !c->destroyed_) fn(*c);
    }
  }
  size_t ComponentCount() const { return components_.size() - freeSlots_; }
  LiveComponents& Live() { return liveLists_; }

  void MarkForDestroy(SceneObject& object);
  void MarkForDestroy(Component& component);
  void ProcessDestroys();
  // Unloading a scene destroys at once.
  void DestroyNow(SceneObject& object);

 private:
  void DestroyComponentNow(Component& component);
  // Before OnEnable and before OnDisable, so both see the lists as the component now stands.
  void GoLive(Component& component);
  void Leave(Component& component);
  void Compact();

  static constexpr size_t SteppingList(Component::StepCallback callback) {
    return callback == Component::kFixedUpdate ? 0 : callback == Component::kUpdate ? 1 : 2;
  }

  std::vector<Component*> components_;
  size_t freeSlots_ = 0;
  // The components with each step callback (bit i of StepCallback), in creation order: most
  // components have none, and the walks run several times a frame. Emptied slots are null until
  // the next compaction.
  std::array<std::vector<Component*>, 3> stepping_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<SceneObject>> doomedObjects_;
  std::vector<Handle<Component>> doomedComponents_;
  std::vector<Handle<SceneObject>> batchRoots_;
  int batchDepth_ = 0;
  LiveComponents liveLists_;
};

}  // namespace engine
