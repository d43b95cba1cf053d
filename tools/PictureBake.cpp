// Bakes the pictures the game draws by code (the interface's shapes, icons and sprites at
// start-up, the kill announcer's at the first kill) into one file at build time, so that a start
// copies them instead of drawing them: `picture_bake FILE`.

#include <cstdio>
#include <string>

#include "platform/render/BakedPictures.h"
#include "platform/ui/ShapeSprites.h"
#include "player/KillPictures.h"
#include "ui/GameSprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_bake FILE\n");
    return 2;
  }
  engine::BakedPictures::StartRecording();
  // The same makers the game's start runs, so every picture it asks for is in the file.
  engine::ui::ShapeSprites::RegisterStandard();
  flingblade::GameSprites::Register();
  flingblade::KillPictures::DrawAll();
  std::string error;
  if (!engine::BakedPictures::Write(argv[1], &error)) {
    std::fprintf(stderr, "picture_bake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
