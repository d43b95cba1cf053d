#include "audio/SoundManager.h"

#include <string>

#include "flow/GlobalController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

namespace {

// Which killSound entry a kill plays, or -1 for none.
int KillSoundIndex(int id, bool isHead) {
  if (isHead) return 3;
  if (id >= 4) return 2;
  if (id == 3) return 1;
  if (id == 2) return 0;
  return -1;
}

}  // namespace

void SoundManager::Start() {
  instance_ = engine::Handle<SoundManager>(this);

  std::string missing;
  auto note = [&missing](const Source& source, const std::string& name) {
    if (!source) missing += missing.empty() ? name : ", " + name;
  };
  note(teleSound, "teleSound");
  note(slashSound, "slashSound");
  note(contactSound, "contactSound");
  note(deadSound, "deadSound");
  note(bombSound, "bombSound");
  note(releaseSound, "releaseSound");
  note(glassBreakSound, "glassBreakSound");
  note(woodBoxSound, "woodBoxSound");
  note(winSound, "winSound");
  for (size_t i = 0; i < kKillSounds; ++i) {
    note(i < killSound.size() ? killSound[i] : Source(), "killSound[" + std::to_string(i) + "]");
  }
  if (!missing.empty()) {
    engine::Log::Error(
        "sound: the SoundManager on '{}' has no audio source for {}; set them in "
        "the game scene (those effects stay silent)",
        Owner().Name(), missing);
  }
}

void SoundManager::Play(const Source& source) {
  // A source that is still playing starts again from the beginning.
  if (GlobalController::IsSoundOn && source) source->Play();
}

void SoundManager::PlayTeleSound() {
  Play(teleSound);
}

void SoundManager::PlayReleaseSound() {
  Play(releaseSound);
}

void SoundManager::PlaySlashSound() {
  Play(slashSound);
}

void SoundManager::PlayContactSound() {
  Play(contactSound);
}

void SoundManager::PlayDeadSound() {
  Play(deadSound);
}

void SoundManager::PlayGlassBreakSound() {
  Play(glassBreakSound);
}

void SoundManager::PlayWoodBreakSound() {
  Play(woodBoxSound);
}

void SoundManager::PlayBombSound() {
  Play(bombSound);
}

void SoundManager::PlayWinSound() {
  Play(winSound);
}

void SoundManager::PlayKillSound(int id, bool isHead) {
  const int index = KillSoundIndex(id, isHead);
  if (index >= 0 && static_cast<size_t>(index) < killSound.size()) Play(killSound[index]);
}

}  // namespace flingblade
