/*
 * Loads SDL2_mixer at run time into a table of function pointers. The first Load runs Open, which
 * tries the library names in turn and looks up each function through Find; later calls reuse that
 * result. The OpenAudioDevice pointer doubles as the mark of success.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

// The library's names on the desktop and on a phone.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

// The pointer type is deduced from the member passed in, so each address is cast to its own
// signature. Only the first missing name is kept, for the error text.
template <class Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (!function && missing.empty()) missing = name;
  return function != nullptr;
}

MixerLibrary Open(std::string& reason) {
  void* library = nullptr;
  for (const char* name : kNames) {
    if ((library = SDL_LoadObject(name))) break;
  }
  MixerLibrary mixer;
  if (!library) {
    reason = std::string("SDL2_mixer cannot be loaded (") + SDL_GetError() +
             "; install the package libsdl2-mixer-2.0-0)";
    return mixer;
  }
  std::string missing;
  Find(library, "Mix_OpenAudioDevice", mixer.OpenAudioDevice, missing);
  Find(library, "Mix_CloseAudio", mixer.CloseAudio, missing);
  Find(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing);
  Find(library, "Mix_Volume", mixer.Volume, missing);
  Find(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, missing);
  Find(library, "Mix_Playing", mixer.Playing, missing);
  Find(library, "Mix_Pause", mixer.Pause, missing);
  Find(library, "Mix_Resume", mixer.Resume, missing);
  Find(library, "Mix_HaltChannel", mixer.HaltChannel, missing);
  Find(library, "Mix_ExpireChannel", mixer.ExpireChannel, missing);
  if (!missing.empty()) {
    reason = "the SDL2_mixer library found has no " + missing + " (too old a version?)";
    // Other pointers may be set by now; clearing this one makes Load refuse the incomplete table.
    mixer.OpenAudioDevice = nullptr;
  }
  return mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* error) {
  // Declared before mixer because Open writes to it during mixer's initialisation. Being static,
  // it lets later calls report the same failure without trying to load again.
  static std::string reason;
  static const MixerLibrary mixer = Open(reason);
  if (mixer.OpenAudioDevice) return &mixer;
  if (error) *error = reason;
  return nullptr;
}

}  // namespace engine
