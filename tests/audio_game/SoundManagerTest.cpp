// The game's sound effects: each call plays its own clip, kill sounds by count and head shot, the
// sound setting silences all of them, and a repeated effect restarts instead of layering.

#include "audio/SoundManager.h"

#include <functional>

#include "flow/GameState.h"
#include "tests/audio_game/SoundFixture.h"

namespace flingblade::testing {
namespace {

using engine::AudioSource;

// Spawns the prefab for each test, triggers effects through the SoundManager on its root, and
// judges them by which AudioSources in that root's subtree are playing and which clips they hold.
// One table of cases drives both the sound-on and the sound-off test, so a new row is covered by
// both. If the prefab or its component is missing, manager stays null, which the first test
// asserts against.
class SoundManagerTest : public SoundFixture {
 protected:
  SoundManagerTest() {
    root = Spawn("prefabs/SoundManager").Get();
    manager = root ? root->GetComponent<SoundManager>() : nullptr;
  }

  // The clips of the game scene's sources that are sounding now.
  std::vector<std::shared_ptr<engine::AudioClip>> Sounding() const {
    // Holds one entry per playing source, so a clip layered on two sources would show up twice.
    std::vector<std::shared_ptr<engine::AudioClip>> found;
    for (AudioSource* source : root->GetComponentsInChildren<AudioSource>()) {
      if (source->IsPlaying()) found.push_back(source->Clip());
    }
    return found;
  }

  void StopAll() {
    // No frame passes between table cases, so without this the previous clip would still count as
    // sounding in the next one.
    for (AudioSource* source : root->GetComponentsInChildren<AudioSource>()) source->Stop();
  }

  struct Case {
    const char* name;
    std::function<void(SoundManager&)> play;
    const char* clip;  // nullptr: silent
  };
  static std::vector<Case> Cases() {
    using M = SoundManager;
    // For kills without a head shot, counts 0 and 1 are silent, 2 is double, 3 is triple, and 4
    // and 9 both give multi. A head shot overrides the count, so 3 with a head shot expects the
    // head clip, not the triple.
    return {
        {"release", [](M& m) { m.PlayReleaseSound(); }, SynthesisedClips::kWhoosh},
        {"slash", [](M& m) { m.PlaySlashSound(); }, SynthesisedClips::kSlash},
        {"contact", [](M& m) { m.PlayContactSound(); }, SynthesisedClips::kThud},
        {"dead", [](M& m) { m.PlayDeadSound(); }, SynthesisedClips::kLose},
        {"glass", [](M& m) { m.PlayGlassBreakSound(); }, SynthesisedClips::kGlassBreak},
        {"wood", [](M& m) { m.PlayWoodBreakSound(); }, SynthesisedClips::kWoodBreak},
        {"weapon break", [](M& m) { m.PlayWeaponBreakSound(); }, SynthesisedClips::kWeaponBreak},
        {"bomb", [](M& m) { m.PlayBombSound(); }, SynthesisedClips::kExplosion},
        {"win", [](M& m) { m.PlayWinSound(); }, SynthesisedClips::kWin},
        {"tele", [](M& m) { m.PlayTeleSound(); }, SynthesisedClips::kWhoosh},
        {"no kill yet", [](M& m) { m.PlayKillSound(0, false); }, nullptr},
        {"first kill", [](M& m) { m.PlayKillSound(1, false); }, nullptr},
        {"second kill", [](M& m) { m.PlayKillSound(2, false); }, SynthesisedClips::kKillDouble},
        {"third kill", [](M& m) { m.PlayKillSound(3, false); }, SynthesisedClips::kKillTriple},
        {"fourth kill", [](M& m) { m.PlayKillSound(4, false); }, SynthesisedClips::kKillMulti},
        {"ninth kill", [](M& m) { m.PlayKillSound(9, false); }, SynthesisedClips::kKillMulti},
        {"first kill, head", [](M& m) { m.PlayKillSound(1, true); }, SynthesisedClips::kKillHead},
        {"third kill, head", [](M& m) { m.PlayKillSound(3, true); }, SynthesisedClips::kKillHead},
    };
  }

  engine::SceneObject* root = nullptr;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EveryEffectPlaysItsOwnClip) {
  ASSERT_TRUE(manager);
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    StopAll();
    c.play(*manager);
    const auto sounding = Sounding();
    if (!c.clip) {
      EXPECT_TRUE(sounding.empty());
      continue;
    }
    ASSERT_EQ(sounding.size(), 1u);
    // Compares pointers, not samples, so loading a path again must return the same clip object
    // that the source holds.
    EXPECT_EQ(sounding[0], Clip(c.clip));
  }
}

TEST_F(SoundManagerTest, SoundOffSilencesEveryEffectHeadShotsIncluded) {
  // The manager's Start has already run in the fixture, so the change must take effect on calls
  // made afterwards.
  GameState::Edit().IsSoundOn = false;
  for (const Case& c : Cases()) {
    c.play(*manager);
    EXPECT_TRUE(Sounding().empty()) << c.name;
  }
}

TEST_F(SoundManagerTest, ARepeatedEffectRestartsInsteadOfLayering) {
  manager->PlaySlashSound();
  // Moves playback off zero, so that a restart can be told from a call that did nothing.
  engine.StepSeconds(0.1);
  AudioSource& slash = *manager->slashSound;
  EXPECT_NEAR(slash.PlaybackTime(), 0.1, 1e-3);
  manager->PlaySlashSound();
  EXPECT_TRUE(slash.IsPlaying());
  EXPECT_NEAR(slash.PlaybackTime(), 0.0, 1e-9) << "from the beginning again";
  EXPECT_EQ(PlayingCount(*root), 1);
}

TEST_F(SoundManagerTest, TheLastToStartIsTheInstance) {
  EXPECT_EQ(SoundManager::Instance(), manager);
  engine::SceneObject* later = Spawn("prefabs/SoundManager").Get();
  engine.Step();
  EXPECT_EQ(SoundManager::Instance(), later->GetComponent<SoundManager>());
  EXPECT_TRUE(manager->Owner().ActiveInHierarchy()) << "there is no duplicate check";
}

TEST_F(SoundManagerTest, AShortKillListIsReportedAndNeverReadPastItsEnd) {
  auto* bare = engine::CreateObject("BareEffects")->AddComponent<SoundManager>();
  // The one entry is borrowed from the prefab's manager, so its source lies under root and
  // Sounding() can see it.
  bare->killSound = {manager->killSound[0]};
  engine.Step();
  // All the missing fields are expected in a single error line, not one line each.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("killSound[1]"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("teleSound"), std::string::npos) << errors[0];
  StopAll();
  bare->PlayKillSound(3, true);
  bare->PlayKillSound(5, false);
  bare->PlaySlashSound();
  EXPECT_TRUE(Sounding().empty());
  // Two kills use entry 0, the only one filled, so a short list still plays what it has.
  bare->PlayKillSound(2, false);
  ASSERT_EQ(Sounding().size(), 1u);
  EXPECT_EQ(Sounding()[0], Clip(SynthesisedClips::kKillDouble));
}

}  // namespace
}  // namespace flingblade::testing
