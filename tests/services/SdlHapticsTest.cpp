// Rumble on a game controller: the pattern reaches the controller, and SDL reads the controllers
// only while a rumble lasts, never at the window's event polls that every frame makes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/services/SdlHaptics.h"

namespace engine::services {
namespace {

// A controller SDL drives like a real one: it records what it is told and when it is read.
class VirtualController {
 public:
  VirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = this;
    desc.Update = [](void* self) { ++static_cast<VirtualController*>(self)->reads; };
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualController*>(self)->rumbles.emplace_back(low, high);
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualController() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool Attached() const { return index_ >= 0; }
  bool Rumbling() const { return !rumbles.empty() && rumbles.back() != std::pair<int, int>{0, 0}; }

  int reads = 0;
  std::vector<std::pair<int, int>> rumbles;  // low and high motor, in order

 private:
  int index_ = -1;
};

class SdlHapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    haptics_.Initialize();
    // Plugged in after the haptics started, as a player may.
    controller_ = std::make_unique<VirtualController>();
    if (!controller_->Attached()) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  }
  void TearDown() override { controller_.reset(); }

  SdlHaptics haptics_{false};
  std::unique_ptr<VirtualController> controller_;
};

TEST_F(SdlHapticsTest, ARumbleRunsForItsPatternsLengthWithoutTheEventPollsReadingTheController) {
  haptics_.Play(HapticPattern::Success);  // the shortest pattern: 60 ms
  ASSERT_EQ(controller_->rumbles, (std::vector<std::pair<int, int>>{{0x2000, 0xA000}}));

  const int readsAfterPlay = controller_->reads;
  for (int frame = 0; frame < 5; ++frame) SDL_PumpEvents();
  EXPECT_EQ(controller_->reads, readsAfterPlay) << "an event poll read the controller";

  haptics_.Frame();
  EXPECT_TRUE(controller_->Rumbling()) << "stopped before its time";
  SDL_Delay(80);
  haptics_.Frame();
  EXPECT_FALSE(controller_->Rumbling()) << "still rumbling after its time";

  const int readsAfterEnd = controller_->reads;
  for (int frame = 0; frame < 5; ++frame) haptics_.Frame();
  EXPECT_EQ(controller_->reads, readsAfterEnd) << "frames after the rumble read the controller";
}

TEST_F(SdlHapticsTest, GoingToTheBackgroundStopsARumbleAtOnce) {
  haptics_.Play(HapticPattern::HeavyImpact);
  ASSERT_TRUE(controller_->Rumbling());
  haptics_.StopRumble();
  EXPECT_FALSE(controller_->Rumbling());
}

}  // namespace
}  // namespace engine::services
