#pragma once
// SDL2_mixer's functions, loaded when a sound device is first opened rather than linked: a run
// with no sound device (every headless run) then never maps the mixer and the codec libraries it
// pulls in (MIDI, MOD, FLAC, Vorbis, Opus, MP3 and theirs), which are about half of the process's
// shared libraries and a good part of its start. Only the calls the mixer backend makes.

#include <string>

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  int (*OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunkSize,
                         const char* device, int allowedChanges) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int channels) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*Playing)(int channel) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*ExpireChannel)(int channel, int ticks) = nullptr;

  // Loaded once per process and kept (SDL's audio thread runs its code until the very end);
  // null with the reason when the library or one of its functions is missing.
  static const MixerLibrary* Load(std::string* error);
};

}  // namespace engine
