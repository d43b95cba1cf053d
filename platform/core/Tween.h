#pragma once
// One running tween, as TweenManager hands it out for its options:
//   Tweens().Scale(*object, {2, 2, 2}, 0.4f).SetEase(Ease::InOutBounce).SetIgnoreTimeScale(true);
// The reference stays valid while the tween runs; keep Id() to cancel it later.

#include <functional>

#include "platform/core/Easing.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;

class Tween {
 public:
  int Id() const { return id_; }

  // A zero-length tween has already applied its end value; a delay puts the start value back
  // and defers it.
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    if (delay_ > 0.0f && appliedOnSpot_) {
      apply_(0.0f);
      started_ = false;
      appliedOnSpot_ = false;
    }
    return *this;
  }
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
  }
  // Called after every applied step with the eased progress 0..1.
  Tween& SetOnUpdate(std::function<void(float progress)> onUpdate) {
    onUpdate_ = std::move(onUpdate);
    return *this;
  }
  Tween& SetOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
  }

 private:
  friend class TweenManager;

  int id_ = -1;
  Handle<SceneObject> owner_;
  bool hasOwner_ = false;
  float duration_ = 0;
  float delay_ = 0;
  double elapsed_ = 0;  // a sum of frame steps: float would fall short of the end
  Ease ease_ = Ease::Linear;
  bool ignoreTimeScale_ = false;
  bool started_ = false;
  bool appliedOnSpot_ = false;
  bool finished_ = false;
  // Called once when the delay is over: reads the start value and returns the applier.
  std::function<std::function<void(float eased)>()> begin_;
  std::function<void(float eased)> apply_;
  std::function<void(float)> onUpdate_;
  std::function<void()> onComplete_;
};

}  // namespace engine
