#pragma once
// The interface prefab with the real catalogue, the saved data and the global controller in test
// mode (a rewarded video rewards at once), so the shop and the level selector run as in the game.

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "flow/PreferenceKeys.h"
#include "flow/SavedDataRegistration.h"
#include "tests/ui_game/GameScreensFixture.h"
#include "ui/Shop.h"

namespace flingblade::testing {

class ShopFixture : public GameScreensFixture {
 protected:
  ShopFixture() {
    RegisterSavedDataTypes();
    engine::CreateObject("Catalogue")->AddComponent<AssetController>();
    data = engine::CreateObject("Data")->AddComponent<DataController>();
    global = engine::CreateObject("Global")->AddComponent<GlobalController>();
  }

  // The home screen with the shop opened on its weapon tab, past the fades.
  Shop* OpenShop() {
    if (!Build()) return nullptr;
    GameState::Edit().CurrentStage = StageScreen::InGame;
    ui->SwitchStageUI(true);
    shop = Find("Shop")->GetComponent<Shop>();
    shop->Show();
    headless.Step(30);
    return shop;
  }
  ShopItem& Cell(ItemType type, int id) {
    return *(type == ItemType::Weapon ? shop->listWeaponItems : shop->listSkinItems).at(id);
  }
  static bool Shown(const engine::Handle<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
  }

  DataController* data = nullptr;
  GlobalController* global = nullptr;
  Shop* shop = nullptr;
};

}  // namespace flingblade::testing
