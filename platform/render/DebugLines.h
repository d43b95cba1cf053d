#pragma once
// World-space lines drawn on top of everything through the main camera: collider outlines and
// other development aids. A line lives for one rendered frame unless given a duration in real
// seconds, so a source that adds its lines every frame (while a debug key is on) just works.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class DebugLines {
 public:
  struct Line {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 colour{0.0f, 1.0f, 0.0f, 1.0f};
    double expiresAt = 0.0;  // real time; 0: after the next rendered frame
  };

  void Add(glm::vec3 from, glm::vec3 to, glm::vec4 colour = {0.0f, 1.0f, 0.0f, 1.0f},
           float durationSeconds = 0.0f);
  // A closed outline through the points (a polygon's edges).
  void AddLoop(const std::vector<glm::vec3>& points, glm::vec4 colour = {0.0f, 1.0f, 0.0f, 1.0f});
  void Clear() { lines_.clear(); }

  // Lines shown off are still collected but not drawn.
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }

  const std::vector<Line>& Lines() const { return lines_; }
  // After a frame is drawn: lines without a duration go, timed ones once their time is up.
  void EndFrame(double realTime);

 private:
  std::vector<Line> lines_;
  bool visible_ = true;
};

}  // namespace engine
