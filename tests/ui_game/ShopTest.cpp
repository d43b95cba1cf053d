// The shop with the real catalogue, touched where the player touches it: buying with coins,
// unlocking with videos, locked cells, and the item used at once in play.

#include "tests/ui_game/ShopFixture.h"

namespace flingblade::testing {
namespace {

// Weapon 1 of the catalogue costs 300 coins; skin 2 takes 3 videos; weapon 4 waits for level 4.
constexpr int kAxe = 1;
constexpr int kAxePrice = 300;
constexpr int kHood = 2;
constexpr int kHammer = 4;

TEST_F(ShopFixture, TheBuyButtonIsLiveOnlyAboveThePriceAndBuyingLeavesTheRestAndTheProgress) {
  data->Data.LevelIndex = 1;
  ASSERT_TRUE(OpenShop());
  ShopItem& axe = Cell(ItemType::Weapon, kAxe);
  ASSERT_TRUE(Shown(axe.btnPurchase));
  struct Case {
    int coins;
    float alpha;
    bool touchable;
  };
  // The comparison is strict: 299 and 300 coins leave the button dimmed and untouchable, 301
  // enables it. Keep 301 last, because the purchase below spends from that balance and expects 301
  // - 300 = 1 coin.
  for (Case c : {Case{kAxePrice - 1, 0.25f, false}, Case{kAxePrice, 0.25f, false},
                 Case{kAxePrice + 1, 1.0f, true}}) {
    data->Data.Coin = c.coins;
    shop->Refresh();
    EXPECT_EQ(axe.btnPurchaseCanvasGroup->alpha, c.alpha) << c.coins << " coins";
    EXPECT_EQ(axe.btnPurchaseCanvasGroup->blocksRaycasts, c.touchable) << c.coins << " coins";
  }
  EXPECT_EQ(axe.txtCost->text, "300");

  Tap(axe.btnPurchase->GetComponentInChildren<engine::ui::Image>()->Owner());
  // Thirty steps are half a second, enough for the coin counter to finish running down before its
  // text is read.
  headless.Step(30);
  EXPECT_EQ(data->Data.Coin, 1);
  EXPECT_EQ(ui->txtCoin->text, "1") << "the counter counted down to the balance";
  EXPECT_EQ(data->Data.HeadsetUnlockProgress.at(kAxe), kAxePrice);
  EXPECT_EQ(data->Data.HeadsetID, kAxe) << "bought is equipped";
  EXPECT_FALSE(Shown(axe.btnPurchase));
  EXPECT_FALSE(Shown(axe.btnUse)) << "the equipped item offers no use";
  EXPECT_TRUE(Shown(axe.select));
  // What a fresh start reads back.
  const std::string text = engine::PreferenceStore::GetString(data->dataName, "");
  // The comma after the 1 matters: without it the search would also match a balance such as 10 or
  // 100.
  EXPECT_NE(text.find("\"Coin\":1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"HeadsetID\":1,"), std::string::npos) << text;
  // The progress list is indexed by weapon id, so weapon 0 comes first with 0 and weapon 1 second
  // with its full price. The search text stops there and leaves later entries unchecked.
  EXPECT_NE(text.find("\"HeadsetUnlockProgress\":[0,300"), std::string::npos) << text;
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShopFixture, AVideoItemCountsItsVideosAndIsEquippedWithTheLast) {
  data->Data.LevelIndex = 1;
  ASSERT_TRUE(OpenShop());
  // Tab 1 holds the skins; the shop opens on the weapons, which are tab 0.
  shop->OnTabSelect(1);
  headless.Step(30);
  ShopItem& hood = Cell(ItemType::Skin, kHood);
  for (const char* before : {"0/3", "1/3", "2/3"}) {
    SCOPED_TRACE(before);
    EXPECT_EQ(hood.txtUC->text, before);
    ASSERT_TRUE(Shown(hood.btnWatchAds));
    // Checked at the start of each pass, so neither the first nor the second video may equip the
    // skin; only the third, which brings the count to 3 of 3, does.
    EXPECT_EQ(data->Data.SkinID, 0);
    // Test mode rewards a video at once; the cells read it too, so only for the tap.
    global->ForTesting = true;
    Tap(hood.btnWatchAds->GetComponentInChildren<engine::ui::Image>()->Owner());
    global->ForTesting = false;
    // The tap ran with test mode on, so the cells are redrawn with it off before the next pass
    // reads their label and button.
    shop->Refresh();
  }
  EXPECT_EQ(data->Data.SkinUnlockProgress.at(kHood), 3);
  EXPECT_EQ(data->Data.SkinID, kHood) << "equipped with the third video";
  EXPECT_FALSE(Shown(hood.btnWatchAds));
  EXPECT_FALSE(Shown(hood.btnUse)) << "it is the equipped skin now";
  EXPECT_FALSE(hood.txtUC->Owner().ActiveSelf());
  EXPECT_TRUE(Shown(hood.select));
}

TEST_F(ShopFixture, ALockedCellTakesTheTouchWithoutChangingTheEquippedItem) {
  data->Data.LevelIndex = 2;
  data->Data.Coin = 5000;
  ASSERT_TRUE(OpenShop());
  ShopItem& hammer = Cell(ItemType::Weapon, kHammer);
  EXPECT_FALSE(Shown(hammer.btnPurchase)) << "no buying before level 4";
  EXPECT_FALSE(Shown(hammer.btnUse));
  ASSERT_TRUE(hammer.txtUnlockAtLevel->Owner().ActiveSelf());
  EXPECT_EQ(hammer.txtUnlockAtLevel->text, "UNLOCK AT\n<size=60>Lv.4</size>");

  // The touch goes to the avatar's parent, since this locked cell shows neither a buy nor a use
  // button to tap.
  Tap(*hammer.avatar->Owner().Parent());
  // The touched cell and the equipped item are separate state: the first moves to the hammer while
  // the saved id stays 0.
  EXPECT_EQ(shop->CurrentWeaponItem.Get(), &hammer) << "the touch reached the cell";
  EXPECT_EQ(data->Data.HeadsetID, 0);
  EXPECT_EQ(data->Data.Coin, 5000);
  EXPECT_TRUE(Shown(Cell(ItemType::Weapon, 0).select)) << "the equipped item keeps its frame";

  // Only the level changes, so the button's return is due to it alone. Reaching exactly 4 is
  // enough.
  data->Data.LevelIndex = 4;
  shop->Refresh();
  EXPECT_TRUE(Shown(hammer.btnPurchase)) << "level 4 reached";
  EXPECT_FALSE(hammer.txtUnlockAtLevel->Owner().ActiveSelf());
}

TEST_F(ShopFixture, ADragThatStartsOnACellScrollsTheGridAndSelectsNothing) {
  data->Data.LevelIndex = 1;
  ASSERT_TRUE(OpenShop());
  engine::ui::ScrollRect& grid = *shop->scrolls[0];
  ASSERT_FLOAT_EQ(grid.VerticalNormalizedPosition(), 1.0f);
  const glm::vec2 from = CentreOf(*Cell(ItemType::Weapon, 4).avatar->Owner().Parent());
  Press(from);
  // Ten moves of 40 pixels carry the finger 400 pixels up, as a real drag would, rather than in
  // one jump.
  for (float up = 40; up <= 400; up += 40) Drag(from + glm::vec2(0, up));
  Release(from + glm::vec2(0, 400));
  EXPECT_LT(grid.VerticalNormalizedPosition(), 0.9f) << "the grid scrolled";
  // Cell 0 was the current item before the drag, so finding it here means the release over the
  // grid did not count as a touch on cell 4.
  EXPECT_EQ(shop->CurrentWeaponItem.Get(), &Cell(ItemType::Weapon, 0)) << "no cell selected";
}

}  // namespace
}  // namespace flingblade::testing
