#pragma once
// The saved data: the progress and statistics records as JSON texts in the preference store, the
// settings and rating flags, and the daily login. Loaded once, when the controller is created on
// the persistent root; after that Data and Stats are the only copies, changed in place by the
// controllers that own each member, and durable only after SaveData().

#include <string>

#include "flow/Constants.h"
#include "flow/GameData.h"
#include "flow/GameStats.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

namespace flingblade {

class DataController : public engine::Component, public engine::SingleInstance<DataController> {
 public:
  GameData Data;
  GameStats Stats;
  int RateCancel = 0;
  std::string LastLogin;  // as read at load, before the daily login replaced it
  std::string dataName = Constants::PackageName + ".gamedata";
  std::string statsName = Constants::PackageName + ".gamestats";

  // Registers (replacing any earlier instance), then loads.
  void Awake() override;

  // Stores the record and forces the store to write to storage now.
  void SaveData();
  void SaveStats();

  // Reads both records, the settings into GlobalController, and runs the daily login. Needs the
  // catalogue (AssetController) to size and hand out the unlock progress.
  void LoadData();

 private:
  // Reads the record stored under key over the fresh values in record, if one is stored. A text
  // that cannot be read in full is first copied under key + ".backup", so nothing of it is lost
  // when the record is next saved.
  template <class Record>
  void ReadRecord(const std::string& key, Record& record);
  // Keeps a stored text that is about to be replaced, under key + ".backup".
  void KeepBackup(const std::string& key, const std::string& text);
  void LoadUnlockProgress();
  void LoadSettings();
  void CheckDailyLogin();
};

}  // namespace flingblade
