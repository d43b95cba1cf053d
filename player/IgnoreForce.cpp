/*
 * Finds the 2D body at start and rewrites its inertia each frame; without a body it warns once and
 * Update does nothing.
 */
#include "player/IgnoreForce.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

void IgnoreForce::Start() {
  rb = Owner().GetComponent<engine::Rigidbody2D>();
  if (!rb) {
    engine::Log::Warning("IgnoreForce on '{}' needs a Rigidbody2D on the same object",
                         Owner().Name());
  }
}

void IgnoreForce::Update() {
  if (rb) rb->SetInertia(kInertia);
}

}  // namespace flingblade
