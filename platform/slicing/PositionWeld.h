#pragma once
// Gives positions that fall in the same small cell one id, so that vertices duplicated for
// shading (UV or normal seams) count as one for topology.

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class PositionWeld {
 public:
  explicit PositionWeld(float cell) : inverseCell_(cell > 0.0f ? 1.0f / cell : 1e6f) {}

  // The id of position's cell; new cells get the next id, from 0.
  int Id(glm::vec3 position) {
    const Key key{Quantise(position.x), Quantise(position.y), Quantise(position.z)};
    const auto [it, added] = ids_.try_emplace(key, static_cast<int>(ids_.size()));
    return it->second;
  }
  int Count() const { return static_cast<int>(ids_.size()); }
  void Reserve(size_t count) { ids_.reserve(count); }

 private:
  struct Key {
    std::int64_t x, y, z;
    bool operator==(const Key& other) const { return x == other.x && y == other.y && z == other.z; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
      h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
      return static_cast<size_t>(h);
    }
  };
  std::int64_t Quantise(float value) const {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(value) * inverseCell_));
  }

  double inverseCell_;
  std::unordered_map<Key, int, KeyHash> ids_;
};

}  // namespace engine
