/*
 * Shows or hides a body through its sprites' colours alone; the colliders and the object stay
 * untouched.
 */
#include "player/Ragdoll.h"

namespace flingblade {

void Ragdoll::Appear() {
  isAppear = true;
  for (const auto& sprite : spriteRenderers) {
    // White replaces whatever tint the sprite had.
    if (sprite) sprite->colour = glm::vec4(1.0f);
  }
}

void Ragdoll::Disappear() {
  isAppear = false;
  for (const auto& sprite : spriteRenderers) {
    if (sprite) sprite->colour = glm::vec4(0.0f);
  }
}

}  // namespace flingblade
