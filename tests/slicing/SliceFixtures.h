#pragma once
// Closed meshes for the slicer's tests, and the checks every piece of a cut must pass.

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mesh.h"

namespace engine::testing {

// A ring around z: tube radius r at distance R, with the seam vertices duplicated (as exported
// meshes have them for UVs).
inline Mesh Torus(float R, float r, int around, int tube) {
  Mesh mesh;
  for (int i = 0; i <= around; ++i) {
    for (int j = 0; j <= tube; ++j) {
      const float u = 6.2831853f * static_cast<float>(i % around) / static_cast<float>(around);
      const float v = 6.2831853f * static_cast<float>(j % tube) / static_cast<float>(tube);
      const glm::vec3 centre(R * std::cos(u), R * std::sin(u), 0.0f);
      const glm::vec3 normal(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
      mesh.positions.push_back(centre + r * normal);
      mesh.normals.push_back(normal);
      mesh.uvs.emplace_back(static_cast<float>(i) / static_cast<float>(around),
                            static_cast<float>(j) / static_cast<float>(tube));
    }
  }
  const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (tube + 1) + j); };
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < tube; ++j) {
      const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
  }
  return mesh;
}

// A bar of square section (side 2 * half) swept along a path in the xy plane, closed by square
// ends.
inline Mesh SweptSquare(const std::vector<glm::vec2>& path, float half) {
  std::vector<std::array<glm::vec3, 4>> rings;
  for (size_t k = 0; k < path.size(); ++k) {
    // Mitred joints: offset along the bisector of the adjacent segments.
    const glm::vec2 in = k > 0 ? glm::normalize(path[k] - path[k - 1]) : glm::vec2(0.0f);
    const glm::vec2 out = k + 1 < path.size() ? glm::normalize(path[k + 1] - path[k]) : in;
    const glm::vec2 dir = k > 0 ? glm::normalize(in + out) : out;
    const glm::vec2 side(-dir.y, dir.x);
    const float stretch =
        k > 0 && k + 1 < path.size() ? 1.0f / glm::dot(side, glm::vec2(-in.y, in.x)) : 1.0f;
    const glm::vec2 s = side * half * stretch;
    const glm::vec3 c(path[k], 0.0f);
    rings.push_back({c + glm::vec3(s, -half), c + glm::vec3(s, half), c + glm::vec3(-s, half),
                     c + glm::vec3(-s, -half)});
  }
  Mesh mesh;
  const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (glm::vec3 p : {a, b, c, d}) {
      mesh.positions.push_back(p);
      mesh.normals.push_back(n);
      mesh.uvs.emplace_back(p.x, p.y);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (int e = 0; e < 4; ++e) {
      const int f = (e + 1) % 4;
      quad(rings[k][f], rings[k + 1][f], rings[k + 1][e], rings[k][e]);
    }
  }
  const auto& first = rings.front();
  const auto& last = rings.back();
  quad(first[3], first[2], first[1], first[0]);
  quad(last[0], last[1], last[2], last[3]);
  return mesh;
}

// Two arms up from a base, so a plane across the arms meets it twice.
inline Mesh SweptU(float half = 0.25f) {
  return SweptSquare({{-1.0f, 2.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 2.0f}}, half);
}

// Each directed edge of a closed, consistently wound surface appears once, and once reversed.
// Vertices are joined by position (to within 1e-6), as seams duplicate them.
inline std::string ClosedSurfaceFault(const Mesh& mesh) {
  std::map<std::tuple<long, long, long>, int> ids;
  const auto id = [&](glm::vec3 p) {
    const auto key =
        std::make_tuple(std::lround(p.x * 1e6f), std::lround(p.y * 1e6f), std::lround(p.z * 1e6f));
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> directed;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int a = id(mesh.positions[mesh.indices[i]]);
    const int b = id(mesh.positions[mesh.indices[i + 1]]);
    const int c = id(mesh.positions[mesh.indices[i + 2]]);
    if (a == b || b == c || a == c) return "a triangle with fewer than three distinct corners";
    ++directed[{a, b}];
    ++directed[{b, c}];
    ++directed[{c, a}];
  }
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    if (count != 1 || reverse == directed.end() || reverse->second != 1) {
      return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) +
             " is used " + std::to_string(count) + " times and reversed " +
             std::to_string(reverse == directed.end() ? 0 : reverse->second) + " times";
    }
  }
  return "";
}

}  // namespace engine::testing
