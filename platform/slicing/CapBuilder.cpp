/*
 * Turns loose directed edges into triangles that fill the outline they draw. ChainLoops rebuilds
 * loops_ as lists of point ids, and Build sorts these by the sign of their area into rings and
 * holes, then has triangulator_ fill each ring. The scratch vectors are members reset on every
 * call, so one builder serves many cuts but not two threads at once.
 */
#include "platform/slicing/CapBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shoelace sum, positive for counter-clockwise: (0,0), (1,0), (0,1) gives 0.5, and the reverse
// order -0.5. Doubles keep precision where large products nearly cancel, as in a small loop far
// from the origin.
float SignedArea(const std::vector<glm::vec2>& points, const std::vector<int>& loop) {
  double area = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const glm::vec2 a = points[static_cast<size_t>(loop[i])];
    const glm::vec2 b = points[static_cast<size_t>(loop[(i + 1) % loop.size()])];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(area * 0.5);
}

// Even-odd test: each edge crossed by a ray from p towards +x flips the answer. The uneven
// comparison of heights counts a vertex level with p only once where the outline passes through
// it, and skips level edges, which would divide by zero.
bool Contains(const std::vector<glm::vec2>& points, const std::vector<int>& ring, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const glm::vec2 a = points[static_cast<size_t>(ring[i])];
    const glm::vec2 b = points[static_cast<size_t>(ring[j])];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// A point well inside the hole's edge, so that a hole touching its ring still tests as inside.
glm::vec2 ProbePoint(const std::vector<glm::vec2>& points, const std::vector<int>& hole) {
  const glm::vec2 a = points[static_cast<size_t>(hole[0])];
  const glm::vec2 b = points[static_cast<size_t>(hole[1])];
  const glm::vec2 mid = (a + b) * 0.5f;
  const glm::vec2 along = b - a;
  // A hole runs clockwise, so its inside is to the right of each edge; step to the left, into
  // the material between the hole and its ring.
  const glm::vec2 left(-along.y, along.x);
  // The step scales with the edge: one 2 units long moves the probe by 0.002.
  return mid + left * 1e-3f;
}

}  // namespace

void CapBuilder::ChainLoops(const std::vector<std::pair<int, int>>& edges, int pointCount) {
  loops_.clear();
  firstOut_.assign(static_cast<size_t>(pointCount), -1);
  nextOut_.assign(edges.size(), -1);
  used_.assign(edges.size(), false);
  // Threads a linked list of outgoing edges through each point. Going backwards while inserting at
  // the head leaves each list in ascending edge order, so the walk below gives the same loops for
  // the same input.
  for (size_t e = edges.size(); e-- > 0;) {
    const auto from = static_cast<size_t>(edges[e].first);
    nextOut_[e] = firstOut_[from];
    firstOut_[from] = static_cast<int>(e);
  }
  const auto takeEdgeFrom = [&](int point) {
    for (int e = firstOut_[static_cast<size_t>(point)]; e >= 0;
         e = nextOut_[static_cast<size_t>(e)]) {
      if (!used_[static_cast<size_t>(e)]) {
        used_[static_cast<size_t>(e)] = true;
        return e;
      }
    }
    return -1;
  };
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used_[start]) continue;
    used_[start] = true;
    std::vector<int> loop{edges[start].first};
    int at = edges[start].second;
    bool closed = false;
    while (true) {
      // Only the starting point closes a loop. Edges 0-1, 1-2, 2-0 collect 0, 1, 2 and stop on
      // returning to 0.
      if (at == loop.front()) {
        closed = true;
        break;
      }
      loop.push_back(at);
      const int e = takeEdgeFrom(at);
      if (e < 0) break;
      at = edges[static_cast<size_t>(e)].second;
    }
    // A closed loop of one or two points encloses nothing and is dropped.
    if (closed && loop.size() >= 3) loops_.push_back(std::move(loop));
  }
}

void CapBuilder::Build(const std::vector<glm::vec2>& points,
                       const std::vector<std::pair<int, int>>& edges, std::vector<int>& triangles,
                       std::vector<Region>& regions) {
  ChainLoops(edges, static_cast<int>(points.size()));
  struct Ring {
    int loop;
    float area;
    std::vector<std::vector<int>> holes;
  };
  std::vector<Ring> rings;
  std::vector<int> holeLoops;
  // Loops of exactly zero area are neither ring nor hole and are left out.
  for (size_t i = 0; i < loops_.size(); ++i) {
    const float area = SignedArea(points, loops_[i]);
    if (area > 0.0f) {
      rings.push_back({static_cast<int>(i), area, {}});
    } else if (area < 0.0f) {
      holeLoops.push_back(static_cast<int>(i));
    }
  }
  // Smallest first, so the first ring that contains a hole is the one directly around it.
  std::sort(rings.begin(), rings.end(),
            [](const Ring& a, const Ring& b) { return a.area < b.area; });
  // A hole whose probe lies in no ring is ignored.
  for (int hole : holeLoops) {
    const std::vector<int>& loop = loops_[static_cast<size_t>(hole)];
    const glm::vec2 probe = ProbePoint(points, loop);
    for (Ring& ring : rings) {
      if (Contains(points, loops_[static_cast<size_t>(ring.loop)], probe)) {
        ring.holes.push_back(loop);
        break;
      }
    }
  }
  for (const Ring& ring : rings) {
    Region region;
    // The caller's list may already hold triangles: with 12 ids in it, this region starts at
    // triangle 4.
    region.firstTriangle = static_cast<int>(triangles.size() / 3);
    region.holes = static_cast<int>(ring.holes.size());
    triangulator_.Triangulate(points, loops_[static_cast<size_t>(ring.loop)], ring.holes,
                              triangles);
    region.triangleCount = static_cast<int>(triangles.size() / 3) - region.firstTriangle;
    if (region.triangleCount > 0) regions.push_back(region);
  }
}

}  // namespace engine
