/*
 * Looks up the owner's animator at start and, if there is something to swap, hands it an override
 * built on the controller it already had.
 */
#include "enemies/RandomAnimation.h"

#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

void RandomAnimation::Start() {
  animator = Owner().GetComponent<engine::Animator>();
  ChangeAnim();
}

void RandomAnimation::ChangeAnim() {
  if (!animator || !animator->Controller() || animationClips.empty()) return;
  const auto current = animator->Controller();
  const auto clips = current->AnimationClips();
  if (clips.size() <= kReplacedClip) {
    engine::Log::Warning(
        "RandomAnimation on '{}': its controller plays {} clips, so it has no third clip to "
        "replace",
        Owner().Name(), clips.size());
    return;
  }
  const auto& chosen =
      animationClips[engine::Random::Range(0, static_cast<int>(animationClips.size()))];
  // An empty entry in the list can be picked; the controller then stays as it was.
  if (!chosen) return;
  auto replaced = std::make_shared<engine::AnimatorOverrideController>(current);
  // The override goes by clip name, so the index serves only to find which name to replace.
  replaced->SetClip(clips[kReplacedClip]->Name(), chosen);
  animator->SetController(replaced);
}

}  // namespace flingblade
