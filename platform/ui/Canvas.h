#pragma once
// The root of an interface tree drawn over the whole screen. Root canvases draw in increasing
// sortingOrder (hierarchy order among equals), each over the ones before; a canvas inside another
// canvas is just part of it. A CanvasScaler on the same object sets how many screen pixels one
// canvas unit covers; without one a unit is a pixel.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/CanvasLayoutRecord.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every canvas that is enabled on an active object, in no particular order.
  static const std::vector<Canvas*>& Enabled();

  bool IsRootCanvas() const;

  // As of the last layout pass.
  float ScaleFactor() const { return scaleFactor_; }
  glm::vec2 Size() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const { return screenPixels / scaleFactor_; }

  // Lays out every root canvas now for the current screen size.
  static void ForceUpdateCanvases();

  // Set by the layout pass.
  void SetScaleFactor(float scale) { scaleFactor_ = scale; }

  // This canvas's layout as of the last pass, when it is a root canvas.
  CanvasLayoutRecord& Layout() { return layout_; }

 private:
  float scaleFactor_ = 1.0f;
  CanvasLayoutRecord layout_;
};

}  // namespace engine::ui
