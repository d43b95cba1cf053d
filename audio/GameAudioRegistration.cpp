/*
 * Describes the two sound components to the engine's component registry, so that their fields and
 * methods can be reached by name. Each entry pairs a string with a member pointer; no sound is
 * played here. The engine's own audio types are registered first, then SoundController, then
 * SoundManager.
 */
#include "audio/GameAudioRegistration.h"

#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/core/ComponentRegistry.h"

namespace flingblade {

void RegisterGameAudioTypes() {
  // Both components below hold handles to engine::AudioSource, so the engine's audio types come
  // first.
  engine::RegisterAudioTypes();
  auto& registry = engine::ComponentRegistry::Instance();

  // The string is separate from the member pointer, so renaming a C++ member leaves the registered
  // name as it was. The methods listed take no arguments; PlaySingle, PlayMusic, FadeMusic and
  // StopLoopSound, which need some, are not among them. StoppedMusic is a field here, so a clip
  // set through it lets ReplayMusic start music before StopMusic has run.
  registry.Register<SoundController>("SoundController")
      .Field("efxSource1", &SoundController::efxSource1)
      .Field("efxSource2", &SoundController::efxSource2)
      .Field("efxSource3", &SoundController::efxSource3)
      .Field("efxSource4", &SoundController::efxSource4)
      .Field("efxSource5", &SoundController::efxSource5)
      .Field("efxSource6", &SoundController::efxSource6)
      .Field("efxSource7", &SoundController::efxSource7)
      .Field("efxSource8", &SoundController::efxSource8)
      .Field("efxSource9", &SoundController::efxSource9)
      .Field("ExclusiveSource", &SoundController::ExclusiveSource)
      .Field("ExclusiveSource1", &SoundController::ExclusiveSource1)
      .Field("ExclusiveSource2", &SoundController::ExclusiveSource2)
      .Field("ExclusiveSource3", &SoundController::ExclusiveSource3)
      .Field("ExclusiveSource4", &SoundController::ExclusiveSource4)
      .Field("musicSource", &SoundController::musicSource)
      .Field("lowPitchRange", &SoundController::lowPitchRange)
      .Field("highPitchRange", &SoundController::highPitchRange)
      .Field("StoppedMusic", &SoundController::StoppedMusic)
      .Field("SfxButton", &SoundController::SfxButton)
      .Method("StopMusic", &SoundController::StopMusic)
      .Method("ReplayMusic", &SoundController::ReplayMusic)
      .Method("Mute", &SoundController::Mute)
      .Method("Unmute", &SoundController::Unmute)
      .Method("StopAllSounds", &SoundController::StopAllSounds)
      .Method("PauseSounds", &SoundController::PauseSounds)
      .Method("UnpauseSounds", &SoundController::UnpauseSounds);

  // killSound is a whole list under one name, and its length is not fixed here; SoundManager
  // checks its entries when it starts. PlayKillSound needs a kill count and a head-shot flag and
  // is not among the methods. The method PlayWoodBreakSound goes with the field woodBoxSound.
  registry.Register<SoundManager>("SoundManager")
      .Field("teleSound", &SoundManager::teleSound)
      .Field("slashSound", &SoundManager::slashSound)
      .Field("contactSound", &SoundManager::contactSound)
      .Field("deadSound", &SoundManager::deadSound)
      .Field("bombSound", &SoundManager::bombSound)
      .Field("releaseSound", &SoundManager::releaseSound)
      .Field("glassBreakSound", &SoundManager::glassBreakSound)
      .Field("woodBoxSound", &SoundManager::woodBoxSound)
      .Field("weaponBreakSound", &SoundManager::weaponBreakSound)
      .Field("winSound", &SoundManager::winSound)
      .Field("killSound", &SoundManager::killSound)
      .Method("PlayTeleSound", &SoundManager::PlayTeleSound)
      .Method("PlayReleaseSound", &SoundManager::PlayReleaseSound)
      .Method("PlaySlashSound", &SoundManager::PlaySlashSound)
      .Method("PlayContactSound", &SoundManager::PlayContactSound)
      .Method("PlayDeadSound", &SoundManager::PlayDeadSound)
      .Method("PlayGlassBreakSound", &SoundManager::PlayGlassBreakSound)
      .Method("PlayWoodBreakSound", &SoundManager::PlayWoodBreakSound)
      .Method("PlayWeaponBreakSound", &SoundManager::PlayWeaponBreakSound)
      .Method("PlayBombSound", &SoundManager::PlayBombSound)
      .Method("PlayWinSound", &SoundManager::PlayWinSound);
}

}  // namespace flingblade
