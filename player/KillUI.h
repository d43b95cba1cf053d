#pragma once
// The kill announcer, on an interface image: a picture that pops up for the second, third and
// later kills of a level (killImage[0], [1], [2]; the fifth and later show [2] again), or for any
// head shot, with the matching sound. The game scene, and with it the count, is made anew for
// every level. Boss levels announce nothing.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace flingblade {

class KillUI : public engine::Component {
 public:
  static constexpr float kPopScale = 2.0f;
  static constexpr float kPopSeconds = 0.4f;
  static constexpr float kShownSeconds = 1.2f;

  std::shared_ptr<engine::Sprite> headShot;
  std::vector<std::shared_ptr<engine::Sprite>> killImage;
  engine::Handle<engine::ui::Image> image;
  int count = 0;

  void Start() override;
  void KillCount(bool isHeadshot);

 private:
  void SetUpUI(const std::shared_ptr<engine::Sprite>& picture);
};

}  // namespace flingblade
