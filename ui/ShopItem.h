#pragma once
// One cell of the shop: the item's picture and, by how it unlocks and how far the player has come,
// a buy button with the cost, a watch-a-video button with the videos watched, the level it waits
// for, a use button or the selection frame. Its buttons call OnUse, OnPurchase and WatchAds; a
// tap on the picture calls OnSelect.

#include <memory>

#include "flow/ItemType.h"
#include "flow/ShopItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flingblade {

class Shop;

class ShopItem : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  engine::Handle<engine::ui::Image> avatar;
  ObjectRef btnWatchAds;
  ObjectRef btnUse;
  ObjectRef select;  // the selection frame
  engine::Handle<engine::ui::Text> txtUC;
  ObjectRef btnPurchase;
  engine::Handle<engine::ui::CanvasGroup> btnPurchaseCanvasGroup;
  engine::Handle<engine::ui::Text> txtCost;
  engine::Handle<engine::ui::Text> txtUnlockAtLevel;
  ItemType type = ItemType::Skin;
  engine::Handle<Shop> shop;
  std::shared_ptr<ShopItemData> Data;
  int idItem = 0;

  void SetUp(std::shared_ptr<ShopItemData> data, Shop* owner);
  void Refresh();
  void OnSelect();
  void OnDeselect();
  void OnUse();
  void OnPurchase();
  void WatchAds();

 private:
  void OnWatchAds();
  // The saved equipped item of this cell's kind (HeadsetID or SkinID).
  int* EquippedID() const;
  void StoreProgress(int current);
};

}  // namespace flingblade
