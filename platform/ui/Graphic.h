#pragma once
// Base of what the canvas draws (images, texts): a colour, whether touches stop on it, and the
// triangles it hands the renderer each frame. The triangles are kept from frame to frame and
// made again only when something they are made from has changed: the fields are public and
// written from everywhere, so each frame compares them (and where the traversal placed the
// graphic), byte for byte, with what the kept triangles were made from. The list's version
// changes exactly when they are made again, so the frame's overlay copies only those.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/InputBytes.h"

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

  // This frame's triangles: the kept ones when nothing they are made from changed.
  const ScreenDrawList& Draw(const GraphicContext& context);
  // The same made afresh, whatever the kept ones were made from (a comparison for them).
  const ScreenDrawList& DrawAfresh(const GraphicContext& context);
  // Makes the triangles afresh.
  virtual void Populate(const GraphicContext& context, ScreenDrawList& list) = 0;
  // A point in the element's local space; the default is its whole rectangle.
  virtual bool HitTest(glm::vec2 local) const;

  glm::vec4 TintColour() const override { return color; }
  void SetTintColour(glm::vec4 colour) override { color = colour; }

 protected:
  // Adds every field Populate reads besides the context (colour first, in this base); false
  // when the graphic cannot tell whether its triangles would change (a particle effect that is
  // playing), which makes them afresh every frame. Every subclass adds its own fields after
  // calling this one.
  virtual bool AddDrawInputs(InputBytes& out) const = 0;

 private:
  InputBytes drawnFrom_;
  ScreenDrawList drawn_;
  bool drawnKept_ = false;
};

}  // namespace engine::ui
