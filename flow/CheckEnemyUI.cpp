/*
 * Fills the enemy counter with copies of one icon template and stores the coins the level is
 * worth.
 */
#include "flow/CheckEnemyUI.h"

#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace flingblade {

void CheckEnemyUI::CreateImage(int numOfEnemies, bool isBoss) {
  if (gameUIController) gameUIController->SetBossLevel(isBoss);
  images.clear();
  const size_t which = isBoss ? 1 : 0;
  engine::ui::Image* icon = which < image.size() ? image[which].Get() : nullptr;
  if (!icon && numOfEnemies > 0) {
    engine::Log::Error("the enemy counter has no icon template {}; no icons are shown", which);
  }
  // Without a template the loop makes no icons, yet the reward below is still stored.
  for (int i = 0; icon && i < numOfEnemies; ++i) {
    engine::SceneObject* copy = engine::Instantiate(icon->Owner(), &GetTransform());
    if (!copy) break;
    copy->SetActive(true);
    images.emplace_back(copy->GetComponent<engine::ui::Image>());
  }
  // Three enemies store 5 * 3 = 15 coins; a boss stores 150 whatever its hit count.
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent,
                                  isBoss ? kCoinsForBoss : kCoinsPerEnemy * numOfEnemies);
}

}  // namespace flingblade
