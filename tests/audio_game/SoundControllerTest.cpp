// The sound root: channel pooling, the exclusive chain, the settings gate, the music channel and
// its fade, and the single live instance.

#include "audio/SoundController.h"

#include <map>
#include <set>

#include "flow/GameState.h"
#include "platform/core/Time.h"
#include "tests/audio_game/SoundFixture.h"

namespace flingblade::testing {
namespace {

using engine::AudioSource;

// Spawns the sound prefab anew for each test, so channels, held clips and the remembered music
// start out fresh.
class SoundControllerTest : public SoundFixture {
 protected:
  SoundControllerTest() {
    root = Spawn("prefabs/SoundController").Get();
    controller = root ? root->GetComponent<SoundController>() : nullptr;
  }

  // Needs a live controller with its music source set, so the tests that destroy the root do not
  // call it afterwards.
  AudioSource& Music() { return *controller->musicSource; }

  engine::SceneObject* root = nullptr;
  SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, PrefabWiresFifteenChannelsAndTheSynthesisedClips) {
  ASSERT_TRUE(controller);
  EXPECT_EQ(SoundController::Instance(), controller);
  // A copy, to which the other channels are added: nine for effects, five exclusive and one for
  // music make the fifteen.
  std::vector<SoundController::Source> all = controller->EffectChannels();
  for (const auto& source : controller->ExclusiveChannels()) all.push_back(source);
  all.push_back(controller->musicSource);
  // A set drops repeats, so its size reaches 15 only if no source is wired to two channels.
  std::set<AudioSource*> distinct;
  for (const auto& source : all) {
    ASSERT_TRUE(source);
    distinct.insert(source.Get());
    EXPECT_FALSE(source->IsPlaying()) << source->Owner().Name() << " plays on its own";
  }
  EXPECT_EQ(distinct.size(), 15u) << "every channel is a source of its own";
  EXPECT_EQ(controller->SfxButton, Clip(SynthesisedClips::kButtonClick));
  EXPECT_EQ(Music().Clip(), Clip(SynthesisedClips::kMusic));
  EXPECT_TRUE(Music().Loop());
  // The root has to sit in the persistent scene, or loading another scene would take the sound
  // with it.
  EXPECT_EQ(&root->GetScene(), &engine.Get().Scenes().PersistentScene());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SoundControllerTest, EffectsTakeTheFirstFreeChannelAndTheNinthIsTheOverflow) {
  struct Case {
    const char* name;
    std::vector<double> playing;  // lengths of the sounds started first, in order
    double wait;                  // seconds before the probe
    size_t expected;              // index of the effect channel that takes the probe
  };
  const std::vector<Case> cases{
      {"an idle pool takes the first", {}, 0, 0},
      {"busy channels are passed over", {5, 5, 5}, 0, 3},
      {"a channel whose sound ended is free again", {0.2, 5}, 0.5, 0},
      {"the ninth is taken when free", {5, 5, 5, 5, 5, 5, 5, 5}, 0, 8},
      {"the ninth is cut off when all are busy", {5, 5, 5, 5, 5, 5, 5, 5, 5}, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the effect channels of the case before, including its probe, which loops and would not
    // end by itself.
    controller->StopAllSounds();
    for (size_t i = 0; i < c.playing.size(); ++i) {
      // Each sound takes the next free channel, so the n-th length lands on channel n. With {0.2,
      // 5} and a wait of 0.5 s, channel 0 is silent again while channel 1 is busy.
      ASSERT_TRUE(controller->PlaySingle(Tone("busy", c.playing[i]), 1, false, 1));
    }
    engine.StepSeconds(c.wait);
    const auto probe = Tone("probe", 1);
    // Pitch, loop and volume all differ from those of the sounds before, so a setting left over on
    // a reused channel would show.
    AudioSource* taken = controller->PlaySingle(probe, 1.5f, true, 0.25f);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken, controller->EffectChannels()[c.expected].Get());
    EXPECT_TRUE(taken->IsPlaying());
    EXPECT_EQ(taken->Clip(), probe);
    EXPECT_EQ(taken->Pitch(), 1.5f);
    EXPECT_TRUE(taken->Loop());
    EXPECT_EQ(taken->Volume(), 0.25f);
  }
}

TEST_F(SoundControllerTest, TenOverlappingEffectsLeaveTheTenthOnTheNinthChannel) {
  std::vector<AudioSource*> taken;
  // No frame is stepped between the calls, so none of the 5 s sounds can end and free its channel.
  for (int i = 0; i < 10; ++i) {
    taken.push_back(controller->PlaySingle(Tone("effect" + std::to_string(i), 5), 1, false, 1));
  }
  const auto channels = controller->EffectChannels();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(taken[i], channels[i].Get()) << i;
  EXPECT_EQ(taken[8], channels[8].Get());
  EXPECT_EQ(taken[9], channels[8].Get());
  // "effect8" had this channel first and "effect9" replaced it, which is why nine sounds play and
  // not ten.
  EXPECT_EQ(channels[8]->Clip()->Name(), "effect9");
  EXPECT_EQ(PlayingCount(*root), 9) << "the ninth effect was cut off";
}

TEST_F(SoundControllerTest, ExclusiveChainNeverDoublesALoop) {
  struct Request {
    char clip;  // 'a', 'b': five seconds; 's': a tenth of a second
    bool loop;
  };
  // The sounds in before go through the same chain first and fill it from channel 0. In the case
  // of a holder further down, channel 0 is busy with b and channel 1 holds a, so a looping request
  // for a is refused.
  struct Case {
    const char* name;
    std::vector<Request> before;
    double wait;
    Request probe;
    int expected;  // index in the chain, -1 for refused
  };
  const std::vector<Case> cases{
      {"an idle chain takes the first", {}, 0, {'a', false}, 0},
      {"a busy channel passes to the next", {{'b', false}}, 0, {'a', false}, 1},
      {"the same clip may overlap when not looping", {{'a', false}}, 0, {'a', false}, 1},
      {"a second loop of a held clip is refused", {{'a', true}}, 0, {'a', true}, -1},
      {"a stopped holder still refuses the loop", {{'s', false}}, 0.5, {'s', true}, -1},
      {"a holder further down refuses it", {{'b', false}, {'a', false}}, 0, {'a', true}, -1},
      {"a loop of another clip goes on", {{'a', true}}, 0, {'b', true}, 1},
      {"a channel whose sound ended is free", {{'s', false}, {'b', false}}, 0.5, {'a', false}, 0},
      {"the last is taken while it plays",
       {{'b', false}, {'b', false}, {'b', false}, {'b', false}, {'b', false}},
       0,
       {'a', false},
       4},
  };
  const std::map<char, std::shared_ptr<engine::AudioClip>> clips{
      {'a', Tone("a", 5)}, {'b', Tone("b", 5)}, {'s', Tone("s", 0.1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared by hand: StopAllSounds does not reach these channels, and a stopped channel still
    // counts as holding its clip, so Stop without SetClip(nullptr) would let one case refuse the
    // loops of the next.
    for (const auto& source : controller->ExclusiveChannels()) {
      source->Stop();
      source->SetClip(nullptr);
    }
    for (const Request& r : c.before) {
      // None of the preparing requests may be refused, or the channels would not be filled as the
      // case describes.
      ASSERT_TRUE(controller->PlaySingleExclusive(clips.at(r.clip), 1, r.loop, 1));
    }
    engine.StepSeconds(c.wait);
    const auto& clip = clips.at(c.probe.clip);
    AudioSource* taken = controller->PlaySingleExclusive(clip, 1, c.probe.loop, 1);
    if (c.expected < 0) {
      // Refusal is a null result; there is no channel to look at, so the case ends here.
      EXPECT_EQ(taken, nullptr);
      continue;
    }
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken, controller->ExclusiveChannels()[c.expected].Get());
    EXPECT_TRUE(taken->IsPlaying());
    EXPECT_EQ(taken->Clip(), clip);
    EXPECT_EQ(taken->Loop(), c.probe.loop);
  }
}

TEST_F(SoundControllerTest, SoundOffSilencesEffectsAndStartsTheMusicMuted) {
  struct Case {
    bool soundOn;
    bool effectsPlay;
    float musicVolume;
  };
  for (const Case& c : {Case{true, true, 1.0f}, Case{false, false, 0.0f}}) {
    SCOPED_TRACE(c.soundOn ? "sound on" : "sound off");
    GameState::Edit().IsSoundOn = c.soundOn;
    // The sounds of the case before are stopped on both kinds of channel, so that PlayingCount
    // below sees only this case. StopAllSounds covers the effect channels alone.
    controller->StopAllSounds();
    for (const auto& source : controller->ExclusiveChannels()) source->Stop();
    // Set back to full, so that the 0 expected with the sound off can only come from PlayMusic.
    Music().SetVolume(1.0f);
    const auto clip = Tone("effect", 1);
    EXPECT_EQ(controller->PlaySingle(clip, 1, false, 1) != nullptr, c.effectsPlay);
    EXPECT_EQ(controller->PlaySingleExclusive(clip, 1, false, 1) != nullptr, c.effectsPlay);
    controller->PlayMusic(Clip(SynthesisedClips::kMusic), true);
    EXPECT_TRUE(Music().IsPlaying()) << "the music runs, at the volume the setting allows";
    EXPECT_EQ(Music().Volume(), c.musicVolume);
    // Three are the effect, the exclusive sound and the music; with the sound off only the muted
    // music is left.
    EXPECT_EQ(PlayingCount(*root), c.effectsPlay ? 3 : 1);
  }
  EXPECT_EQ(controller->PlaySingle(nullptr, 1, false, 1), nullptr);
  EXPECT_EQ(controller->PlaySingleExclusive(nullptr, 1, false, 1), nullptr);
}

TEST_F(SoundControllerTest, StopReplayMuteAndUnmuteTheMusic) {
  controller->ReplayMusic();
  EXPECT_FALSE(Music().IsPlaying()) << "nothing was stopped yet";
  const auto theme = Clip(SynthesisedClips::kMusic);
  controller->PlayMusic(theme, true);
  controller->Mute();
  EXPECT_EQ(Music().Volume(), 0.0f);
  // Muting works on the volume alone: the music runs on and is at its later place when unmuted.
  EXPECT_TRUE(Music().IsPlaying());
  controller->Unmute();
  EXPECT_EQ(Music().Volume(), 1.0f);
  controller->StopMusic();
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(controller->StoppedMusic, theme);
  // Another clip is put on the channel, so the replay has to bring back the remembered one and
  // cannot just start what it finds.
  Music().SetClip(Tone("other", 1));
  controller->ReplayMusic();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Music().Clip(), theme);
}

TEST_F(SoundControllerTest, MusicFadeFollowsScaledTimeAndStopsAtZero) {
  struct Check {
    int frame;
    float volume;
  };
  struct Case {
    const char* name;
    // start is the volume set on the source before the fade. A from of -1 makes the fade begin
    // there; any other value used here replaces it.
    float start, to, duration;
    // With revert the source gets its volume from before the fade back once the fade is over, also
    // when the music was stopped at zero.
    bool revert;
    float from;
    float timeScale;
    // Frames count from the start of the fade. From 0.2 up to 1 in 0.5 s, frame 15 is halfway: 0.2
    // + 0.8 * 0.5 = 0.6. The check at frame 0 needs FadeMusic to set the first volume itself. At
    // half time scale, 60 frames are only 0.5 s of the fade.
    std::vector<Check> checks;
    bool playingAfter;
    float volumeAfter;
  };
  const std::vector<Case> cases{
      {"down to silence stops",
       1,
       0,
       1,
       false,
       -1,
       1,
       {{15, 0.75f}, {30, 0.5f}, {59, 1 / 60.0f}},
       false,
       0},
      {"down to silence stops, then reverts", 0.8f, 0, 1, true, -1, 1, {{30, 0.4f}}, false, 0.8f},
      {"from a given volume up", 0, 1, 0.5f, false, 0.2f, 1, {{0, 0.2f}, {15, 0.6f}}, true, 1},
      {"not to silence keeps playing, reverts", 1, 0.5f, 1, true, -1, 1, {{30, 0.75f}}, true, 1},
      {"in scaled time", 1, 0, 1, false, -1, 0.5f, {{60, 0.5f}, {90, 0.25f}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    controller->PlayMusic(Clip(SynthesisedClips::kMusic), true);
    // After PlayMusic, which can change the volume itself, as it does with the sound off.
    Music().SetVolume(c.start);
    controller->FadeMusic(c.to, c.duration, c.revert, c.from);
    int frame = 0;
    for (const Check& check : c.checks) {
      // Steps only the frames since the last check: 15, 30 and 59 become steps of 15, 15 and 29.
      engine.Step(check.frame - frame);
      frame = check.frame;
      EXPECT_NEAR(Music().Volume(), check.volume, 1e-4f) << "frame " << frame;
      EXPECT_TRUE(Music().IsPlaying());
    }
    // Real time left until the fade ends, and 0.1 s more. In the scaled case that is 1 / 0.5 - 90
    // / 60 + 0.1 = 0.6 s.
    engine.StepSeconds(c.duration / c.timeScale - frame / 60.0 + 0.1);
    EXPECT_EQ(Music().IsPlaying(), c.playingAfter);
    EXPECT_NEAR(Music().Volume(), c.volumeAfter, 1e-6f);
  }
}

TEST_F(SoundControllerTest, ReplayAfterAFadeOutWithRevertPlaysAtTheOldVolume) {
  const auto theme = Clip(SynthesisedClips::kMusic);
  controller->PlayMusic(theme, true);
  Music().SetVolume(0.7f);
  controller->FadeMusic(0, 2, true, -1);
  engine.StepSeconds(2);
  EXPECT_FALSE(Music().IsPlaying());
  // A fade that ends in silence remembers its clip just as StopMusic does, which gives ReplayMusic
  // something to play.
  EXPECT_EQ(controller->StoppedMusic, theme);
  controller->ReplayMusic();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FLOAT_EQ(Music().Volume(), 0.7f);
}

TEST_F(SoundControllerTest, ANewFadeReplacesARunningOne) {
  controller->PlayMusic(Clip(SynthesisedClips::kMusic), true);
  controller->FadeMusic(0, 1, false, -1);
  // Half of the first fade, so the second one starts from a volume of 0.5.
  engine.Step(30);
  controller->FadeMusic(1, 0.5f, false, -1);
  // Half of the new 0.5 s fade: 0.5 + (1 - 0.5) * 0.5 = 0.75.
  engine.Step(15);
  EXPECT_NEAR(Music().Volume(), 0.75f, 1e-4f);
  // Runs well past the moment the first fade would have ended, where it would have stopped the
  // music.
  engine.StepSeconds(1.5);
  EXPECT_TRUE(Music().IsPlaying()) << "the first fade's stop never came";
  EXPECT_EQ(Music().Volume(), 1.0f);
}

TEST_F(SoundControllerTest, StopLoopSoundLetsTheFirstHolderFinishItsPass) {
  const auto hum = Tone("hum", 1);
  AudioSource* first = controller->PlaySingle(hum, 1, true, 1);
  // Effect channels accept a second loop of the same clip, which the exclusive chain would refuse.
  AudioSource* second = controller->PlaySingle(hum, 1, true, 1);
  AudioSource* exclusive = controller->PlaySingleExclusive(hum, 1, true, 1);
  // Halfway through the second pass of the 1 s clip. The loop is let go here, so the sound still
  // plays at 1.9 s and is over at 2.2 s, past the pass's end at 2 s.
  engine.StepSeconds(1.5);
  controller->StopLoopSound(hum);
  EXPECT_FALSE(first->Loop());
  engine.StepSeconds(0.4);
  EXPECT_TRUE(first->IsPlaying()) << "the pass it is in plays on";
  engine.StepSeconds(0.3);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying()) << "only the first holder is let go";
  EXPECT_TRUE(exclusive->IsPlaying()) << "exclusive channels are not searched";
  controller->StopLoopSound(Tone("unheld", 1));  // nothing holds it: nothing happens
  EXPECT_TRUE(second->Loop());
}

TEST_F(SoundControllerTest, StopPauseAndResumeReachOnlyTheEffectChannels) {
  AudioSource* effect = controller->PlaySingle(Tone("effect", 5), 1, false, 1);
  AudioSource* exclusive = controller->PlaySingleExclusive(Tone("exclusive", 5), 1, false, 1);
  controller->PlayMusic(Clip(SynthesisedClips::kMusic), true);
  // One second is played before the pause and one passes during it, so a position of 1.0
  // afterwards, not 2.0, shows that the place was held.
  engine.StepSeconds(1);

  controller->PauseSounds();
  engine.StepSeconds(1);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(exclusive->IsPlaying());
  EXPECT_TRUE(Music().IsPlaying());
  controller->UnpauseSounds();
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_NEAR(effect->PlaybackTime(), 1.0, 1e-3) << "a paused effect keeps its place";

  // Despite its name this stops the effect channels only; the exclusive chain and the music play
  // on.
  controller->StopAllSounds();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(exclusive->IsPlaying());
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundControllerTest, ASecondSoundRootRemovesItselfAndTheFirstKeepsPlaying) {
  AudioSource* playing = controller->PlaySingle(Tone("effect", 5), 1, false, 1);
  // A handle, because it reads as empty once the object is destroyed, where a plain pointer would
  // be left dangling.
  engine::Handle<engine::SceneObject> duplicate(Spawn("prefabs/SoundController"));
  engine.Step();
  EXPECT_FALSE(duplicate) << "the newcomer's object is destroyed";
  EXPECT_EQ(SoundController::Instance(), controller);
  EXPECT_TRUE(playing->IsPlaying());

  engine::Destroy(root);
  // Destruction takes effect with the step. From here on root and controller point to objects that
  // are gone, so only Instance is asked.
  engine.Step();
  EXPECT_EQ(SoundController::Instance(), nullptr);
  // No step follows before the check: the new controller registers while it is being spawned.
  engine::SceneObject* next = Spawn("prefabs/SoundController").Get();
  EXPECT_EQ(SoundController::Instance(), next->GetComponent<SoundController>())
      << "with the first gone, a new one registers";
}

TEST_F(SoundControllerTest, UnderAParentTheWholeRootSurvivesSceneLoads) {
  // The fixture's root has to go first, or the new controller would find a live instance and
  // remove itself.
  engine::Destroy(root);
  engine.Step();
  engine::SceneObject* persistentRoot = engine::CreateObject("Root");
  std::string error;
  auto source = engine::Resources::Load<engine::Template>("prefabs/SoundController", &error);
  // Instantiated directly, to hand over the parent's transform; the controller then sits on a
  // child and not at the top.
  engine::Instantiate(*source, &persistentRoot->GetTransform());
  engine.Step();
  // The parent itself must have moved to the persistent scene, not just the child that carries the
  // controller.
  EXPECT_EQ(&persistentRoot->GetScene(), &engine.Get().Scenes().PersistentScene());
  EXPECT_TRUE(SoundController::Instance());
}

TEST_F(SoundControllerTest, MissingChannelsAreNamedOnceAndStaySilent) {
  errors.clear();
  // Without this the bare controller would be the second instance and would be removed before it
  // could report its channels.
  engine::Destroy(root);
  engine.Step();
  // Added to an empty object and not through the prefab, so no channel is wired.
  auto* bare = engine::CreateObject("BareSound")->AddComponent<SoundController>();
  engine.Step();
  // One message lists all missing channels together, however many there are.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("efxSource1, efxSource2"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("musicSource"), std::string::npos) << errors[0];

  const auto clip = Tone("effect", 1);
  // From here each call meets missing channels: it has to return without a sound and without
  // another error.
  EXPECT_EQ(bare->PlaySingle(clip, 1, false, 1), nullptr);
  EXPECT_EQ(bare->PlaySingleExclusive(clip, 1, true, 1), nullptr);
  bare->PlayMusic(clip, true);
  bare->FadeMusic(0, 1, true, 1);
  bare->StopMusic();
  bare->ReplayMusic();
  bare->StopLoopSound(clip);
  bare->PauseSounds();
  // 70 frames are 1.17 s, longer than the 1 s fade asked for above, so anything the fade does at
  // its end would have come by now.
  engine.Step(70);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace flingblade::testing
