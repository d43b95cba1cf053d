#include "platform/slicing/CapTriangulator.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inclusive: a point on an edge of the triangle counts as inside (it would be cut off).
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

void CapTriangulator::Triangulate(const std::vector<glm::vec2>& points,
                                  const std::vector<int>& outer,
                                  const std::vector<std::vector<int>>& holes,
                                  std::vector<int>& triangles) {
  if (outer.size() < 3) return;
  polygon_ = outer;
  // Rightmost holes first, so that a later hole's bridge never crosses an earlier one.
  std::vector<const std::vector<int>*> order;
  for (const auto& hole : holes) {
    if (hole.size() >= 3) order.push_back(&hole);
  }
  const auto rightmost = [&](const std::vector<int>* hole) {
    float x = -std::numeric_limits<float>::max();
    for (int i : *hole) x = std::max(x, points[static_cast<size_t>(i)].x);
    return x;
  };
  std::vector<std::pair<float, const std::vector<int>*>> sorted;
  for (const auto* hole : order) sorted.emplace_back(rightmost(hole), hole);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [x, hole] : sorted) BridgeHole(points, *hole);
  ClipEars(points, triangles);
}

void CapTriangulator::BridgeHole(const std::vector<glm::vec2>& points,
                                 const std::vector<int>& hole) {
  const auto at = [&](int index) { return points[static_cast<size_t>(index)]; };
  size_t start = 0;
  for (size_t i = 1; i < hole.size(); ++i) {
    if (at(hole[i]).x > at(hole[start]).x) start = i;
  }
  const glm::vec2 m = at(hole[start]);
  const size_t count = polygon_.size();

  // The nearest edge that a ray from m towards +x meets.
  float nearest = std::numeric_limits<float>::max();
  size_t hitEdge = count;
  for (size_t i = 0; i < count; ++i) {
    const glm::vec2 a = at(polygon_[i]);
    const glm::vec2 b = at(polygon_[(i + 1) % count]);
    if ((a.y > m.y) == (b.y > m.y)) continue;
    const float x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x >= m.x && x < nearest) {
      nearest = x;
      hitEdge = i;
    }
  }
  size_t target = 0;
  if (hitEdge == count) {
    // Only when the hole is not inside the ring after all: join it to the nearest vertex.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i) {
      const glm::vec2 d = at(polygon_[i]) - m;
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        target = i;
      }
    }
  } else {
    const size_t other = (hitEdge + 1) % count;
    target = at(polygon_[hitEdge]).x > at(polygon_[other]).x ? hitEdge : other;
    const glm::vec2 hit(nearest, m.y);
    const glm::vec2 p = at(polygon_[target]);
    // A reflex vertex inside the triangle m, hit, p would hide p from m: take the one of those
    // closest in angle to the ray instead.
    float bestCos = -2.0f;
    float bestDistance = std::numeric_limits<float>::max();
    const bool upward = Cross(m, hit, p) >= 0.0f;
    for (size_t i = 0; i < count; ++i) {
      if (i == target) continue;
      const glm::vec2 q = at(polygon_[i]);
      const glm::vec2 before = at(polygon_[(i + count - 1) % count]);
      const glm::vec2 after = at(polygon_[(i + 1) % count]);
      if (Cross(before, q, after) > 0.0f) continue;  // convex: cannot hide anything
      const bool inside = upward ? InTriangle(q, m, hit, p) : InTriangle(q, m, p, hit);
      if (!inside || q == m) continue;
      const glm::vec2 d = q - m;
      const float distance = glm::length(d);
      if (distance <= 0.0f) continue;
      const float cosine = d.x / distance;
      if (cosine > bestCos || (cosine == bestCos && distance < bestDistance)) {
        bestCos = cosine;
        bestDistance = distance;
        target = i;
      }
    }
  }

  std::vector<int> merged;
  merged.reserve(count + hole.size() + 2);
  merged.insert(merged.end(), polygon_.begin(), polygon_.begin() + static_cast<long>(target) + 1);
  for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(start + k) % hole.size()]);
  merged.push_back(polygon_[target]);
  merged.insert(merged.end(), polygon_.begin() + static_cast<long>(target) + 1, polygon_.end());
  polygon_ = std::move(merged);
}

void CapTriangulator::ClipEars(const std::vector<glm::vec2>& points, std::vector<int>& triangles) {
  const int count = static_cast<int>(polygon_.size());
  next_.resize(static_cast<size_t>(count));
  prev_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    next_[static_cast<size_t>(i)] = (i + 1) % count;
    prev_[static_cast<size_t>(i)] = (i + count - 1) % count;
  }
  const auto point = [&](int node) {
    return points[static_cast<size_t>(polygon_[static_cast<size_t>(node)])];
  };
  const auto emit = [&](int a, int b, int c) {
    const int ia = polygon_[static_cast<size_t>(a)];
    const int ib = polygon_[static_cast<size_t>(b)];
    const int ic = polygon_[static_cast<size_t>(c)];
    if (ia == ib || ib == ic || ia == ic) return;
    triangles.push_back(ia);
    triangles.push_back(ib);
    triangles.push_back(ic);
  };
  const auto isEar = [&](int node) {
    const int before = prev_[static_cast<size_t>(node)];
    const int after = next_[static_cast<size_t>(node)];
    const glm::vec2 a = point(before), b = point(node), c = point(after);
    if (Cross(a, b, c) <= 0.0f) return false;
    for (int other = next_[static_cast<size_t>(after)]; other != before;
         other = next_[static_cast<size_t>(other)]) {
      const glm::vec2 p = point(other);
      if (p == a || p == b || p == c) continue;  // a bridge's copy of an ear vertex
      const glm::vec2 otherBefore = point(prev_[static_cast<size_t>(other)]);
      const glm::vec2 otherAfter = point(next_[static_cast<size_t>(other)]);
      if (Cross(otherBefore, p, otherAfter) > 0.0f) continue;  // convex vertices cannot poke in
      if (InTriangle(p, a, b, c)) return false;
    }
    return true;
  };

  int remaining = count;
  int node = 0;
  int sinceLastEar = 0;
  // Cuts the corner at ear off the ring and goes on from the corner before it.
  const auto clip = [&](int ear) {
    const int before = prev_[static_cast<size_t>(ear)];
    const int after = next_[static_cast<size_t>(ear)];
    emit(before, ear, after);
    next_[static_cast<size_t>(before)] = after;
    prev_[static_cast<size_t>(after)] = before;
    --remaining;
    sinceLastEar = 0;
    node = before;
  };
  while (remaining > 3) {
    if (isEar(node)) {
      clip(node);
      continue;
    }
    node = next_[static_cast<size_t>(node)];
    if (++sinceLastEar < remaining) continue;
    // No clean ear left (a degenerate or self-touching ring): cut the most convex corner anyway,
    // so that every edge of the ring still gets its triangle and the cap stays closed.
    int best = node;
    float bestArea = -std::numeric_limits<float>::max();
    int walk = node;
    for (int k = 0; k < remaining; ++k, walk = next_[static_cast<size_t>(walk)]) {
      const float area = Cross(point(prev_[static_cast<size_t>(walk)]), point(walk),
                               point(next_[static_cast<size_t>(walk)]));
      if (area > bestArea) {
        bestArea = area;
        best = walk;
      }
    }
    clip(best);
  }
  if (remaining == 3)
    emit(prev_[static_cast<size_t>(node)], node, next_[static_cast<size_t>(node)]);
}

}  // namespace engine
