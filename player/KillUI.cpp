/*
 * Counts kills and shows a picture by tweening the object's scale up from zero and later back to
 * it. The object stays active throughout, hidden only by its scale.
 */
#include "player/KillUI.h"

#include "audio/SoundManager.h"
#include "flow/GameControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

void KillUI::Start() {
  image = Owner().GetComponent<engine::ui::Image>();
  engine::Engine::Current().Tweens().Scale(Owner(), glm::vec3(0.0f), 0.0f);
}

void KillUI::KillCount(bool isHeadshot) {
  // The referee decides a boss level when it counts, and tells the screens the same thing.
  if (GameControl* referee = GameControl::Instance(); referee && referee->isBoss) return;
  // Head shots count too, so a body kill after a first head shot shows the double.
  const int before = count++;
  if (isHeadshot) {
    SetUpUI(headShot);
  } else if (before >= 1) {
    // The second kill has before = 1 and takes picture 0; the fifth has 4, capped to 3, and takes
    // picture 2.
    const size_t index = static_cast<size_t>(std::min(before, 3) - 1);
    if (index < killImage.size()) {
      SetUpUI(killImage[index]);
    } else {
      engine::Log::Error("KillUI on '{}' has no killImage[{}]", Owner().Name(), index);
    }
  }
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayKillSound(count, isHeadshot);
}

void KillUI::SetUpUI(const std::shared_ptr<engine::Sprite>& picture) {
  if (image) {
    image->sprite = picture;
    image->SetNativeSize();
  }
  engine::TweenManager& tweens = engine::Engine::Current().Tweens();
  tweens.Scale(Owner(), glm::vec3(kPopScale), kPopSeconds)
      .SetEase(engine::Ease::InOutBounce)
      .SetIgnoreTimeScale(true);
  // The delay runs from the same moment as the pop, leaving about 0.8 s at full size. Both ignore
  // the time scale, so slow motion does not stretch them.
  tweens.Scale(Owner(), glm::vec3(0.0f), 0.0f).SetDelay(kShownSeconds).SetIgnoreTimeScale(true);
}

}  // namespace flingblade
