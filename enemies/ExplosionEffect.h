#pragma once
// What every explosion shows and sounds like: a copy of its particle effect where it goes off,
// upright whatever the exploding object's turn, and the bomb sound of the game's sound effects.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Template.h"

namespace flingblade {

class ExplosionEffect {
 public:
  // A missing effect is skipped; the sound still plays (if sound is on).
  static void Play(const std::shared_ptr<engine::Template>& effect, glm::vec3 position);
};

}  // namespace flingblade
