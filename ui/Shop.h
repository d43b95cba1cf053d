#pragma once
// The shop screen: the weapons and the skins of the catalogue in two tabs of scrolling grids, and
// the character preview beside them while it is open. Coins spent here run through the animated
// coin counter, and the shop badge is looked at again after every change of the balance.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/ShopItem.h"

namespace flingblade {

class Shop : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  ObjectRef characterBase;                // the preview, shown while the shop is open
  engine::Handle<ShopItem> cellTemplate;  // copied once per item; kept outside the grids
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  std::vector<ObjectRef> grids;  // [0] the weapon cells, [1] the skin cells
  std::vector<engine::Handle<engine::ui::ScrollRect>> scrolls;  // in the order of grids
  std::vector<engine::Handle<engine::ui::CanvasGroup>> tabCanvasGroups;
  std::vector<ObjectRef> tabContents;
  engine::Handle<engine::ui::CanvasGroup> currentTabCanvasGroup;
  ObjectRef currentTabContent;
  std::vector<engine::Handle<ShopItem>> listSkinItems;
  std::vector<engine::Handle<ShopItem>> listWeaponItems;
  engine::Handle<ShopItem> CurrentSkinItem;
  engine::Handle<ShopItem> CurrentWeaponItem;
  // Screens hidden while the shop is open and given back as they were: the preview shows through
  // the shop's clear band, which nothing else of the interface may cover.
  std::vector<engine::Handle<engine::ui::CanvasGroup>> hiddenWhileOpen;

  void Start() override;

  void Show();
  void Hide();
  void OnTabSelect(int index);
  void Refresh();
  // value may be negative (a purchase).
  void CollectCoin(int value);
  void OnNotEnoughCoin();

  // The cell showing the selection frame of a kind, and making a cell that one.
  engine::Handle<ShopItem>& CurrentItem(ItemType type);

 private:
  void SetUp();
  void Build(const std::vector<std::shared_ptr<ShopItemData>>& items, int grid, int equippedID,
             std::vector<engine::Handle<ShopItem>>& cells);
  engine::Sequence ScrollToTop();

  struct HiddenState {
    float alpha;
    bool blocksRaycasts;
  };
  std::vector<HiddenState> hidden_;
};

}  // namespace flingblade
