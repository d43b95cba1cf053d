/*
 * Builds the item cells of two grids from the catalogue, switches between tabs and changes the
 * coin balance. Start builds the cells; Show and Hide change only what is visible, with Show
 * refreshing the existing cells. The cells call back into the shop: CollectCoin takes their
 * payment, and CurrentItem tells them which cell of their kind was selected before. A change of
 * balance refreshes the cells in both lists, since it can alter what is affordable.
 */
#include "ui/Shop.h"

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "ui/GameUIController.h"
#include "ui/ScrollTween.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIFade.h"

namespace flingblade {
namespace {

constexpr float kFadeSeconds = 0.02f;
constexpr float kScrollSeconds = 0.4f;

}  // namespace

void Shop::Start() {
  SetUp();
  OnTabSelect(0);
  // Pages past the first and before the last start hidden; the scene decides the last one.
  for (int i = 1; i + 1 < static_cast<int>(tabContents.size()); ++i) {
    // With four pages this hides 1 and 2; with two or fewer the loop does not run. The size is
    // cast to int so that the comparison with i stays signed.
    if (engine::SceneObject* page = tabContents[i].Get()) page->SetActive(false);
    engine::Log::Info("Unactive");
  }
  // The badge follows what the level just paid, and what the player may reach now.
  if (GameUIController* screens = GameUIController::Instance()) screens->UpdateShopNoti();
}

// Returned by reference because ShopItem::OnSelect replaces the stored handle through it.
engine::Handle<ShopItem>& Shop::CurrentItem(ItemType type) {
  return type == ItemType::Weapon ? CurrentWeaponItem : CurrentSkinItem;
}

void Shop::Build(const std::vector<std::shared_ptr<ShopItemData>>& items, int grid, int equippedID,
                 std::vector<engine::Handle<ShopItem>>& cells) {
  // An index past the end of grids is treated like an empty handle and ends in the error below.
  engine::SceneObject* parent = grid < static_cast<int>(grids.size()) ? grids[grid].Get() : nullptr;
  ShopItem* source = cellTemplate.Get();
  if (!parent || !source) {
    engine::Log::Error("Shop on '{}': grid {} or the cell template is missing; no cells built",
                       Owner().Name(), grid);
    return;
  }
  for (const auto& item : items) {
    // Empty catalogue entries and failed copies get no cell, so positions in cells need not match
    // those in items.
    if (!item) continue;
    engine::SceneObject* copy = engine::Instantiate(source->Owner(), &parent->GetTransform());
    ShopItem* cell = copy ? copy->GetComponent<ShopItem>() : nullptr;
    if (!cell) continue;
    copy->SetActive(true);
    // A drag that starts on a cell or one of its buttons scrolls the grid.
    if (grid < static_cast<int>(scrolls.size())) {
      for (UIBaseInteractive* press : copy->GetComponentsInChildren<UIBaseInteractive>(true)) {
        press->draggableRoot = scrolls[grid];
      }
    }
    // SetUp must come before OnSelect, which returns at once while the cell has no data. OnSelect
    // also records the cell as the current one of its kind.
    cell->SetUp(item, this);
    if (item->ID == equippedID) cell->OnSelect();
    cells.emplace_back(cell);
  }
}

void Shop::SetUp() {
  for (const ObjectRef& grid : grids) {
    if (!grid) continue;
    for (engine::Transform* child : grid->GetTransform().Children())
      engine::Destroy(&child->Owner());
  }
  // The old handles go before Build appends new ones; otherwise each rebuild would lengthen the
  // lists with cells already destroyed.
  listSkinItems.clear();
  listWeaponItems.clear();
  const AssetController* catalogue = AssetController::Instance();
  const DataController* data = DataController::Instance();
  if (catalogue) {
    Build(catalogue->ListSkinItemData, 1, data ? data->Data.SkinID : 0, listSkinItems);
    // Weapons come from ListHeadsetItemData and are matched against HeadsetID, the same field
    // ShopItem::EquippedID uses for them.
    Build(catalogue->ListHeadsetItemData, 0, data ? data->Data.HeadsetID : 0, listWeaponItems);
  }
  StartSequence(ScrollToTop());
}

engine::Sequence Shop::ScrollToTop() {
  co_await engine::WaitSeconds(0.0f);
  for (const auto& scroll : scrolls) ScrollTween::Vertical(scroll.Get(), 1.0f, kScrollSeconds);
}

void Shop::OnTabSelect(int index) {
  // The same index is used in both lists, so it has to fit the shorter one.
  if (index < 0 || index >= static_cast<int>(tabCanvasGroups.size()) ||
      index >= static_cast<int>(tabContents.size())) {
    engine::Log::Error("Shop on '{}': no tab {}", Owner().Name(), index);
    return;
  }
  if (engine::ui::CanvasGroup* previous = currentTabCanvasGroup.Get()) previous->alpha = 0.5f;
  currentTabCanvasGroup = tabCanvasGroups[index];
  if (engine::ui::CanvasGroup* tab = currentTabCanvasGroup.Get()) tab->alpha = 1.0f;
  // The old page is hidden before the new one is shown, so choosing the open tab again still
  // leaves its page active.
  if (engine::SceneObject* page = currentTabContent.Get()) page->SetActive(false);
  currentTabContent = tabContents[index];
  if (engine::SceneObject* page = currentTabContent.Get()) page->SetActive(true);
  StartSequence(ScrollToTop());
}

void Shop::Show() {
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    UIFade::Group(group, 1.0f, kFadeSeconds);
    group->blocksRaycasts = true;
  }
  if (engine::SceneObject* preview = characterBase.Get()) preview->SetActive(true);
  // The states are saved only when none are held. A second Show without a Hide would otherwise
  // record the screens as already hidden, and Hide could not bring them back.
  if (hidden_.empty()) {
    for (const auto& screen : hiddenWhileOpen) {
      engine::ui::CanvasGroup* group = screen.Get();
      // A missing screen still gets an entry, which keeps hidden_ lined up by index with
      // hiddenWhileOpen.
      hidden_.push_back(group ? HiddenState{group->alpha, group->blocksRaycasts} : HiddenState{});
      UIFade::SetShown(group, false);
    }
  }
  Refresh();
}

void Shop::Hide() {
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
    UIFade::Group(group, 0.0f, kFadeSeconds);
    group->blocksRaycasts = false;
  }
  if (engine::SceneObject* preview = characterBase.Get()) preview->SetActive(false);
  for (size_t i = 0; i < hidden_.size() && i < hiddenWhileOpen.size(); ++i) {
    if (engine::ui::CanvasGroup* group = hiddenWhileOpen[i].Get()) {
      group->alpha = hidden_[i].alpha;
      group->blocksRaycasts = hidden_[i].blocksRaycasts;
    }
  }
  // Emptying the list is what allows the next Show to save the screens again.
  hidden_.clear();
}

void Shop::Refresh() {
  for (const auto& cell : listSkinItems) {
    if (cell) cell->Refresh();
  }
  for (const auto& cell : listWeaponItems) {
    if (cell) cell->Refresh();
  }
}

void Shop::CollectCoin(int value) {
  DataController* data = DataController::Instance();
  const int previous = data ? data->Data.Coin : 0;
  GameUIController* screens = GameUIController::Instance();
  // The counter is given both ends while the balance is still the old one: 500 coins and a value
  // of -120 run it from 500 to 380. The cells are refreshed only after the balance has changed,
  // because they read it from the saved data.
  if (screens) screens->UpdateCoin(previous, previous + value, 0.3f, nullptr);
  if (data) {
    data->Data.Coin += value;
    data->SaveData();
  }
  Refresh();
  if (screens) screens->UpdateShopNoti();
}

// Only logs; the balance and the cells stay as they were.
void Shop::OnNotEnoughCoin() {
  engine::Log::Error("Not enough coin");
}

}  // namespace flingblade
