#pragma once
// A panel's shared visibility: its alpha multiplies into every graphic below it, blocksRaycasts
// off lets touches pass through all of them, interactable off keeps them from receiving events
// (they still block). ignoreParentGroups starts a fresh chain at this group.
// A screen is "shown" with alpha 1 and blocksRaycasts on, "hidden" with alpha 0 and off. A group
// at alpha 0 takes no touch even with blocksRaycasts on: what cannot be seen cannot be pressed.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"

namespace engine::ui {

class CanvasGroup : public Component, public Tintable {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Alpha tweens drive the group's alpha; its colour has no other meaning.
  glm::vec4 TintColour() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
  void SetTintColour(glm::vec4 colour) override { alpha = colour.a; }
  bool TintsSubtree() const override { return true; }
};

}  // namespace engine::ui
