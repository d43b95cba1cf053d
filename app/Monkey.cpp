/*
 * Plays random gestures, one step for each call of QueueFrame. A gesture is a Down, possibly some
 * Drags, and an Up, followed by a random pause; framesLeft_ and wait_ record how far it has come.
 * The random draws all come from one generator, so a seed repeats its gestures as long as the
 * event system gives the same answers.
 */
#include "app/Monkey.h"

#include <fmt/format.h>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace flingblade {

namespace {

constexpr glm::vec2 kReferenceScreen{1080.0f, 1920.0f};

// The panel a control belongs to: the child of its root canvas that holds it.
std::string PanelOf(engine::SceneObject& control) {
  engine::Transform* transform = &control.GetTransform();
  while (transform->Parent() && transform->Parent()->Parent() &&
         !transform->Parent()->Owner().GetComponent<engine::ui::Canvas>()) {
    transform = transform->Parent();
  }
  const engine::Transform* canvas = transform->Parent();
  return (canvas ? canvas->Owner().Name() + "/" : std::string()) + transform->Owner().Name();
}

}  // namespace

void Monkey::QueueFrame() {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (framesLeft_ == 0) {
    StartGesture();
    return;
  }
  // StartGesture has already queued the Down. With framesLeft_ at 5, the next four calls move the
  // position and the fifth queues the Up; with 1, the Up comes on the very next call.
  --framesLeft_;
  if (framesLeft_ > 0) {
    position_ = glm::clamp(position_ + step_, glm::vec2(0.0f), kReferenceScreen);
    if (dragging_) Queue(static_cast<int>(engine::PointerEventType::Drag), position_);
    return;
  }
  Queue(static_cast<int>(engine::PointerEventType::Up), position_);
  wait_ = std::uniform_int_distribution<int>(0, 40)(random_);
}

void Monkey::StartGesture() {
  const float roll = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
  std::uniform_real_distribution<float> x(0.0f, kReferenceScreen.x);
  std::uniform_real_distribution<float> y(0.0f, kReferenceScreen.y);
  dragging_ = false;
  step_ = glm::vec2(0.0f);
  // A roll below 0.6 that finds no control falls through to the next branch and becomes a tap
  // anywhere, so the share of plain taps grows on screens with few controls.
  if (roll < 0.6f && FindControl(position_)) {
    framesLeft_ = std::uniform_int_distribution<int>(1, 6)(random_);
  } else if (roll < 0.8f) {
    position_ = {x(random_), y(random_)};
    framesLeft_ = std::uniform_int_distribution<int>(1, 30)(random_);
  } else {
    // A hold and a drag: the aim and the throw of the blade.
    position_ = {x(random_), y(random_)};
    dragging_ = true;
    framesLeft_ = std::uniform_int_distribution<int>(5, 60)(random_);
    const glm::vec2 target{x(random_), y(random_)};
    step_ = (target - position_) / static_cast<float>(framesLeft_);
  }
  Queue(static_cast<int>(engine::PointerEventType::Down), position_);
}

bool Monkey::FindControl(glm::vec2& position) {
  auto* events = engine_.FindSystem<engine::ui::EventSystem>();
  if (!events) return false;
  std::uniform_real_distribution<float> x(0.0f, kReferenceScreen.x);
  std::uniform_real_distribution<float> y(0.0f, kReferenceScreen.y);
  // The number of tries is bounded because a screen may have no control to find. The position and
  // the counts change only on a hit, so a plain tap that happens to land on a control is not
  // counted.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const glm::vec2 candidate{x(random_), y(random_)};
    const engine::ui::EventSystem::Hit hit = events->RaycastAt(candidate);
    if (!hit.object || !hit.onInterface || !hit.interactable) continue;
    position = candidate;
    ++controlTouches_;
    screens_.insert(engine_.Scenes().ActiveScene().Name() + ": " + PanelOf(*hit.object));
    return true;
  }
  return false;
}

void Monkey::Queue(int type, glm::vec2 position) {
  engine::PointerEvent event;
  event.type = static_cast<engine::PointerEventType>(type);
  event.position = position;
  engine::Input::QueuePointer(event);
  ++events_;
}

std::string Monkey::Summary() const {
  std::string screens;
  // The set holds each name once and in sorted order, whatever order the screens were reached in.
  for (const std::string& screen : screens_) screens += (screens.empty() ? "" : ", ") + screen;
  return fmt::format(
      "Monkey: {:.1f} minutes of game time, {} pointer events, {} touches on controls, {} "
      "screens and panels reached: {}",
      engine::Time::RealTime() / 60.0, events_, controlTouches_, screens_.size(), screens);
}

}  // namespace flingblade
