#pragma once
// A level over time made of breakpoints: amplitude envelopes, and also sweeps of a frequency or a
// filter cutoff. Between two points the level follows a curve c: at the share u of the segment,
// the share u / (u + c (1 - u)) of the change is done. 1 is a straight line; below 1 the change
// comes early (half of it in the first c / (1 + c) of the segment: a natural decay is around
// 0.2), above 1 late. Before the first point the level is the first point's, after the last the
// last point's.

#include <initializer_list>
#include <vector>

namespace engine {

class Envelope {
 public:
  struct Point {
    double time;
    float level;
    float curve = 1.0f;  // shape of the segment that ends at this point
  };

  Envelope(std::initializer_list<Point> points);
  explicit Envelope(std::vector<Point> points);

  // A sharp attack and a decay to silence: the shape of a hit.
  static Envelope Percussive(double attack, double decay, float curve = 0.2f);
  // Attack, decay to the sustain level, hold it, release.
  static Envelope Adsr(double attack, double decay, float sustain, double hold, double release);

  float At(double time) const;
  // One level for all time: a sweep over it can be set once instead of on every sample.
  bool Constant() const { return points_.size() <= 1; }
  double Length() const { return points_.empty() ? 0.0 : points_.back().time; }

 private:
  std::vector<Point> points_;
};

}  // namespace engine
