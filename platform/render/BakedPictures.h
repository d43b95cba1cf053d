#pragma once
// Pictures drawn by code (interface shapes, icons, the game's sprites), baked into one file at
// build time so that a start copies them instead of drawing them pixel by pixel. A maker asks
// Make() with a key that names everything its drawing depends on; without a baked file, or for a
// key the file does not hold, the picture is drawn as before. The bake tool records every
// picture drawn while it runs the makers, then writes them.
//
// Process-wide and main-thread only, like the shared glyph sheet the pictures end up on.

#include <functional>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class BakedPictures {
 public:
  // Reads a baked file; false with the reason when it is missing or damaged (the makers then
  // draw). Replaces any file read before.
  static bool Use(const std::string& file, std::string* error);
  // Forgets the baked file: every picture is drawn again.
  static void Drop();

  // The picture baked under key, else draw()'s (kept for Write while recording).
  static Image Make(const std::string& key, const std::function<Image()>& draw);

  // From now on Make() keeps what it draws, for Write().
  static void StartRecording();
  // Writes the recorded pictures and ends the recording; false with the reason.
  static bool Write(const std::string& file, std::string* error);
};

}  // namespace engine
