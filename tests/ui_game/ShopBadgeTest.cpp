// The shop badge: on while any unlocked skin or weapon has not been taken, off otherwise.

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/SavedDataRegistration.h"
#include "tests/ui_game/GameScreensFixture.h"

namespace flingblade::testing {
namespace {

// Checks the badge by editing shared state and asking for one explicit update per table row. A
// catalogue of two skins and one weapon supplies the unlock counts, the data controller supplies
// the taken ids, and the interface then turns the badge object on or off. Entries made here need
// 100 coins, so a count of 100 is unlocked and 0 is locked. Each row rewrites both counts and both
// id lists, so no row depends on the one before it.
std::shared_ptr<ShopItemData> Item(int id, ItemType type, bool unlocked) {
  auto item = std::make_shared<ShopItemData>();
  item->ID = id;
  item->Type = type;
  item->UnlockBy = UnlockConditions::Coin;
  item->UCTotal = 100;
  item->SetUCCurrent(unlocked ? 100 : 0);
  return item;
}

TEST_F(GameScreensFixture, TheShopBadgeMarksAnUnlockedItemNotYetTaken) {
  RegisterSavedDataTypes();
  engine::SceneObject* object = engine::CreateObject("Catalogue");
  object->SetActive(false);
  auto* catalogue = object->AddComponent<AssetController>();
  catalogue->catalogue.clear();
  // The lists are filled while the object is inactive, and it is switched on only once they and
  // the sprite slots agree in length.
  catalogue->ListSkinItemData = {Item(0, ItemType::Skin, true), Item(1, ItemType::Skin, false)};
  catalogue->ListHeadsetItemData = {Item(0, ItemType::Weapon, false)};
  catalogue->ListSkinSprites.resize(2);
  catalogue->ListHeadsetSprites.resize(1);
  object->SetActive(true);
  DataController* data = engine::CreateObject("Data")->AddComponent<DataController>();
  ASSERT_TRUE(Build());

  struct Case {
    const char* name;
    bool skinUnlocked, weaponUnlocked;
    std::vector<int> skins, weapons;
    bool badge;
  };
  const Case cases[] = {
      {"only the starting skin, taken", false, false, {0}, {}, false},
      {"a second skin unlocked", true, false, {0}, {}, true},
      {"and taken", true, false, {0, 1}, {}, false},
      {"a weapon unlocked", true, true, {0, 1}, {}, true},
      {"everything taken", true, true, {0, 1}, {0}, false},
  };
  for (const Case& c : cases) {
    // Skin 0 stays unlocked throughout; raising skin 1 to 100 while the taken ids are still {0}
    // turns the badge on, and adding id 1 turns it off.
    catalogue->ListSkinItemData[1]->SetUCCurrent(c.skinUnlocked ? 100 : 0);
    catalogue->ListHeadsetItemData[0]->SetUCCurrent(c.weaponUnlocked ? 100 : 0);
    data->Data.SkinIDs = c.skins;
    data->Data.HeadsetIDs = c.weapons;
    ui->UpdateShopNoti();
    EXPECT_EQ(ui->shopNoti->ActiveSelf(), c.badge) << c.name;
  }
}

}  // namespace
}  // namespace flingblade::testing
