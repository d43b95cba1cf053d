/*
 * Collects lines with their expiry worked out on adding, so that EndFrame can drop them by
 * comparing times.
 */
#include "platform/render/DebugLines.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

void DebugLines::Add(glm::vec3 from, glm::vec3 to, glm::vec4 colour, float durationSeconds) {
  const double expires = durationSeconds > 0.0f ? Time::RealTime() + durationSeconds : 0.0;
  lines_.push_back({from, to, colour, expires});
}

void DebugLines::AddLoop(const std::vector<glm::vec3>& points, glm::vec4 colour) {
  if (points.size() < 2) return;
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo closes the outline: with three points the last line runs from point 2 to point 0.
    Add(points[i], points[(i + 1) % points.size()], colour);
  }
}

void DebugLines::EndFrame(double realTime) {
  std::erase_if(lines_, [realTime](const Line& line) {
    return line.expiresAt == 0.0 || line.expiresAt <= realTime;
  });
}

}  // namespace engine
