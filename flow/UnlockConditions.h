#pragma once
// How an item of the catalogue unlocks, and so what its progress counts. The ints are the
// authored values of older catalogues: never renumber them.

namespace flingblade {

enum class UnlockConditions {
  Coin = 0,         // bought: the target is the price, a purchase sets the progress to it
  VideoReward = 1,  // one step of progress per rewarded video
  Level = 2,        // the progress is the highest level reached, read live, never stored
  DailyLogin = 3,   // nothing advances these three
  Key = 4,
  ComingSoon = 5,
  Default = 6,  // the item the player starts with
};

}  // namespace flingblade
