/*
 * Converts the statistics record to JSON text and back; both directions must list the same keys,
 * or a member is lost between save and load.
 */
#include "flow/GameStats.h"

#include <nlohmann/json.hpp>

#include "flow/RecordReader.h"

namespace flingblade {

std::string GameStats::ToJson() const {
  nlohmann::ordered_json record;
  record["NoAds"] = NoAds;
  record["GamePlayCount"] = GamePlayCount;
  record["TotalScore"] = TotalScore;
  return record.dump();
}

void GameStats::ReadFrom(RecordReader& reader) {
  reader.Read("NoAds", NoAds);
  reader.Read("GamePlayCount", GamePlayCount);
  reader.Read("TotalScore", TotalScore);
}

}  // namespace flingblade
