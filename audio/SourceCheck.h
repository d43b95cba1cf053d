#pragma once
// Collects the audio source fields a template left unset, so a sound component names all of them
// in one error when it starts instead of failing silently at every play.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace flingblade {

class SourceCheck {
 public:
  void Expect(const engine::Handle<engine::AudioSource>& source, const std::string& field);
  // One error for the component on owner when anything is unset; where says what to fix.
  void Report(const std::string& component, const engine::SceneObject& owner,
              const std::string& where) const;

 private:
  std::string missing_;
};

}  // namespace flingblade
