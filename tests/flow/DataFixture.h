#pragma once
// A headless engine with the saved-data and catalogue types registered, an empty preference store,
// a device clock the test sets, and the log's warnings and errors collected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/AssetController.h"
#include "flow/DataController.h"
#include "flow/GlobalController.h"
#include "flow/SavedDataRegistration.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/RenderRegistration.h"
#include "platform/services/DeviceClock.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade::testing {

using Prefs = engine::PreferenceStore;
using engine::services::LocalDate;

class FixedClock : public engine::services::DeviceClock {
 public:
  LocalDate today{2026, 12, 22};
  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::sys_days{std::chrono::year{today.year} /
                                 std::chrono::month{static_cast<unsigned>(today.month)} /
                                 std::chrono::day{static_cast<unsigned>(today.day)}} +
           std::chrono::hours{12};
  }
  LocalDate Today() const override { return today; }
};

inline const std::string kDataKey = "org.flingblade.game.gamedata";
inline const std::string kStatsKey = "org.flingblade.game.gamestats";

// An item as a test catalogue needs it: condition, target, level limit.
inline std::shared_ptr<ShopItemData> Item(int id, ItemType type, UnlockConditions unlockBy,
                                          int total, int levelLimit = 0) {
  auto item = std::make_shared<ShopItemData>();
  item->ID = id;
  item->Type = type;
  item->UnlockBy = unlockBy;
  item->UCTotal = total;
  item->LevelLimit = levelLimit;
  return item;
}

class DataFixture : public ::testing::Test {
 protected:
  DataFixture() {
    engine::RegisterRenderTypes();
    RegisterSavedDataTypes();
    GlobalController::ResetState();
    Prefs::DeleteAll();
    engine::services::DeviceClock::SetCurrent(&clock);
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems.push_back(line);
    });
  }
  ~DataFixture() override {
    engine::services::DeviceClock::SetCurrent(nullptr);
    if (Prefs::IsOpen()) Prefs::Close();
    Prefs::DeleteAll();
    GlobalController::ResetState();
  }

  // A catalogue with these items and one picture slot per item (the pictures themselves do not
  // matter to the saved data).
  AssetController* AddCatalogue(std::vector<std::shared_ptr<ShopItemData>> skins,
                                std::vector<std::shared_ptr<ShopItemData>> weapons) {
    return AddCatalogueWith([&](AssetController& catalogue) {
      catalogue.catalogue.clear();
      catalogue.ListSkinSprites.resize(skins.size());
      catalogue.ListHeadsetSprites.resize(weapons.size());
      catalogue.ListSkinItemData = std::move(skins);
      catalogue.ListHeadsetItemData = std::move(weapons);
    });
  }

  // The game's own catalogue, from its file.
  AssetController* AddAuthoredCatalogue() {
    return AddCatalogueWith([](AssetController&) {});
  }

  // The fields are set before the catalogue wakes, as a template sets them.
  template <class Setup>
  AssetController* AddCatalogueWith(Setup&& setup) {
    engine::SceneObject* object = engine.ActiveScene().CreateObject("Catalogue");
    object->SetActive(false);
    auto* catalogue = object->AddComponent<AssetController>();
    setup(*catalogue);
    object->SetActive(true);
    return catalogue;
  }

  // A catalogue of n plain coin skins and m plain coin weapons.
  AssetController* AddCatalogue(int skins, int weapons) {
    std::vector<std::shared_ptr<ShopItemData>> skinItems, weaponItems;
    for (int i = 0; i < skins; ++i) {
      skinItems.push_back(Item(i, ItemType::Skin, UnlockConditions::Coin, 100));
    }
    for (int i = 0; i < weapons; ++i) {
      weaponItems.push_back(Item(i, ItemType::Weapon, UnlockConditions::Coin, 100));
    }
    return AddCatalogue(std::move(skinItems), std::move(weaponItems));
  }

  // The saved-data controller, created now: it loads at once.
  DataController* LoadData() {
    return engine.ActiveScene().CreateObject("Data")->AddComponent<DataController>();
  }

  // What the store holds under a key, or "<absent>".
  static std::string Stored(const std::string& key) {
    return Prefs::HasKey(key) ? Prefs::GetString(key, "<not a text>") : "<absent>";
  }

  engine::testing::HeadlessEngine engine;
  FixedClock clock;
  std::vector<std::string> problems;  // warnings and errors of the log
};

}  // namespace flingblade::testing
