/*
 * Plays an explosion by placing a copy of the effect and then asking for the bomb sound, each
 * independent of the other.
 */
#include "enemies/ExplosionEffect.h"

#include "audio/SoundManager.h"
#include "platform/core/CreateFindDestroy.h"

namespace flingblade {

void ExplosionEffect::Play(const std::shared_ptr<engine::Template>& effect, glm::vec3 position) {
  if (effect) {
    if (engine::SceneObject* copy = engine::Instantiate(*effect)) {
      // The identity quaternion (w = 1) keeps the copy upright.
      copy->GetTransform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayBombSound();
}

}  // namespace flingblade
