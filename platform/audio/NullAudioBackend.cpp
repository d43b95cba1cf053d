/*
 * Plays nothing and works out the state of a voice from the clock whenever it is asked. Start
 * creates a VoiceTimeline per voice, and the other calls change or query it at the clock's current
 * reading. Calls on an id that is not in voices_ have no effect or give false or 0.
 */
#include "platform/audio/NullAudioBackend.h"

#include <iterator>

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                const VoiceSettings& settings) {
  if (!clip) return 0;
  // Nothing signals the end of a voice, so ended ones are swept out here, which keeps the map from
  // growing with every sound played.
  ForgetEnded();
  const double now = clock_();
  const VoiceId id = nextId_++;
  auto [it, inserted] =
      voices_.emplace(id, VoiceTimeline(clip->Length(), settings.pitch, settings.loop, now));
  // A voice started during a hold has to be held too, as PauseAll reached only the voices that
  // existed then.
  if (held_) it->second.SetHeld(true, now);
  return id;
}

VoiceTimeline* NullAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::ForgetEnded() {
  const double now = clock_();
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Since erase returns the following iterator, the loop moves on exactly once either way.
    it = it->second.Ended(now) ? voices_.erase(it) : std::next(it);
  }
}

void NullAudioBackend::Stop(VoiceId voice) {
  voices_.erase(voice);
}

void NullAudioBackend::Pause(VoiceId voice) {
  if (VoiceTimeline* timeline = Find(voice)) timeline->SetPaused(true, clock_());
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (VoiceTimeline* timeline = Find(voice)) timeline->SetPaused(false, clock_());
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  // An ended voice can stay in the map until the next Start, so being found is not enough.
  return !it->second.Paused() && !it->second.Ended(clock_());
}

double NullAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.Position(clock_());
}

void NullAudioBackend::SetVolume(VoiceId, float) {}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (VoiceTimeline* timeline = Find(voice)) timeline->SetLoop(loop, clock_());
}

void NullAudioBackend::PauseAll(bool paused) {
  held_ = paused;
  // One reading for all voices, so they are held or released at the same moment.
  const double now = clock_();
  for (auto& [id, timeline] : voices_) timeline.SetHeld(paused, now);
}

}  // namespace engine
