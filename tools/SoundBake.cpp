// Bakes the game's synthesised sounds into WAV files at build time, so that a start reads them
// in a few milliseconds instead of synthesising them: `sound_bake FOLDER`.

#include <cstdio>
#include <fstream>
#include <string>

#include "audio/SynthesisedClips.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_bake FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string error;
  if (!flingblade::SynthesisedClips::Bake(folder, &error)) {
    std::fprintf(stderr, "sound_bake: %s\n", error.c_str());
    return 1;
  }
  // The build's record that the folder is complete.
  std::ofstream(folder + "/baked.stamp") << "baked\n";
  return 0;
}
