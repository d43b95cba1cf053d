#pragma once
// Where a voice is in its clip, kept from a clock rather than from the samples mixed, so that the
// null backend and the mixer backend agree on when a sound ends. Times are seconds of the clock
// the backend uses; "played" counts seconds of the clip, unwrapped across loops (pitch 2 plays two
// seconds of clip in one second of clock).

namespace engine {

class VoiceTimeline {
 public:
  VoiceTimeline(double clipLength, float pitch, bool loop, double now);

  // A pause asked for by the voice's source.
  void SetPaused(bool paused, double now);
  bool Paused() const { return paused_; }
  // The whole app is in the background.
  void SetHeld(bool held, double now);
  bool Running() const { return !paused_ && !held_; }

  // Turning the loop off ends the voice at the end of the pass it is in.
  void SetLoop(bool loop, double now);

  double Played(double now) const;
  bool Ended(double now) const { return Played(now) >= end_; }
  // Within the current pass.
  double Position(double now) const;
  // Clock seconds until the end while running; a negative value while looping.
  double RemainingClockSeconds(double now) const;

 private:
  void Settle(double now);

  double length_;
  double pitch_;
  bool loop_;
  bool paused_ = false;
  bool held_ = false;
  double played_ = 0;  // at settledAt_
  double settledAt_;   // clock time of the last change of running state
  double end_;         // unwrapped clip seconds at which the voice ends
};

}  // namespace engine
