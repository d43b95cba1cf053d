#pragma once
// Keeps the shop's character preview the same size and at the same place on screen whatever the
// game camera's zoom: put it on the preview's root, a child of the camera. At the reference size
// the preview sits at its template placement; the camera zoomed out by a factor moves it out and
// scales it up by that factor, so it stays in the shop's clear band.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace flingblade {

class PreviewInView : public engine::Component {
 public:
  float referenceSize = 7.0f;  // the camera's orthographic size the placement was made for

  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec3 placement_{0.0f};
  glm::vec3 scale_{1.0f};
};

}  // namespace flingblade
