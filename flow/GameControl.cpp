/*
 * Decides how a level ends. GetEnemies has to run first: it takes the count from the tagged
 * objects, or from the boss's hits, and has the counter display build its icons. Each CheckWin
 * then lowers the count and marks one icon, until zero leads to Win, while Lose can end the level
 * at any count. Both outcomes share isDone, so the first one stands and a later one does nothing.
 */
#include "flow/GameControl.h"

#include "audio/SoundManager.h"
#include "flow/BossHitCount.h"
#include "flow/CheckEnemyUI.h"
#include "flow/LevelCamera.h"
#include "flow/StageController.h"
#include "flow/Vibration.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace flingblade {

void GameControl::GetEnemies() {
  // Bosses are looked for only when no object is tagged Enemy, so a boss placed beside ordinary
  // enemies is not counted.
  std::vector<engine::SceneObject*> found = engine::FindObjectsWithTag("Enemy");
  if (found.empty()) found = engine::FindObjectsWithTag("Boss");
  enemies.assign(found.begin(), found.end());
  numOfEnemies = static_cast<int>(found.size());
  if (!checkEnemy) {
    engine::Log::Warning("the level referee has no enemy counter display; the level pays nothing");
  }
  // The tag is checked again because found no longer tells which search filled it. Two or more
  // bosses skip this branch and count as one kill each, with enemy icons.
  if (numOfEnemies == 1 && !found[0]->CompareTag("Enemy")) {
    isBoss = true;
    const BossHitCount* boss = nullptr;
    for (const auto& c : found[0]->Components()) {
      if ((boss = dynamic_cast<const BossHitCount*>(c.get()))) break;
    }
    if (!boss)
      engine::Log::Warning("'{}' is tagged Boss but has no boss component", found[0]->Name());
    numOfEnemies = boss ? boss->HitTime() : 1;
    if (checkEnemy) checkEnemy->CreateImage(numOfEnemies, true);
  } else if (checkEnemy) {
    checkEnemy->CreateImage(numOfEnemies, false);
  }
}

void GameControl::CheckWin() {
  if (numOfEnemies <= 0) {
    // An enemy that was not counted (inactive when the level started) died after the last one.
    engine::Log::Warning("a kill was reported after every counted enemy was down; ignored");
    return;
  }
  // Lowered before it serves as an index: with three enemies the first kill gives 2 and marks
  // images[2], the last icon.
  --numOfEnemies;
  if (checkEnemy && numOfEnemies < static_cast<int>(checkEnemy->images.size())) {
    if (auto* icon = checkEnemy->images[numOfEnemies].Get()) {
      const size_t index = isBoss ? 1 : 0;
      if (index < defeated.size()) icon->sprite = defeated[index];
      icon->SetNativeSize();
    }
  }
  if (numOfEnemies == 0) Win();
}

void GameControl::Win() {
  if (isDone) return;
  isDone = true;
  Vibrate(engine::services::HapticPattern::Success);
  ZoomOut(false);
  if (stageController) stageController->End(true);
}

void GameControl::Lose() {
  if (isDone) return;
  isDone = true;
  Vibrate(engine::services::HapticPattern::Failure);
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayDeadSound();
  ZoomOut(true);
  if (stageController) stageController->End(false);
}

void GameControl::ZoomOut(bool isLose) {
  if (!cameraFollow) return;
  for (const auto& c : cameraFollow->Components()) {
    if (auto* camera = dynamic_cast<LevelCamera*>(c.get())) {
      camera->RoomOut(isLose);
      return;
    }
  }
}

}  // namespace flingblade
