#pragma once
// A number that grows whenever the shape of any scene changes: an object made, parented,
// reordered, activated, deactivated or destroyed; a component added, enabled, disabled or
// destroyed; an object moved to another scene or a scene dropped. Moving an object or changing a
// component's fields is no change of shape. A reader that keeps pointers into the hierarchy (the
// canvas layout keeps each canvas's tree as a flat list) trusts them only while the version it
// took them at is still the current one: nothing can have been freed in between.

#include <cstdint>

namespace engine {

class HierarchyVersion {
 public:
  static std::uint64_t Current() { return current_; }
  static void Grow() { ++current_; }

 private:
  static inline std::uint64_t current_ = 1;
};

}  // namespace engine
