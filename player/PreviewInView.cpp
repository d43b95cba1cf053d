#include "player/PreviewInView.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace flingblade {

void PreviewInView::Awake() {
  placement_ = GetTransform().LocalPosition();
  scale_ = GetTransform().LocalScale();
}

void PreviewInView::LateUpdate() {
  const engine::Camera* camera = Owner().GetComponentInParent<engine::Camera>();
  if (!camera || referenceSize <= 0.0f) return;
  const float zoom = camera->orthographicSize / referenceSize;
  // Depth is kept: only what the orthographic view shows grows with the zoom.
  GetTransform().SetLocalPosition({placement_.x * zoom, placement_.y * zoom, placement_.z});
  GetTransform().SetLocalScale(scale_ * zoom);
}

}  // namespace flingblade
