#pragma once
// The statistics record, stored beside the progress record as its own JSON text. Only NoAds is
// read by the game (it drops banners, medium rectangles and interstitials); nothing sets it.

#include <string>

namespace flingblade {

class RecordReader;

struct GameStats {
  bool NoAds = false;
  int GamePlayCount = 0;
  int TotalScore = 0;

  // Compact JSON, members in declaration order.
  std::string ToJson() const;
  // Takes every member the reader has; the others keep their values here.
  void ReadFrom(RecordReader& reader);
};

}  // namespace flingblade
