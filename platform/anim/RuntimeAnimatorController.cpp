#include "platform/anim/RuntimeAnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimatorController.h"

namespace engine {

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const AnimatorLayer& layer : Graph().layers) {
    for (const AnimatorState& state : layer.states) {
      if (!state.clip) continue;
      std::shared_ptr<AnimationClip> clip = Resolve(state.clip);
      if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
  }
  return clips;
}

}  // namespace engine
