// The kill announcer through a level's kills: nothing for a first body kill, the double,
// triple and multi pictures and sounds for the next, the head-shot picture and sound for any
// head shot, the picture popping up and gone 1.2 s of real time later; nothing in a boss level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "audio/SynthesisedClips.h"
#include "flow/GameControl.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/ui/UIRegistration.h"
#include "player/KillPictures.h"
#include "player/KillUI.h"
#include "player/PlayerRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade::testing {

// Drives a kill announcer through a running headless engine and checks what it shows and plays.
// The constructor registers types and assets, then builds a referee, the sound manager and the
// announcer. Tests report kills through KillCount, step time forward, then read the picture's
// path, the announcer's scale and the clips heard. Sounds are gathered from trace lines, so no
// audio output has to be inspected.
class KillAnnouncerTest : public ::testing::Test {
 protected:
  KillAnnouncerTest() {
    GlobalController::ResetState();
    GameState::Edit().IsSoundOn = true;
    RegisterGameTypes();
    engine::ui::InstallUI(headless.Get());
    engine::InstallAudio(headless.Get(), true);
    SynthesisedClips::RegisterAll();
    RegisterPlayerAssets();
    referee = engine::CreateObject("GameControl")->AddComponent<GameControl>();
    Spawn("prefabs/SoundManager");
    announcer = Spawn("prefabs/player/KillAnnouncer")->GetComponentInChildren<KillUI>();
    // The listener captures this fixture and is set last, so sounds holds only clips traced after
    // the setup's own frames.
    engine::Trace::SetListener([this](const nlohmann::json& line) {
      if (line.value("kind", "") == "sound") sounds.push_back(line["clip"]);
    });
  }
  ~KillAnnouncerTest() override {
    // Removed before the members are destroyed, since the listener writes to sounds.
    engine::Trace::SetListener(nullptr);
    GlobalController::ResetState();
  }

  engine::SceneObject* Spawn(const std::string& prefab) {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>(prefab, &error);
    EXPECT_TRUE(source) << error;
    engine::SceneObject* object = source ? engine::Instantiate(*source) : nullptr;
    // One frame runs after each spawn, so the new object has been through an engine step before
    // the next is built.
    headless.Step();
    return object;
  }
  std::string Shown() const {
    const auto& sprite = announcer->image->sprite;
    // No sprite reads as an empty string, which is how the tests recognise that nothing was shown.
    return sprite ? engine::Resources::PathOf(sprite.get()) : "";
  }
  float Scale() const { return announcer->GetTransform().LocalScale().x; }

  engine::testing::HeadlessEngine headless;
  GameControl* referee = nullptr;
  KillUI* announcer = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(KillAnnouncerTest, EachKillOfALevelShowsAndSoundsItsPicture) {
  struct Kill {
    bool headShot;
    const char* picture;  // nullptr: nothing pops up
    const char* sound;
  };
  // One announcer takes all five kills, so its count carries over. The head shot comes second and
  // shows its own picture, yet still counts: the body kill after it is the third and gives the
  // triple.
  const std::vector<Kill> kills = {
      {false, nullptr, nullptr},
      {true, KillPictures::kHeadshot, "kill_head"},
      {false, KillPictures::kTriple, "kill_triple"},
      {false, KillPictures::kMulti, "kill_multi"},
      {false, KillPictures::kMulti, "kill_multi"},
  };
  ASSERT_EQ(Scale(), 0.0f);
  for (size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "kill " << i + 1);
    sounds.clear();
    // Cleared so that a picture left from the previous kill cannot pass for this one's.
    announcer->image->sprite = nullptr;
    announcer->KillCount(kills[i].headShot);
    headless.StepSeconds(0.45);
    if (kills[i].picture) {
      EXPECT_EQ(Shown(), kills[i].picture);
      EXPECT_NEAR(Scale(), KillUI::kPopScale, 1e-4f);
      EXPECT_EQ(sounds, std::vector<std::string>{kills[i].sound});
    } else {
      EXPECT_EQ(Shown(), "");
      EXPECT_EQ(Scale(), 0.0f);
      EXPECT_TRUE(sounds.empty());
    }
    // 0.45 + 0.8 = 1.25 s since the kill, just past the 1.2 s the picture lasts.
    headless.StepSeconds(0.8);
    EXPECT_EQ(Scale(), 0.0f) << "gone 1.2 s after it popped up";
  }
}

TEST_F(KillAnnouncerTest, TheFirstKillAsAHeadShotAndSlowedTimeStillPopOnRealTime) {
  // At this scale 0.45 s of real time is only 0.0225 s of game time, so a pop running on game time
  // would fall short of full size.
  engine::Time::SetTimeScale(0.05f);
  announcer->KillCount(true);
  headless.StepSeconds(0.45);
  EXPECT_EQ(Shown(), KillPictures::kHeadshot);
  EXPECT_NEAR(Scale(), KillUI::kPopScale, 1e-4f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(KillAnnouncerTest, ABossLevelAnnouncesNothing) {
  // Set after the announcer has already been spawned and stepped, so the flag has to be honoured
  // when a kill arrives.
  referee->isBoss = true;
  announcer->KillCount(false);
  announcer->KillCount(true);
  headless.StepSeconds(0.45);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(sounds.empty());
  // Boss-level kills are not even counted, beyond showing and sounding nothing.
  EXPECT_EQ(announcer->count, 0);
}

}  // namespace flingblade::testing
