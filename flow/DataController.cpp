#include "flow/DataController.h"

#include <algorithm>
#include <optional>
#include <variant>

#include <fmt/format.h>

#include "flow/AssetController.h"
#include "flow/GameState.h"
#include "flow/PreferenceKeys.h"
#include "flow/RecordReader.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/SystemDeviceClock.h"

namespace flingblade {

namespace {

using Prefs = engine::PreferenceStore;

// The device's local date; without the services installed (tools, some tests) the system clock.
engine::services::LocalDate Today() {
  if (const auto* clock = engine::services::DeviceClock::Current()) return clock->Today();
  static const engine::services::SystemDeviceClock systemClock;
  return systemClock.Today();
}

bool IsOne(const std::string& key, int fallback) {
  return Prefs::GetInt(key, fallback) == 1;
}

}  // namespace

void DataController::Awake() {
  SetInstance(this);
  LoadData();
}

void DataController::SaveData() {
  Prefs::SetString(dataName, Data.ToJson());
  Prefs::Save();
}

void DataController::SaveStats() {
  Prefs::SetString(statsName, Stats.ToJson());
  Prefs::Save();
}

template <class Record>
void DataController::ReadRecord(const std::string& key, Record& record) {
  const std::optional<Prefs::Value> stored = Prefs::Get(key);
  if (!stored) return;
  const std::string* text = std::get_if<std::string>(&*stored);
  if (!text) {
    engine::Log::Warning(
        "Saved record {} is stored as a number, not a text; it loads as a fresh "
        "record",
        key);
    KeepBackup(key, std::visit([](const auto& v) { return fmt::format("{}", v); }, *stored));
    return;
  }
  if (text->empty()) return;
  RecordReader reader(key, *text);
  record.ReadFrom(reader);
  if (reader.LostContent()) KeepBackup(key, *text);
}

void DataController::KeepBackup(const std::string& key, const std::string& text) {
  const std::string backup = key + PreferenceKeys::BackupSuffix;
  Prefs::SetString(backup, text);
  engine::Log::Warning("The unreadable text of {} is kept under {}", key, backup);
}

void DataController::LoadData() {
  const AssetController* catalogue = AssetController::Instance();
  if (!catalogue) {
    engine::Log::Error(
        "No item catalogue (AssetController) before the saved data loads; every "
        "item's progress stays as stored and no item gets it");
  }
  const int skinPictures = catalogue ? static_cast<int>(catalogue->ListSkinSprites.size()) : 0;
  const int weaponPictures = catalogue ? static_cast<int>(catalogue->ListHeadsetSprites.size()) : 0;

  // Only an absent marker or the exact int 1 resets. A marker of another kind was written by
  // something else than this game: resetting on it would throw away progress for nothing.
  const std::optional<Prefs::Value> marker = Prefs::Get(PreferenceKeys::ResetMarker);
  const int* markerValue = marker ? std::get_if<int>(&*marker) : nullptr;
  if (marker && !markerValue) {
    engine::Log::Warning(
        "Reset marker {} is not stored as a whole number; the progress record "
        "is read as stored",
        PreferenceKeys::ResetMarker);
  }
  const bool reset = !marker || (markerValue && *markerValue == 1);
  Prefs::SetInt(PreferenceKeys::ResetMarker, 0);
  Data = GameData::Fresh(skinPictures, weaponPictures);
  if (reset) {
    if (Prefs::HasKey(dataName)) {
      engine::Log::Warning(
          "Reset marker absent: the stored progress record is ignored and starts afresh");
      KeepBackup(dataName, Prefs::GetString(dataName, ""));
    }
  } else {
    ReadRecord(dataName, Data);
  }
  LoadUnlockProgress();

  Stats = GameStats{};
  ReadRecord(statsName, Stats);

  RateCancel = Prefs::GetInt(PreferenceKeys::CancelRateUs, 0);
  LoadSettings();
  CheckDailyLogin();
}

void DataController::LoadUnlockProgress() {
  AssetController* catalogue = AssetController::Instance();
  if (!catalogue) return;
  // A catalogue that grew since the save: the new items start locked with no progress.
  if (Data.SkinUnlockProgress.size() < catalogue->ListSkinSprites.size()) {
    Data.SkinUnlockProgress.resize(catalogue->ListSkinSprites.size(), 0);
  }
  if (Data.HeadsetUnlockProgress.size() < catalogue->ListHeadsetSprites.size()) {
    Data.HeadsetUnlockProgress.resize(catalogue->ListHeadsetSprites.size(), 0);
  }
  // Only the catalogue's items take their progress: a stored list may be far longer than the
  // catalogue, and its extra entries stay in the record as they were.
  const auto handOut = [&](const std::map<int, std::shared_ptr<ShopItemData>>& items,
                           const std::vector<int>& progress, const char* member,
                           void (AssetController::*update)(int, int, bool)) {
    for (const auto& [id, item] : items) {
      if (id >= 0 && static_cast<size_t>(id) < progress.size()) {
        (catalogue->*update)(id, progress[static_cast<size_t>(id)], false);
      }
    }
    const size_t known =
        items.empty() ? 0 : static_cast<size_t>(std::max(items.rbegin()->first, -1) + 1);
    if (progress.size() > known) {
      engine::Log::Warning(
          "Saved record {}: {} holds {} entries for {} items; the extra ones are "
          "kept but belong to no item",
          dataName, member, progress.size(), known);
    }
  };
  handOut(catalogue->SkinItems, Data.SkinUnlockProgress, "SkinUnlockProgress",
          &AssetController::UpdateSkinItemUC);
  handOut(catalogue->HeadsetItems, Data.HeadsetUnlockProgress, "HeadsetUnlockProgress",
          &AssetController::UpdateWeaponItemUC);
}

void DataController::LoadSettings() {
  GameState::Edit().IsRated = IsOne(PreferenceKeys::RateUs, 0);
  GameState::Edit().IsTutDone = IsOne(PreferenceKeys::TutDone, 0);
  GameState::Edit().IsHapticOn = IsOne(PreferenceKeys::IsHapticOn, 1);
  GameState::Edit().IsSoundOn = IsOne(PreferenceKeys::IsSoundOn, 1);
  GameState::Edit().IsMusicOn = IsOne(PreferenceKeys::IsMusicOn, 1);
  GameState::Edit().LoginDay = Prefs::GetInt(PreferenceKeys::LoginDay, -1);
  // The day of a seven-day cycle, or -1 before the first; anything else would step out of it.
  if (GameState::Get().LoginDay < -1 || GameState::Get().LoginDay > 6) {
    engine::Log::Warning("Stored {} = {} is not a day 0..6 of the login cycle; counted as none",
                         PreferenceKeys::LoginDay, GameState::Get().LoginDay);
    GameState::Edit().LoginDay = -1;
  }
}

void DataController::CheckDailyLogin() {
  LastLogin = Prefs::GetString(PreferenceKeys::LastLogin, "");
  const engine::services::LocalDate today = Today();
  const std::optional<engine::services::LocalDate> stored =
      engine::services::LocalDate::Parse(LastLogin);
  if (!stored) {
    if (!LastLogin.empty()) {
      engine::Log::Warning("Stored last login '{}' is not a date (YYYY-MM-DD); counted as none",
                           LastLogin);
    }
    Prefs::SetString(PreferenceKeys::LastLogin, today.Text());
    return;
  }
  // Any gap of a day or more is one step of the counter; a date in the future counts as today.
  if (today.DaysSince(*stored) < 1) {
    GameState::Edit().IsDailyShown = true;
    return;
  }
  GameState::Edit().IsDailyShown = false;
  // The in-memory LoginDay keeps the value read: the new day shows from the next start.
  Prefs::SetInt(PreferenceKeys::LoginDay, (GameState::Get().LoginDay + 1) % 7);
  Prefs::SetString(PreferenceKeys::LastLogin, today.Text());
}

}  // namespace flingblade
