/*
 * Turns a list of breakpoints into a level at a given time. The constructors sort the points,
 * which the binary search in At relies on, and the factories only build point lists for common
 * shapes.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

Envelope::Envelope(std::initializer_list<Point> points) : Envelope(std::vector<Point>(points)) {}

Envelope::Envelope(std::vector<Point> points) : points_(std::move(points)) {
  // A stable sort keeps points of equal time in the order given, so such a pair makes a step: just
  // after it, At starts from the later one.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& a, const Point& b) { return a.time < b.time; });
}

Envelope Envelope::Percussive(double attack, double decay, float curve) {
  return Envelope({{0.0, 0.0f}, {attack, 1.0f}, {attack + decay, 0.0f, curve}});
}

Envelope Envelope::Adsr(double attack, double decay, float sustain, double hold, double release) {
  const double held = attack + decay + hold;
  return Envelope({{0.0, 0.0f},
                   {attack, 1.0f},
                   {attack + decay, sustain, 0.5f},
                   {held, sustain},
                   {held + release, 0.0f, 0.5f}});
}

float Envelope::At(double time) const {
  if (points_.empty()) return 0.0f;
  if (time <= points_.front().time) return points_.front().level;
  if (time >= points_.back().time) return points_.back().level;
  // The time is now strictly between the first and last points, so next is neither begin nor end
  // and next - 1 exists.
  const auto next = std::upper_bound(points_.begin(), points_.end(), time,
                                     [](double t, const Point& p) { return t < p.time; });
  const Point& b = *next;
  const Point& a = *(next - 1);
  const double span = b.time - a.time;
  const double u = span > 0 ? (time - a.time) / span : 1.0;
  // A rational bend rather than a power: it costs no pow() per sample, and synthesis spends
  // most of its time here.
  const double c = b.curve;
  // With c = 0.2 and u = 0.5 this is 0.5 / 0.6: about 0.83 of the change is done halfway.
  const double shaped = c == 1.0 ? u : u / (u + c * (1.0 - u));
  return static_cast<float>(a.level + (b.level - a.level) * shaped);
}

}  // namespace engine
