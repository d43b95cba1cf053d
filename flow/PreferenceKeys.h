#pragma once
// Every key the game keeps in the preference store besides the two saved records (whose keys are
// DataController's dataName and statsName). Players' stores already hold these exact spellings:
// never rename one. Settings are the ints 0 and 1; a flag is set only when the value is exactly 1.

#include <string>

namespace flingblade {

struct PreferenceKeys {
  // 1 (its default) only until the first load has run; then the stored record is trusted.
  static inline const std::string ResetMarker = "Data163920210421";
  static inline const std::string CancelRateUs = "CancelRateUs";
  static inline const std::string RateUs = "RateUs";
  static inline const std::string RateGame = "RateGame";
  static inline const std::string TutDone = "TutDone";
  static inline const std::string IsHapticOn = "IsHapticOn";
  static inline const std::string IsSoundOn = "IsSoundOn";
  static inline const std::string IsMusicOn = "IsMusicOn";
  static inline const std::string LoginDay = "LoginDay";
  static inline const std::string LastLogin = "LastLogin";      // ISO 8601 date, 2026-12-22
  static inline const std::string CoinCurrent = "CoinCurrent";  // the level's coin reward
  static inline const std::string AppOpenCount = "AppOpenCount";
  static inline const std::string CurrentSkinID = "CurrentSkinID";
  static inline const std::string CurrentWeaponID = "CurrentWeaponID";
  static inline const std::string IsFirst = "isFirst";
  static inline const std::string IsFirst2 = "isFirst2";
  // Beside a record's key: the text that could not be read, kept before it is overwritten.
  static inline const std::string BackupSuffix = ".backup";
};

}  // namespace flingblade
