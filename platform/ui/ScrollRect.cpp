/*
 * Moves a content rectangle inside a viewport by dragging, coasting and springing back. A drag
 * records the press point and the content's position, and later drag events place the content from
 * those two. LateUpdate measures the speed during a drag, spends it as inertia after release or
 * pulls overshooting content back, and reports a changed position to listeners. Offset, the
 * correction that makes the content cover the view again, drives both the clamping and the spring.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr float kStopSpeed = 1.0f;  // units per second below which movement ends

// How far content dragged past an end follows the finger: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // A finger 100 units past the end of a view of 1000 gives (1 - 1 / 1.055) * 1000, about 52. The
  // result approaches the view size however far the finger goes.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite for a smoothTime of zero. dt must be positive, as the snap at the
  // end divides by it.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), so a long frame still decays instead of diverging.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Owner().GetComponent<RectTransform>();
}

bool ScrollRect::Ready() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) {
    // LateUpdate asks again and again, so the error is logged once and then held back.
    if (!reportedUnready_) {
      Log::Error("ScrollRect '{}': it has no content (or no viewport) to scroll", Owner().Name());
      reportedUnready_ = true;
    }
    return false;
  }
  // ContentBounds uses the viewport as the content's parent rectangle, which is right just for a
  // direct child.
  if (c->Owner().Parent() != &v->Owner()) {
    if (!reportedUnready_) {
      Log::Error("ScrollRect '{}': the content '{}' must be a direct child of the viewport '{}'",
                 Owner().Name(), c->Owner().Name(), v->Owner().Name());
      reportedUnready_ = true;
    }
    return false;
  }
  return true;
}

glm::vec2 ScrollRect::ContentPosition() const {
  return content->AnchoredPosition();
}

UIRect ScrollRect::ViewBounds() const {
  const RectTransform* v = View();
  return v ? v->Rect() : UIRect{};
}

UIRect ScrollRect::ContentBounds(glm::vec2 anchoredPosition) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return {};
  // The pivot's place in the viewport as if the content had the given anchored position: its own
  // is taken out and the given one put in, so a move can be tested without making it.
  const glm::vec2 pivot =
      c->PivotPositionFor(v->Size(), v->Pivot()) - c->AnchoredPosition() + anchoredPosition;
  const glm::vec2 scale(c->GetTransform().LocalScale());
  UIRect bounds = c->Rect();
  bounds.min = pivot + bounds.min * scale;
  bounds.size *= glm::abs(scale);
  const glm::vec2 viewSize = v->Size();
  for (int axis = 0; axis < 2; ++axis) {
    const float missing = viewSize[axis] - bounds.size[axis];
    // Smaller content counts as filling the view, with the slack spread by its pivot. Content 300
    // high in a view of 500 with pivot 1 grows 200 downward, so it rests at the top.
    if (missing > 0.0f) {
      bounds.min[axis] -= missing * c->Pivot()[axis];
      bounds.size[axis] = viewSize[axis];
    }
  }
  return bounds;
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const UIRect view = ViewBounds();
  const UIRect bounds = ContentBounds(ContentPosition() + delta);
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    const float toMax = view.Max()[axis] - bounds.Max()[axis];
    const float toMin = view.min[axis] - bounds.min[axis];
    // A positive toMax is a gap at the upper or right edge, a negative toMin one at the lower or
    // left. A view from 0 to 500 and content from 20 to 600 give an offset of -20. The tolerance
    // keeps rounding from counting as a gap.
    if (toMax > 0.001f) {
      offset[axis] = toMax;
    } else if (toMin < -0.001f) {
      offset[axis] = toMin;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  // A locked axis keeps its present value, so callers may compute both. The content must exist,
  // which Ready has checked for them.
  if (!horizontal) position.x = c->AnchoredPosition().x;
  if (!vertical) position.y = c->AnchoredPosition().y;
  c->SetAnchoredPosition(position);
}

bool ScrollRect::CursorInView(glm::vec2 referencePosition, glm::vec2& local) const {
  // Success means the point could be converted, not that it lies inside the view.
  return View()->ScreenToLocal(referencePosition * Input::ReferenceScale(), local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  // From the press, not from where the drag threshold was crossed: the content stays under the
  // finger.
  if (!Ready() || !CursorInView(data.pressPosition, pointerStart_)) return;
  contentStart_ = ContentPosition();
  velocity_ = glm::vec2(0.0f);
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  glm::vec2 cursor;
  if (!dragging_ || !Ready() || !CursorInView(data.position, cursor)) return;
  glm::vec2 position = contentStart_ + (cursor - pointerStart_);
  // Offset expects a move relative to where the content is now, hence the subtraction.
  const glm::vec2 offset = Offset(position - ContentPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const glm::vec2 viewSize = ViewBounds().size;
    for (int axis = 0; axis < 2; ++axis) {
      // The content was just put exactly at its end; this lets it stick out again by the damped
      // share of the overshoot.
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  // The velocity stays, for LateUpdate to coast on.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (!Ready()) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0.0f) return;
  const glm::vec2 current = ContentPosition();
  const glm::vec2 offset = Offset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] =
            SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity, dt);
        // The spring starts from the throw's own speed, so content flung past an end slows and
        // returns without a jump.
        velocity_[axis] = std::abs(speed) < kStopSpeed ? 0.0f : speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: with
        // 0.25, half a second takes 1000 to 500.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += Offset(position - current);
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    const glm::vec2 speed = (ContentPosition() - previousPosition_) / dt;
    // Blends in part of the new speed, about a sixth per frame at 60 frames per second, so one
    // uneven frame does not decide the throw. The cap stops a long frame from overshooting the
    // measured speed.
    velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  if (ContentPosition() != previousPosition_) {
    // Stored before the listeners are called, so a move one of them makes is noticed in the next
    // update.
    previousPosition_ = ContentPosition();
    onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
  }
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!Ready()) return 0.0f;
  const UIRect view = ViewBounds();
  const UIRect bounds = ContentBounds(ContentPosition());
  const float hidden = bounds.size[axis] - view.size[axis];
  if (hidden <= 0.0f) return view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
  // Content of 1500 in a view of 500 hides 1000; starting 250 below the view's lower edge it reads
  // 0.25. Content pulled past an end reads below 0 or above 1.
  return (view.min[axis] - bounds.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  if (!Ready()) return;
  const UIRect view = ViewBounds();
  const UIRect bounds = ContentBounds(ContentPosition());
  const float hidden = bounds.size[axis] - view.size[axis];
  const float wantedMin = view.min[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  // Shifts by the distance between the edges, so the anchors need no thought. The write goes
  // straight to the content, past the axis locks of SetContentPosition, and listeners hear of it
  // from LateUpdate.
  position[axis] += wantedMin - bounds.min[axis];
  content->SetAnchoredPosition(position);
}

}  // namespace engine::ui
