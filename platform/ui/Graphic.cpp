#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

RectTransform* Graphic::Rect() const {
  return Owner().GetComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 local) const {
  const RectTransform* rect = Rect();
  return rect && rect->Rect().Contains(local);
}

}  // namespace engine::ui
