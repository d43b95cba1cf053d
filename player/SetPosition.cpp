/*
 * Reads the child's local offset once at start, then moves the object against it on every update.
 */
#include "player/SetPosition.h"

#include "platform/core/Log.h"

namespace flingblade {

void SetPosition::Start() {
  if (!child) {
    engine::Log::Warning("SetPosition on '{}' has no child set; it stays where it is",
                         Owner().Name());
    // originalPos stays zero here, so Update then moves the object by nothing.
    return;
  }
  originalPos = child->GetTransform().LocalPosition();
}

void SetPosition::Update() {
  engine::Transform& t = GetTransform();
  t.Translate(t.Right() * -originalPos.x);
  t.Translate(t.Up() * -originalPos.y);
  t.Translate(t.Forward() * -originalPos.z);
}

}  // namespace flingblade
