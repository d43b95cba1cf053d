/*
 * Builds a comma-separated list of the unset fields, with one Expect call per field, which Report
 * then turns into a single error.
 */
#include "audio/SourceCheck.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

void SourceCheck::Expect(const engine::Handle<engine::AudioSource>& source,
                         const std::string& field) {
  if (source) return;
  // The separator goes in only before a second or later name.
  if (!missing_.empty()) missing_ += ", ";
  missing_ += field;
}

void SourceCheck::Report(const std::string& component, const engine::SceneObject& owner,
                         const std::string& where) const {
  if (missing_.empty()) return;
  engine::Log::Error(
      "sound: the {} on '{}' has no audio source for {}; set them in {} (those "
      "sounds stay silent)",
      component, owner.Name(), missing_, where);
}

}  // namespace flingblade
