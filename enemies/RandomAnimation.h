#pragma once
// Gives a prop's animation some variety: at start, the third clip its controller plays (index 2
// of the controller's clip list) is swapped for one picked at random from animationClips, through
// an override of the controller. A controller with fewer than three clips is left as it is.

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace flingblade {

class RandomAnimation : public engine::Component {
 public:
  static constexpr size_t kReplacedClip = 2;

  std::vector<std::shared_ptr<engine::AnimationClip>> animationClips;
  engine::Handle<engine::Animator> animator;

  void Start() override;
  void ChangeAnim();
};

}  // namespace flingblade
