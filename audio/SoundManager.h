#pragma once
// The game scene's fixed sound effects, each on its own audio source so that an effect asked for
// again restarts instead of layering over itself. Every effect plays only while
// SoundSettings::soundOn is set.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

class SoundManager : public engine::Component, public engine::SingleInstance<SoundManager> {
 public:
  using Source = engine::Handle<engine::AudioSource>;

  // The last one to start; there is no duplicate check.

  Source teleSound;
  Source slashSound;
  Source contactSound;
  Source deadSound;
  Source bombSound;
  Source releaseSound;
  Source glassBreakSound;
  Source woodBoxSound;
  Source weaponBreakSound;  // a thrown enemy weapon breaking on level geometry
  Source winSound;
  // [0] the second kill of a level, [1] the third, [2] the fourth and later, [3] a head shot.
  std::vector<Source> killSound;

  void Start() override;

  void PlayTeleSound();
  void PlayReleaseSound();
  void PlaySlashSound();
  void PlayContactSound();
  void PlayDeadSound();
  void PlayGlassBreakSound();
  void PlayWoodBreakSound();
  void PlayWeaponBreakSound();
  void PlayBombSound();
  void PlayWinSound();
  // id counts the kills of the level including this one; a first kill that is not a head shot is
  // silent.
  void PlayKillSound(int id, bool isHead);

  static constexpr size_t kKillSounds = 4;

 private:
  static void Play(const Source& source);
};

}  // namespace flingblade
