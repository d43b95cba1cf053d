/*
 * Reads and changes the clock held by the current engine, looked up anew on each access, so no
 * time state is kept here. Inside a fixed step, game time and delta time switch to the fixed
 * values.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

Engine::Clock& Clock() {
  return Engine::Current().GetClock();
}

}  // namespace

double Time::GameTime() {
  return Clock().inFixedStep ? Clock().fixedTime : Clock().gameTime;
}
double Time::RealTime() {
  return Clock().realTime;
}
float Time::DeltaTime() {
  return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return Clock().unscaledDeltaTime;
}
float Time::TimeScale() {
  return Clock().timeScale;
}

void Time::SetTimeScale(float scale) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too; the old
  // scale then stays. 0 passes.
  if (!(scale >= 0.0f)) {
    Log::Error("time scale {} is not allowed; it must be 0 or more", scale);
    return;
  }
  Clock().timeScale = scale;
}

float Time::FixedDeltaTime() {
  return Clock().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float step) {
  // Unlike the time scale, 0 is refused here, as is NaN.
  if (!(step > 0.0f)) {
    Log::Error("fixed time step {} is not allowed; it must be more than 0", step);
    return;
  }
  Clock().fixedDeltaTime = step;
}

double Time::FixedTime() {
  return Clock().fixedTime;
}
bool Time::InFixedStep() {
  return Clock().inFixedStep;
}
long long Time::FrameCount() {
  return Clock().frameCount;
}
int Time::TargetFrameRate() {
  return Clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  Clock().targetFrameRate = framesPerSecond;
}

}  // namespace engine
