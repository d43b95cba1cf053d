/*
 * Shows one shop item and carries out equipping, buying and earning it by video. SetUp works out
 * the buttons, captions and frame from the item and the saved progress, and Refresh runs it again
 * after a change. A purchase and the last video needed both end in OnUse, which equips through
 * OnSelect and then updates the objects wearing equipment. StoreProgress is the shared path for
 * writing an item's unlock count.
 */
#include "ui/ShopItem.h"

#include <string>
#include <vector>

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/EquipmentLook.h"
#include "flow/GlobalController.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUIController.h"
#include "ui/Shop.h"

namespace flingblade {
namespace {

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

int SavedLevelIndex() {
  const DataController* data = DataController::Instance();
  return data ? data->Data.LevelIndex : 0;
}

int SavedCoin() {
  const DataController* data = DataController::Instance();
  return data ? data->Data.Coin : 0;
}

// The level's weapon, the player's body and the shop's preview: whatever shows equipment now.
std::vector<EquipmentLook*> LooksInScene() {
  std::vector<EquipmentLook*> looks;
  auto visit = [&looks](const engine::SceneObject& object) {
    for (EquipmentLook* look : object.GetComponents<EquipmentLook>()) looks.push_back(look);
    return true;
  };
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  scenes.ActiveScene().Visit(false, visit);
  scenes.PersistentScene().Visit(false, visit);
  return looks;
}

}  // namespace

// Points straight into the saved data, so a write through it changes what is equipped. It is null
// without a DataController, which callers must check.
int* ShopItem::EquippedID() const {
  DataController* data = DataController::Instance();
  if (!data) return nullptr;
  return type == ItemType::Weapon ? &data->Data.HeadsetID : &data->Data.SkinID;
}

void ShopItem::SetUp(std::shared_ptr<ShopItemData> data, Shop* owner) {
  // Empty data leaves the cell untouched, so a Refresh before the first SetUp does nothing. The
  // parameter is a separate shared_ptr, which lets Refresh pass Data itself and have it moved back
  // in.
  if (!data) return;
  Data = std::move(data);
  type = Data->Type;
  shop = engine::Handle<Shop>(owner);
  idItem = Data->ID;

  if (engine::ui::Image* picture = avatar.Get()) {
    picture->sprite = Data->AvatarSprite;
    if (Data->AvatarSprite) {
      if (auto* rect = picture->Owner().GetComponent<engine::ui::RectTransform>()) {
        rect->SetPivot(Data->AvatarSprite->pivot);
      }
    }
  }

  const bool unlocked = Data->IsUnlocked();
  const bool levelMet = SavedLevelIndex() >= Data->LevelLimit;
  if (Data->UnlockBy == UnlockConditions::Default) {
    SetActive(btnUse, true);
  } else {
    // A coin item with a LevelLimit of 5 shows no purchase button at saved level 4, shows it at 5,
    // and hides it again once unlocked. The video button follows the same rule for its own
    // condition.
    SetActive(btnPurchase, Data->UnlockBy == UnlockConditions::Coin && !unlocked && levelMet);
    SetActive(btnWatchAds,
              Data->UnlockBy == UnlockConditions::VideoReward && !unlocked && levelMet);
  }

  const int* equipped = EquippedID();
  const bool isEquipped = equipped && *equipped == idItem;
  // Runs for every unlock condition and has the last word on btnUse: an item already equipped
  // offers no use button and shows the frame instead.
  SetActive(btnUse, unlocked && !isEquipped);
  SetActive(select, isEquipped);
  if (type == ItemType::Skin && avatar) {
    // GLM takes w first, so this is the identity rotation.
    avatar->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  if (engine::ui::Text* progress = txtUC.Get()) {
    // The count, such as 1/3, is shown only for video items still locked.
    progress->Owner().SetActive(Data->UnlockBy == UnlockConditions::VideoReward && !unlocked);
    progress->text = std::to_string(Data->UCCurrent()) + "/" + std::to_string(Data->UCTotal);
  }
  if (engine::ui::Text* cost = txtCost.Get()) cost->text = std::to_string(Data->UCTotal);
  // The requirement shows only while it stands: a caption left over from before the item was
  // unlocked would tell the player to reach a level already reached.
  if (engine::ui::Text* waits = txtUnlockAtLevel.Get()) {
    // With a limit of 8 the caption shows at saved level 7 and is gone at 8.
    const bool waiting = Data->LevelLimit > 0 && !unlocked && !levelMet;
    waits->Owner().SetActive(waiting);
    if (waiting) {
      waits->text = "UNLOCK AT\n<size=60>Lv." + std::to_string(Data->LevelLimit) + "</size>";
    }
  }
  // Live only with more coins than the cost, though buying takes an equal balance.
  if (engine::ui::CanvasGroup* buy = btnPurchaseCanvasGroup.Get()) {
    const bool affordable = SavedCoin() > Data->UCTotal;
    buy->alpha = affordable ? 1.0f : 0.25f;
    buy->blocksRaycasts = affordable;
  }
}

void ShopItem::Refresh() {
  SetUp(Data, shop.Get());
}

void ShopItem::OnSelect() {
  if (!Data) return;
  if (Data->IsUnlocked()) {
    if (int* equipped = EquippedID()) {
      // Compared before the write, as afterwards the two would always be equal.
      const bool changed = *equipped != idItem;
      *equipped = idItem;
      // The equipped item is taken: that is what clears the shop badge for it (the starting
      // weapon included, which is equipped without ever being used).
      DataController* data = DataController::Instance();
      // EquippedID was not null, so the DataController exists. Take has its own line because
      // inside the condition below it would be skipped whenever changed is true.
      const bool taken = data->Data.Take(type, idItem);
      // Every scene start selects the equipped cells again; only a change is worth a write.
      if (changed || taken) data->SaveData();
    }
  }
  if (Shop* owner = shop.Get()) {
    engine::Handle<ShopItem>& current = owner->CurrentItem(type);
    // The equipped ID is already updated here. OnDeselect refreshes the old cell from it, and in
    // the other order that cell would still draw itself as equipped. If the old cell is this one,
    // the frame is switched back on below.
    if (ShopItem* previous = current.Get()) previous->OnDeselect();
    current = engine::Handle<ShopItem>(this);
  }
  SetActive(select, true);
  Refresh();
}

void ShopItem::OnDeselect() {
  SetActive(select, false);
  Refresh();
}

void ShopItem::OnUse() {
  OnSelect();
  // Comes after OnSelect, so the saved ID is already written when the looks are told to change.
  for (EquipmentLook* look : LooksInScene()) look->ShowEquipped(type, idItem);
  if (GameUIController* screens = GameUIController::Instance()) screens->UpdateShopNoti();
}

// Callers make sure Data is set. With a catalogue the count is stored through it by kind and ID;
// without one it goes to this cell's item alone.
void ShopItem::StoreProgress(int current) {
  AssetController* catalogue = AssetController::Instance();
  if (!catalogue) {
    Data->SetUCCurrent(current);
    return;
  }
  if (type == ItemType::Weapon) {
    catalogue->UpdateWeaponItemUC(idItem, current, true);
  } else {
    catalogue->UpdateSkinItemUC(idItem, current, true);
  }
}

void ShopItem::OnPurchase() {
  if (!Data) return;
  Shop* owner = shop.Get();
  // Checked before anything changes. An equal balance is enough: 100 coins buy an item costing
  // 100.
  if (SavedCoin() < Data->UCTotal) {
    // Nothing is spent and nothing unlocked, so nothing is equipped either.
    if (owner) owner->OnNotEnoughCoin();
    return;
  }
  if (owner) owner->CollectCoin(-Data->UCTotal);
  // CollectCoin has refreshed the cells before this count was stored, so they are refreshed once
  // more below. OnUse comes last because OnSelect equips only an item that reports itself
  // unlocked.
  StoreProgress(Data->UCTotal);
  if (owner) owner->Refresh();
  OnUse();
}

void ShopItem::WatchAds() {
  GlobalController* global = GlobalController::Instance();
  if (!global) return;
  // The cell can be destroyed while the video plays; the handle then gives null and the reward
  // callback does nothing.
  engine::Handle<ShopItem> self(this);
  global->ShowRewardedVideo([self] {
    if (ShopItem* cell = self.Get()) cell->OnWatchAds();
  });
}

void ShopItem::OnWatchAds() {
  if (!Data) return;
  const int watched = Data->UCCurrent() + 1;
  // Written to the item directly first, so Refresh and the test below read the new count from this
  // cell's own data.
  Data->SetUCCurrent(watched);
  StoreProgress(watched);
  Refresh();
  // Equips at the moment the total is reached: with 2 of 3 watched, this video makes it 3 and the
  // item goes into use. Before that only the caption moves on.
  if (Data->UCCurrent() == Data->UCTotal) OnUse();
}

}  // namespace flingblade
