#pragma once
// A sprite (or a flat colour without one) filling the element's rectangle: simple (optionally
// keeping the sprite's aspect), nine-sliced by the sprite's border, or filled by an amount.

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;

  // Sizes the element to the sprite's pixels (anchors collapse onto anchorMin).
  void SetNativeSize();

  void Populate(const GraphicContext& context, ScreenDrawList& list) override;
  bool AddDrawInputs(InputBytes& out) const override;

  // Where the sprite is drawn inside the rectangle (smaller than it when keeping the aspect).
  UIRect DrawRect() const;
  UIRect DrawRectIn(const RectTransform& rect) const;

 private:
  void AddSliced(const GraphicContext& context, ScreenDrawList& list, const UIRect& rect,
                 glm::vec4 colour) const;
};

}  // namespace engine::ui
