// When the thrown blade cuts through what it strikes: at 17.5 units a second or more, and when
// falling only if turned 90 degrees or more about the depth axis.

#include <gtest/gtest.h>

#include "player/Weapon.h"

namespace flingblade::testing {

TEST(SliceRuleTest, BySpeedDirectionAndTurn) {
  struct Case {
    glm::vec3 velocity;
    float turn;
    bool cuts;
  };
  const glm::vec3 falling = glm::normalize(glm::vec3(1, -1, 0)) * 20.0f;
  for (Case c : {
           Case{{17.5f, 0, 0}, 0, true},     // level, at the threshold
           Case{{17.4f, 0, 0}, 0, false},    // level, just below it
           Case{{0, 17.5f, 0}, 45, true},    // rising: any turn
           Case{falling, 45, false},         // falling, turned less than 90
           Case{falling, 90, true},          // falling, turned exactly 90
           Case{falling, 300, true},         // falling, turned 300
           Case{{0, -17.4f, 0}, 300, false}  // turned far enough, but too slow
       }) {
    EXPECT_EQ(Weapon::CheckCut(c.velocity, c.turn), c.cuts)
        << "velocity (" << c.velocity.x << ", " << c.velocity.y << ") turn " << c.turn;
  }
}

}  // namespace flingblade::testing
