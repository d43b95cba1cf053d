/*
 * Lists the clips a controller plays and converts controller fields to and from JSON. Both
 * directions accept null, a resource path or an inline override, so what Write produces has a form
 * that Read takes.
 */
#include "platform/anim/RuntimeAnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

// Resolve is virtual, so an override reports its replacements here. Duplicates are found by
// pointer: two states sharing a clip give one entry, while two separate clips with equal names
// both stay.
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

bool FieldTraits<std::shared_ptr<RuntimeAnimatorController>>::Read(
    const Json& j, std::shared_ptr<RuntimeAnimatorController>& v, FieldReader& r) {
  std::string error;
  if (j.is_null()) {
    v.reset();
  } else if (j.is_string()) {
    v = Resources::Load<RuntimeAnimatorController>(j.get<std::string>(), &error);
  } else if (j.is_object()) {
    v = AnimatorOverrideController::FromJson(j, r.File(), &error);
  } else {
    return r.Fail("expected a controller's resource path or an inline override");
  }
  // A null v is a success only when the JSON itself was null; otherwise it means loading failed
  // and error holds the reason.
  return j.is_null() || v ? true : r.Fail(error);
}

Json FieldTraits<std::shared_ptr<RuntimeAnimatorController>>::Write(
    const std::shared_ptr<RuntimeAnimatorController>& v, FieldWriter&) {
  if (!v) return nullptr;
  // Any controller with a resource path is written as that path, overrides included; the inline
  // form is left for overrides without one.
  if (const std::string path = Resources::PathOf(v.get()); !path.empty()) return path;
  std::string error;
  Json written;
  if (const auto* overriding = dynamic_cast<const AnimatorOverrideController*>(v.get())) {
    written = overriding->ToJson(&error);
  } else {
    error = "controller '" + v->Graph().name + "' was made by code, not loaded";
  }
  // The copy would fail to build on what cannot be written; it gets no controller instead.
  if (!error.empty()) {
    Log::Warning("a copy of an animator goes without its controller: {}", error);
    return nullptr;
  }
  return written;
}

}  // namespace engine
