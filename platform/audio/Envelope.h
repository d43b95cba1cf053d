#pragma once
// A level over time made of breakpoints: amplitude envelopes, and also sweeps of a frequency or a
// filter cutoff. Between two points the level follows a curve: 1 is a straight line, above 1
// starts slow and ends fast, below 1 starts fast (a natural decay is around 0.3). Before the first
// point the level is the first point's, after the last the last point's.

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
  static Envelope Percussive(double attack, double decay, float curve = 0.3f);
  // Attack, decay to the sustain level, hold it, release.
  static Envelope Adsr(double attack, double decay, float sustain, double hold, double release);

  float At(double time) const;
  double Length() const { return points_.empty() ? 0.0 : points_.back().time; }

 private:
  std::vector<Point> points_;
};

}  // namespace engine
