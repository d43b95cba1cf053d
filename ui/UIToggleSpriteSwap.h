#pragma once
// An on/off switch showing one of two sprites. It starts from the preference store's int under
// the key named by its object's tag (on unless that is stored and not 1), flips on every click
// and reports the new state; the listener stores it, the switch never writes the store itself.

#include <memory>

#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEvent.h"
#include "ui/UIBaseInteractive.h"

namespace flingblade {

class UIToggleSpriteSwap : public UIBaseInteractive {
 public:
  engine::Handle<engine::ui::Image> avatar;  // none: the image on the switch's own object
  std::shared_ptr<engine::Sprite> spriteOn;
  std::shared_ptr<engine::Sprite> spriteOff;
  bool isOn = true;
  float pressedY = 0.0f;
  engine::ui::UIEvent<bool> OnValueChange;
  int tweenColorID = -1;

  bool IsOn() const { return isOn; }
  // Swaps the sprite and raises no event.
  void SetIsOn(bool on);
  void Toggle() { SetIsOn(!isOn); }

  void Start() override;
  // Flips on every click, also one that was a drag or a repeated click of a one-shot switch.
  void OnPointerClick(const engine::ui::PointerEventData& data) override;

 private:
  void OnFingerDown();
  void OnFingerUp();
  void Feedback(glm::vec4 colour, float y, float scale);
};

}  // namespace flingblade
