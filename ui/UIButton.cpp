/*
 * Gives a pressable widget its press and release feedback on one image. Start records the image's
 * normal sprite, colour and scale and subscribes to the base class's finger events; a press then
 * moves the image to the pressed look and a release moves it back to the recorded one. Each
 * handler cancels the running tweens before starting its own, and without an image only the click
 * sound remains.
 */
#include "ui/UIButton.h"

#include "audio/SoundController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {
namespace {

constexpr float kFeedbackSeconds = 0.1f;
constexpr float kDip = 5.0f;
constexpr float kPressedScale = 0.98f;

}  // namespace

void UIButton::Start() {
  if (!avatar)
    avatar = engine::Handle<engine::ui::Image>(Owner().GetComponent<engine::ui::Image>());
  if (engine::ui::Image* face = avatar.Get()) {
    spriteNormal = face->sprite;
    StartColor = face->color;
    pressedY = face->Owner().GetTransform().LocalPosition().y;
    startScale = face->Owner().GetTransform().LocalScale();
  } else {
    engine::Log::Warning("Button '{}' has no image to show its press", Owner().Name());
  }
  // With no pressed sprite the normal one stands in, so a press leaves the picture as it is.
  if (!spritePressed) spritePressed = spriteNormal;
  onFingerDown.AddListener([this] { OnFingerDown(); });
  onFingerUp.AddListener([this] { OnFingerUp(); });
}

// Clears every tween on the face's object, not just those started here, so other animation placed
// on that object ends at a press too.
void UIButton::CancelFeedback(engine::SceneObject& face) {
  auto& tweens = engine::Engine::Current().Tweens();
  tweens.Cancel(tweenColorID);
  tweens.CancelAll(face);
}

// Only the avatar is coloured, not the other tintables of its object: the start overlay holds its
// canvas group beside its clear image, and tinting the group to the image's alpha hid the home
// screen at a touch whose drag then never started play.
int UIButton::TweenAvatarColour(engine::ui::Image& face, glm::vec4 to) {
  engine::Handle<engine::ui::Image> target(&face);
  // The blend starts from the colour of this moment, so a release halfway through the press does
  // not jump. From white to half grey, e = 0.5 gives 0.75.
  const glm::vec4 from = face.color;
  return engine::Engine::Current()
      .Tweens()
      .Value(&face.Owner(), 0.0f, 1.0f, kFeedbackSeconds,
             [target, from, to](float e) {
               if (engine::ui::Image* image = target.Get()) image->color = from + (to - from) * e;
             })
      .SetIgnoreTimeScale(true)
      .Id();
}

void UIButton::OnFingerDown() {
  if (engine::ui::Image* face = avatar.Get()) {
    engine::SceneObject& object = face->Owner();
    auto& tweens = engine::Engine::Current().Tweens();
    face->sprite = spritePressed;
    CancelFeedback(object);
    pressedY = object.GetTransform().LocalPosition().y;
    tweenColorID = TweenAvatarColour(*face, pressedColor());
    tweens.MoveLocalY(object, pressedY - kDip, kFeedbackSeconds).SetIgnoreTimeScale(true);
    tweens.Scale(object, startScale * kPressedScale, kFeedbackSeconds).SetIgnoreTimeScale(true);
  }
  if (!soundOn) return;
  if (SoundController* sound = SoundController::Instance()) {
    const auto& clip = sfxPress ? sfxPress : sound->SfxButton;
    if (clip) sound->PlaySingle(clip, 1.0f, false, 1.0f);
  }
}

// The targets are stored values, so the second finger-up that follows a long drag only eases to
// the same look again.
void UIButton::OnFingerUp() {
  engine::ui::Image* face = avatar.Get();
  if (!face) return;
  engine::SceneObject& object = face->Owner();
  auto& tweens = engine::Engine::Current().Tweens();
  face->sprite = spriteNormal;
  CancelFeedback(object);
  tweenColorID = TweenAvatarColour(*face, StartColor);
  tweens.MoveLocalY(object, pressedY, kFeedbackSeconds).SetIgnoreTimeScale(true);
  tweens.Scale(object, startScale, kFeedbackSeconds).SetIgnoreTimeScale(true);
}

}  // namespace flingblade
