/*
 * Makes audio sources and sound clips available by name: the component's fields and methods go to
 * the component registry, and a WAV loader goes to Resources.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"

namespace engine {

void RegisterAudioTypes() {
  // The strings are the names templates use, so renaming one breaks the templates that mention it.
  ComponentRegistry::Instance()
      .Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("mute", &AudioSource::mute_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
  Resources::SetLoader<AudioClip>([](const std::string& path, std::string* error) {
    const std::string file = Resources::FilePath(path, ".wav");
    // An empty file path means the resource path was refused, and PathRefusal supplies the reason.
    if (file.empty()) {
      if (error) *error = "sound: " + Resources::PathRefusal(path);
      return std::shared_ptr<AudioClip>();
    }
    return AudioClip::LoadWav(file, error);
  });
}

}  // namespace engine
