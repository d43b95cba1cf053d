#pragma once
// What an animator plays: a state graph and the clips its states use. A controller answers with
// its own clips; an override controller with the same graph and some clips replaced.

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/FieldIO.h"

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

// A controller field of a template: a resource path, or an override written inline as
// {"base": <a path or another inline override>, "clips": {"Idle": "anim/IdleBored"}}. A copy of a
// live object writes an override made at run time inline, so the copy plays the same clips.
template <>
struct FieldTraits<std::shared_ptr<RuntimeAnimatorController>> {
  static bool Read(const Json& j, std::shared_ptr<RuntimeAnimatorController>& v, FieldReader& r);
  static Json Write(const std::shared_ptr<RuntimeAnimatorController>& v, FieldWriter& w);
};

}  // namespace engine
