/*
 * Plays the game scene's effects, each through its own audio source. Start publishes the instance
 * and checks that the sources are set; after that each effect's method passes its source to the
 * shared Play, which drops the request when sound is off or the source is missing. Kill sounds
 * first go through KillSoundIndex to pick a list entry.
 */
#include "audio/SoundManager.h"

#include <string>

#include "audio/SoundSettings.h"
#include "audio/SourceCheck.h"

namespace flingblade {

namespace {

// Which killSound entry a kill plays, or -1 for none.
int KillSoundIndex(int id, bool isHead) {
  // A head shot wins over the count: id 1 with isHead gives 3, while id 1 without it gives -1.
  if (isHead) return 3;
  if (id >= 4) return 2;
  if (id == 3) return 1;
  if (id == 2) return 0;
  return -1;
}

}  // namespace

void SoundManager::Start() {
  SetInstance(this);

  SourceCheck check;
  check.Expect(teleSound, "teleSound");
  check.Expect(slashSound, "slashSound");
  check.Expect(contactSound, "contactSound");
  check.Expect(deadSound, "deadSound");
  check.Expect(bombSound, "bombSound");
  check.Expect(releaseSound, "releaseSound");
  check.Expect(glassBreakSound, "glassBreakSound");
  check.Expect(woodBoxSound, "woodBoxSound");
  check.Expect(weaponBreakSound, "weaponBreakSound");
  check.Expect(winSound, "winSound");
  for (size_t i = 0; i < kKillSounds; ++i) {
    // A list shorter than kKillSounds passes an empty handle, so the missing entry is still
    // checked under its own name.
    check.Expect(i < killSound.size() ? killSound[i] : Source(),
                 "killSound[" + std::to_string(i) + "]");
  }
  check.Report("SoundManager", Owner(), "the game scene");
}

void SoundManager::Play(const Source& source) {
  // A source that is still playing starts again from the beginning.
  if (SoundSettings::soundOn && source) source->Play();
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

void SoundManager::PlayWeaponBreakSound() {
  Play(weaponBreakSound);
}

void SoundManager::PlayBombSound() {
  Play(bombSound);
}

void SoundManager::PlayWinSound() {
  Play(winSound);
}

void SoundManager::PlayKillSound(int id, bool isHead) {
  const int index = KillSoundIndex(id, isHead);
  // The list can be shorter than the index asks for: with two entries, a fourth kill gives index 2
  // and stays silent.
  if (index >= 0 && static_cast<size_t>(index) < killSound.size()) Play(killSound[index]);
}

}  // namespace flingblade
