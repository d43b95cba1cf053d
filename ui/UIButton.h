#pragma once
// A button with press feedback: the pressed sprite, half the colour, a 5-unit dip, a slight
// shrink and a click sound. The feedback runs in real time, so it keeps its pace in slow motion.

#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/UIBaseInteractive.h"

namespace flingblade {

class UIButton : public UIBaseInteractive {
 public:
  engine::Handle<engine::ui::Image> avatar;  // none: the image on the button's own object
  std::shared_ptr<engine::Sprite> spritePressed;
  bool soundOn = true;
  std::shared_ptr<engine::AudioClip> sfxPress;  // none: the sound channels' common button sound
  std::shared_ptr<engine::Sprite> spriteNormal;
  float pressedY = 0.0f;
  glm::vec3 startScale{1.0f};
  glm::vec4 StartColor{1.0f};
  int tweenColorID = -1;

  glm::vec4 pressedColor() const { return {glm::vec3(StartColor) * 0.5f, StartColor.a}; }

  void Start() override;

 private:
  void OnFingerDown();
  void OnFingerUp();
  // Stops the running feedback so a fast second tap never leaves two tweens fighting.
  void CancelFeedback(engine::SceneObject& face);
  int TweenAvatarColour(engine::ui::Image& face, glm::vec4 to);
};

}  // namespace flingblade
