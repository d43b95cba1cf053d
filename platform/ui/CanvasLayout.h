#pragma once
// The layout pass: sizes every root canvas to the screen, then places each rect transform from
// the top down; content size fitters and layout groups run as their element is reached, so a
// group's children are placed inside the group's final rectangle. Inactive branches are skipped
// and placed again when they become active. A canvas none of whose layout fields changed since
// its last pass is not laid out again (CanvasLayoutRecord).

#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

class Canvas;

class CanvasLayout {
 public:
  static void Run(glm::ivec2 screenPixels);
  static void RunCanvas(Canvas& canvas, glm::ivec2 screenPixels);

  // Root canvases of the active and persistent scenes in drawing order (bottom first). Kept
  // until the hierarchy's shape, the set of canvases or a sorting order changes.
  static const std::vector<Canvas*>& RootCanvases();
};

}  // namespace engine::ui
