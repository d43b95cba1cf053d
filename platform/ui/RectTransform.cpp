/*
 * Computes where an element sits and converts between its own, canvas and screen space. LayOut is
 * the writing step: it takes in outside moves of the Transform, then derives the size and local
 * position from the anchors and the parent's rectangle. The matrix and corner methods read the
 * Transforms and sizes as they stand, so a changed anchor shows there after the next pass. Parts
 * caches the component lookup.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace engine::ui {

glm::vec2 RectTransform::SizeFor(glm::vec2 parentSize) const {
  // With anchors 0 to 1, a parent 400 wide and a size delta of -20, the width is 380; equal
  // anchors leave just the size delta.
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

glm::vec2 RectTransform::PivotPositionFor(glm::vec2 parentSize, glm::vec2 parentPivot) const {
  // Positions are relative to the parent's pivot: a parent 400 wide with pivot 0.5 starts at -200.
  // Anchors 0 and 1 with an own pivot of 0.25 then give -200 + 400 * 0.25 = -100, before the
  // anchored position is added.
  const glm::vec2 parentMin = -parentPivot * parentSize;
  const glm::vec2 anchorLow = parentMin + anchorMin_ * parentSize;
  const glm::vec2 anchorHigh = parentMin + anchorMax_ * parentSize;
  return anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
}

void RectTransform::LayOut(glm::vec2 parentSize, glm::vec2 parentPivot) {
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  // Someone moved the Transform since the last pass (a tween, a script, a re-parenting that kept
  // the world position): that move becomes part of the anchored position.
  if (placed_) Write(anchoredPosition_, anchoredPosition_ + (glm::vec2(local) - writtenLocal_));
  Write(size_, SizeFor(parentSize));
  const glm::vec2 position = PivotPositionFor(parentSize, parentPivot);
  transform.SetLocalPosition({position, local.z});
  // The next pass takes any difference from this value as an outside move: written as 50 and found
  // at 60, the anchored position grows by 10. Until placed_ is set there is nothing to compare
  // with.
  writtenLocal_ = position;
  placed_ = true;
}

RectTransform* RectTransform::ParentRect() const {
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
    if (auto* rect = o->GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* root = nullptr;
  for (SceneObject* o = &Owner(); o; o = o->Parent()) {
    // No early exit: the last canvas found on the way up is the top-most.
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

glm::mat4 RectTransform::CanvasMatrix() const {
  Canvas* canvas = RootCanvas();
  if (!canvas) return GetTransform().LocalToWorldMatrix();
  const SceneObject* rootObject = &canvas->Owner();
  glm::mat4 matrix(1.0f);
  for (const SceneObject* o = &Owner(); o && o != rootObject; o = o->Parent()) {
    // Ancestors multiply on the left, so a point passes through the element's own matrix first.
    matrix = o->GetTransform().LocalMatrix() * matrix;
  }
  // The root canvas ignores its own Transform: it always covers the screen.
  const auto* rootRect = rootObject->GetComponent<RectTransform>();
  // The distance from the root's lower-left corner to its pivot, which moves the origin to that
  // corner.
  const glm::vec2 rootPivot = rootRect ? rootRect->Size() * rootRect->pivot_ : glm::vec2(0.0f);
  return glm::mat4(1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 1.0f, 0, rootPivot.x, rootPivot.y, 0, 1.0f) *
         matrix;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
  const glm::mat4 matrix = CanvasMatrix();
  const UIRect rect = Rect();
  const glm::vec2 corners[4] = {rect.At({0, 0}), rect.At({1, 0}), rect.At({1, 1}), rect.At({0, 1})};
  std::array<glm::vec2, 4> result;
  for (int i = 0; i < 4; ++i) result[i] = glm::vec2(matrix * glm::vec4(corners[i], 0.0f, 1.0f));
  return result;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  std::array<glm::vec2, 4> corners = CanvasCorners();
  const Canvas* canvas = RootCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  for (glm::vec2& corner : corners) corner *= scale;
  return corners;
}

bool RectTransform::ScreenToLocal(glm::vec2 screenPixels, glm::vec2& local) const {
  const Canvas* canvas = RootCanvas();
  if (!canvas) return false;
  // Pixels become canvas units first, because the inverted matrix maps from canvas units.
  const glm::vec4 point(screenPixels / canvas->ScaleFactor(), 0.0f, 1.0f);
  local = glm::vec2(glm::inverse(CanvasMatrix()) * point);
  return true;
}

const UIParts& RectTransform::Parts() const {
  const auto& components = Owner().Components();
  bool same = components.size() == partsOf_.size();
  for (size_t i = 0; same && i < components.size(); ++i) same = components[i].get() == partsOf_[i];
  if (same) return parts_;
  // A component was added or removed (destroyed ones leave the list at the end of the frame).
  parts_ = UIParts{};
  partsOf_.clear();
  for (const auto& owned : components) {
    Component* c = owned.get();
    partsOf_.push_back(c);
    // The casts also find subclasses, such as a concrete layout group. With two of a kind the
    // later one wins, while graphics are all kept in component order.
    if (auto* canvas = dynamic_cast<Canvas*>(c)) parts_.canvas = canvas;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) parts_.canvasGroup = group;
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) parts_.fitter = fitter;
    if (auto* layout = dynamic_cast<LayoutGroup*>(c)) parts_.layoutGroup = layout;
    if (auto* mask = dynamic_cast<RectMask*>(c)) parts_.mask = mask;
    if (auto* graphic = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(graphic);
  }
  return parts_;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[axis] : 0.0f;
  glm::vec2 sizeDelta = sizeDelta_;
  // SizeFor solved for the size delta: with anchors 0 to 1 in a parent 400 wide, a width of 300
  // needs -100.
  sizeDelta[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
  Write(sizeDelta_, sizeDelta);
  // The laid-out size is set too, so Size gives the new value before the next pass.
  glm::vec2 laidOut = size_;
  laidOut[axis] = size;
  Write(size_, laidOut);
}

void RectTransform::Stretch() {
  Write(anchorMin_, glm::vec2(0.0f));
  Write(anchorMax_, glm::vec2(1.0f));
  Write(sizeDelta_, glm::vec2(0.0f));
  Write(anchoredPosition_, glm::vec2(0.0f));
}

}  // namespace engine::ui
