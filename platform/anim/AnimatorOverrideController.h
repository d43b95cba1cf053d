#pragma once
// Plays the graph of another controller with some of its clips replaced, matched by the name of
// the clip the base plays (so an override of an override replaces what the inner one plays).
//
// Asset format (assets/<path>.json):
//   {"base": "animators/Enemy", "clips": {"Idle": "anim/IdleBored"}}
// where "base" may also be another override written the same way.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

  // Plays replacement wherever the base plays the clip named originalName; nullptr restores the
  // base's clip. False (and nothing changes) when the base plays no clip of that name.
  bool SetClip(const std::string& originalName, std::shared_ptr<AnimationClip> replacement);

  const AnimatorController& Graph() const override { return base_->Graph(); }
  std::shared_ptr<AnimationClip> Resolve(
      const std::shared_ptr<AnimationClip>& original) const override;

  static std::shared_ptr<AnimatorOverrideController> FromJson(const nlohmann::json& root,
                                                              const std::string& file,
                                                              std::string* error);
  // The same format; a base or a clip that is no resource (made by code) cannot be written, and
  // error then names it.
  nlohmann::json ToJson(std::string* error) const;

 private:
  std::shared_ptr<const RuntimeAnimatorController> base_;
  std::map<std::string, std::shared_ptr<AnimationClip>> replacements_;
};

}  // namespace engine
