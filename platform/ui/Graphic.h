#pragma once
// Base of what the canvas draws (images, texts): a colour, whether touches stop on it, and the
// triangles it adds to the screen draw list each frame.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"

namespace engine {
class ScreenDrawList;
}

namespace engine::ui {

class GlyphAtlas;
class RectTransform;

// How one graphic is drawn this frame, as the canvas traversal found it.
struct GraphicContext {
  glm::mat4 toScreen{1.0f};       // the element's local space (around its pivot) to screen pixels
  float alpha = 1.0f;             // product of the canvas groups above
  glm::ivec4 clip{0, 0, -1, -1};  // screen pixels x, y, width, height; negative width: none
  float scaleFactor = 1.0f;       // screen pixels per canvas unit
  const RectTransform* rect = nullptr;  // the graphic's own, never null in a traversal's item
  GlyphAtlas* atlas = nullptr;
};

class Graphic : public Component, public Tintable {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  // Every graphic needs a rect transform; one is added when the template has none.
  void Awake() override;
  RectTransform* Rect() const;

  virtual void Populate(const GraphicContext& context, ScreenDrawList& list) = 0;
  // A point in the element's local space; the default is its whole rectangle.
  virtual bool HitTest(glm::vec2 local) const;

  glm::vec4 TintColour() const override { return color; }
  void SetTintColour(glm::vec4 colour) override { color = colour; }
};

}  // namespace engine::ui
