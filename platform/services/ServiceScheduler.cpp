/*
 * Keeps tasks until their time comes on the game or the real clock. Add stamps each with an
 * absolute due time, the current frame and a running number. RunDue then takes out what is due,
 * sorts it and runs it.
 */
#include "platform/services/ServiceScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine::services {

void ServiceScheduler::AfterGameSeconds(double seconds, std::function<void()> task) {
  Add(false, seconds, std::move(task));
}

void ServiceScheduler::AfterRealSeconds(double seconds, std::function<void()> task) {
  Add(true, seconds, std::move(task));
}

void ServiceScheduler::Add(bool realClock, double seconds, std::function<void()> task) {
  // A zero delay is already due by the clock, so the stored frame holds it back: added in frame
  // 10, it runs in frame 11 at the earliest.
  const double now = realClock ? Time::RealTime() : Time::GameTime();
  entries_.push_back({realClock, now + seconds, Time::FrameCount(), nextOrder_++, std::move(task)});
}

void ServiceScheduler::RunDue() {
  const double gameTime = Time::GameTime();
  const double realTime = Time::RealTime();
  const long long frame = Time::FrameCount();
  std::vector<Entry> due;
  // Due entries leave the list before any task runs, so a task can schedule more without
  // disturbing this pass.
  std::erase_if(entries_, [&](Entry& entry) {
    const double now = entry.realClock ? realTime : gameTime;
    // A little tolerance: a latency of exactly n frames must not slip a frame to rounding.
    if (entry.frame >= frame || entry.due > now + 1e-9) return false;
    due.push_back(std::move(entry));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    if (a.realClock != b.realClock) return !a.realClock;
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
  });
  for (Entry& entry : due) entry.task();
}

}  // namespace engine::services
