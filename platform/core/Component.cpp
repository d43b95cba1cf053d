/*
 * Connects a component to the running engine: enabling goes through the lifecycle, and sequences
 * through the engine's runner with the component as their owner. The sequence calls need a current
 * engine, while destruction also works without one.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceRunner.h"

namespace engine {

Component::~Component() {
  HierarchyVersion::Grow();
  if (Engine::Exists()) Lifecycle::Of().Unregister(*this);
}

Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  HierarchyVersion::Grow();
  // Inside a batch only the flag and the hierarchy version change here; the lifecycle is not
  // synced by this call.
  if (owner_ && !Lifecycle::Of().InBatch()) Lifecycle::Of().SyncComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  // live_ follows OnEnable and OnDisable, so the answer can lag behind enabled_.
  return live_ && !destroyed_;
}

std::string Component::TypeName() const {
  if (const ComponentType* type = ComponentRegistry::Instance().TypeOf(*this)) return type->name;
  return typeid(*this).name();
}

SequenceId Component::StartSequence(Sequence sequence) {
  return Engine::Current().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
  Engine::Current().Sequences().Stop(id);
}

void Component::StopAllSequences() {
  Engine::Current().Sequences().StopOwner(*this);
}

}  // namespace engine
