/*
 * Lays clip replacements over a base controller and leaves its state graph untouched. A lookup
 * goes inward first: the base resolves the clip, then the name of that result is searched in the
 * replacement map. FromJson builds the base before adding replacements, because SetClip checks
 * names against what the base plays, and ToJson follows the same nesting to write it back.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Resources.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {}

// The name is checked against the base's resolved clips, not this object's own, so a clip already
// replaced can be replaced again or restored under the same name. Null for a known name without a
// replacement changes nothing and still returns true.
bool AnimatorOverrideController::SetClip(const std::string& originalName,
                                         std::shared_ptr<AnimationClip> replacement) {
  bool known = false;
  for (const auto& clip : base_->AnimationClips()) known = known || clip->Name() == originalName;
  if (!known) return false;
  if (replacement) {
    replacements_[originalName] = std::move(replacement);
  } else {
    replacements_.erase(originalName);
  }
  return true;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(
    const std::shared_ptr<AnimationClip>& original) const {
  std::shared_ptr<AnimationClip> played = base_->Resolve(original);
  // A state without a clip resolves to null, which has no name to look up.
  if (!played) return played;
  auto it = replacements_.find(played->Name());
  return it == replacements_.end() ? played : it->second;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromJson(
    const nlohmann::json& root, const std::string& file, std::string* error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    if (error) *error = "animator override " + file + ": " + where + ": " + what;
    return nullptr;
  };
  if (!root.is_object() || !root.contains("base") ||
      !(root["base"].is_string() || root["base"].is_object())) {
    return fail("base", "expected the resource path of the controller it overrides");
  }
  std::string reason;
  std::shared_ptr<const RuntimeAnimatorController> base;
  if (root["base"].is_string()) {
    base = Resources::Load<RuntimeAnimatorController>(root["base"].get<std::string>(), &reason);
  } else {
    // An inline base goes through this same function, so overrides can nest, and the reason for an
    // inner failure is wrapped in the outer message.
    base = FromJson(root["base"], file, &reason);
  }
  if (!base) return fail("base", reason);
  auto controller = std::make_shared<AnimatorOverrideController>(base);
  const nlohmann::json& clips = root.contains("clips") ? root["clips"] : nlohmann::json::object();
  if (!clips.is_object()) return fail("clips", "expected an object of clip names to clip paths");
  for (const auto& [original, path] : clips.items()) {
    if (!path.is_string()) return fail("clips." + original, "expected a clip resource path");
    auto clip = Resources::Load<AnimationClip>(path.get<std::string>(), &reason);
    if (!clip) return fail("clips." + original, reason);
    if (!controller->SetClip(original, clip)) {
      return fail("clips." + original, "the base controller plays no clip of that name");
    }
  }
  return controller;
}

nlohmann::json AnimatorOverrideController::ToJson(std::string* error) const {
  nlohmann::json root = nlohmann::json::object();
  // The path is tried first even when the base is itself an override, so a loaded base stays a
  // reference and only one without a path is written inline.
  if (const std::string path = Resources::PathOf(base_.get()); !path.empty()) {
    root["base"] = path;
  } else if (const auto* inner = dynamic_cast<const AnimatorOverrideController*>(base_.get())) {
    root["base"] = inner->ToJson(error);
  } else {
    // Writing continues after an error, so JSON comes back either way and the caller must look at
    // error; a later failure overwrites an earlier one.
    if (error) *error = "controller '" + base_->Graph().name + "' was made by code, not loaded";
    root["base"] = nullptr;
  }
  nlohmann::json clips = nlohmann::json::object();
  for (const auto& [original, clip] : replacements_) {
    const std::string path = Resources::PathOf(clip.get());
    if (path.empty() && error) *error = "clip '" + clip->Name() + "' was made by code, not loaded";
    clips[original] = path;
  }
  root["clips"] = clips;
  return root;
}

}  // namespace engine
