#pragma once
// What an animator plays: a state graph and the clips its states use. A controller answers with
// its own clips; an override controller with the same graph and some clips replaced.

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimatorController;

class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;

  virtual const AnimatorController& Graph() const = 0;
  // The clip to play for a clip of the graph's states.
  virtual std::shared_ptr<AnimationClip> Resolve(
      const std::shared_ptr<AnimationClip>& original) const = 0;
  // The clips played, as resolved, each once, in the order of the layers and their states.
  std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;
};

}  // namespace engine
