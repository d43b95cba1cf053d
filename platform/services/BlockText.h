#pragma once
// Captions of the sandbox ads in a 5 x 7 block font of our own: capitals, digits and a little
// punctuation (lower case is drawn as capitals, anything else as a blank).

#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/ScreenDrawList.h"

namespace engine::services {

class BlockText {
 public:
  // Width of the text when each block is blockSize pixels.
  static float Width(std::string_view text, float blockSize);
  // Centred on centre.
  static void Draw(ScreenDrawList& list, std::string_view text, glm::vec2 centre, float blockSize,
                   glm::vec4 colour);
};

}  // namespace engine::services
