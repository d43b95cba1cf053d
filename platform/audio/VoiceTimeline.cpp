/*
 * Works out a voice's place from a stored pair: clip seconds played, and the clock time they were
 * measured at. Queries extrapolate from the pair without changing it, while a change of pause,
 * hold or loop first settles it to now. The end is infinite while looping.
 */
#include "platform/audio/VoiceTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

VoiceTimeline::VoiceTimeline(double clipLength, float pitch, bool loop, double now)
    : length_(std::max(0.0, clipLength)),
      pitch_(std::max(0.0f, pitch)),
      loop_(loop),
      settledAt_(now),
      end_(loop && clipLength > 0 ? kForever : std::max(0.0, clipLength)) {}

void VoiceTimeline::Settle(double now) {
  // Played still needs the old settledAt_, so this comes first.
  played_ = Played(now);
  settledAt_ = now;
}

void VoiceTimeline::SetPaused(bool paused, double now) {
  Settle(now);
  paused_ = paused;
}

void VoiceTimeline::SetHeld(bool held, double now) {
  Settle(now);
  held_ = held;
}

void VoiceTimeline::SetLoop(bool loop, double now) {
  if (loop == loop_ || Ended(now)) return;
  Settle(now);
  loop_ = loop;
  if (loop || length_ <= 0) {
    end_ = loop && length_ > 0 ? kForever : length_;
  } else {
    // With a 2 s clip and 5 s played, floor(2.5) + 1 = 3 passes, so the end is 6.
    end_ = (std::floor(played_ / length_) + 1.0) * length_;
  }
}

double VoiceTimeline::Played(double now) const {
  const double running = Running() ? std::max(0.0, now - settledAt_) * pitch_ : 0.0;
  return std::min(played_ + running, end_);
}

double VoiceTimeline::Position(double now) const {
  if (length_ <= 0) return 0;
  const double played = Played(now);
  // Without this a finished clip would wrap round to 0.
  if (played >= end_) return length_;
  return std::fmod(played, length_);
}

double VoiceTimeline::RemainingClockSeconds(double now) const {
  if (end_ == kForever) return -1;
  if (pitch_ <= 0) return kForever;
  return std::max(0.0, end_ - Played(now)) / pitch_;
}

}  // namespace engine
