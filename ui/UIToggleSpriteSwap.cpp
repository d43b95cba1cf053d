/*
 * Runs a two-state switch: the stored setting picks the first sprite, each click flips it and
 * tells the listeners, and the finger events drive a short dip, shrink and darkening. Clicks and
 * feedback are independent, so the state changes on the click, not on the finger's touch or
 * release.
 */
#include "ui/UIToggleSpriteSwap.h"

#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {
namespace {

constexpr float kFeedbackSeconds = 0.1f;
constexpr float kDip = 5.0f;
constexpr glm::vec4 kPressedGrey{0.8f, 0.8f, 0.8f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

}  // namespace

void UIToggleSpriteSwap::SetIsOn(bool on) {
  isOn = on;
  if (engine::ui::Image* face = avatar.Get()) face->sprite = isOn ? spriteOn : spriteOff;
}

void UIToggleSpriteSwap::Start() {
  if (!avatar)
    avatar = engine::Handle<engine::ui::Image>(Owner().GetComponent<engine::ui::Image>());
  // Needs the avatar found above, since SetIsOn draws on it; listeners of OnValueChange hear
  // nothing of this first state.
  SetIsOn(engine::PreferenceStore::GetInt(Owner().Tag(), 1) == 1);
  onFingerDown.AddListener([this] { OnFingerDown(); });
  onFingerUp.AddListener([this] { OnFingerUp(); });
}

void UIToggleSpriteSwap::OnPointerClick(const engine::ui::PointerEventData& data) {
  UIBaseInteractive::OnPointerClick(data);
  // The base class has run first, so an onPress listener still sees the old state, while
  // OnValueChange carries the new one.
  Toggle();
  OnValueChange.Invoke(isOn);
}

void UIToggleSpriteSwap::Feedback(glm::vec4 colour, float y, float scale) {
  engine::ui::Image* face = avatar.Get();
  if (!face) return;
  engine::SceneObject& object = face->Owner();
  auto& tweens = engine::Engine::Current().Tweens();
  tweens.Cancel(tweenColorID);
  tweens.CancelAll(object);
  // Children included: the switch's knob and icon darken with it.
  tweenColorID =
      tweens.Colour(object, colour, kFeedbackSeconds, true).SetIgnoreTimeScale(true).Id();
  tweens.MoveLocalY(object, y, kFeedbackSeconds).SetIgnoreTimeScale(true);
  tweens.Scale(object, glm::vec3(scale), kFeedbackSeconds).SetIgnoreTimeScale(true);
}

void UIToggleSpriteSwap::OnFingerDown() {
  if (engine::ui::Image* face = avatar.Get()) {
    pressedY = face->Owner().GetTransform().LocalPosition().y;
  }
  Feedback(kPressedGrey, pressedY - kDip, 0.98f);
}

void UIToggleSpriteSwap::OnFingerUp() {
  // Only the height is remembered; the resting colour and scale are fixed at white and 1.
  Feedback(kWhite, pressedY, 1.0f);
}

}  // namespace flingblade
