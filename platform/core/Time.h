#pragma once
// The clocks of the running engine. Game time follows the time scale; real time does not. In
// headless runs both advance by the frame step, so a run repeats exactly.

namespace engine {

class Time {
 public:
  static double GameTime();          // scaled seconds since start-up
  static double RealTime();          // unscaled seconds since start-up
  static float DeltaTime();          // scaled frame time; the fixed step inside FixedUpdate
  static float UnscaledDeltaTime();  // real frame time
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();  // in game seconds
  static void SetFixedDeltaTime(float step);
  static double FixedTime();  // game time of the current fixed step
  static bool InFixedStep();
  static long long FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static constexpr float kProjectFixedStep = 0.015f;
  static constexpr float kMaximumDeltaTime =
      0.1f;  // slower machines slow the game, not the physics
  static constexpr int kMaximumFixedStepsPerFrame = 8;
};

}  // namespace engine
