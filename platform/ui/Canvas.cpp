/*
 * Keeps the list of enabled canvases that layout and drawing start from, and answers questions
 * about a canvas's place and size. Enabling adds a canvas once, and disabling or destroying it
 * takes it out, so the list holds no dead pointers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::~Canvas() {
  std::erase(Registry(), this);
}

void Canvas::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
    Registry().push_back(this);
  }
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
  return Registry();
}

void Canvas::Awake() {
  // The layout starts from this component; a canvas without one has no elements and is passed
  // over.
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
    // Looks at each ancestor, not just the parent, and doesn't ask whether the canvas found there
    // is enabled.
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

glm::vec2 Canvas::Size() const {
  const auto* rect = Owner().GetComponent<RectTransform>();
  return rect ? rect->Size() : glm::vec2(0.0f);
}

void Canvas::ForceUpdateCanvases() {
  CanvasLayout::Run(Input::ScreenSize());
}

}  // namespace engine::ui
