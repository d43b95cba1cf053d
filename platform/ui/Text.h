#pragma once
// A label: the text (UTF-8, with the <size=N> markup when richText is on) in a TrueType font,
// laid out inside the element's rectangle and drawn from the glyph atlas at the screen's pixel
// size, so it stays sharp on any screen.

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

class Font;

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // none: the default font
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // off: lines run past the rectangle's sides
  bool richText = true;
  float lineSpacing = 1.0f;

  // Labels let touches through unless asked: a caption over the play area or on a button must
  // never take the touch meant for what lies beneath.
  Text() { raycastTarget = false; }

  void Populate(const GraphicContext& context, ScreenDrawList& list) override;
  bool AddDrawInputs(InputBytes& out) const override;

  // The size the text needs, wrapped at width when wrapping (unbounded otherwise).
  glm::vec2 PreferredSize(float width) const;
  // The layout in the element's local space, as of the current fields and rectangle; empty
  // when no font can be found.
  const TextLayoutResult& Layout() const;
  const TextLayoutResult& LayoutIn(const RectTransform* rect) const;

  const Font* ResolvedFont() const;
  // The resolved font's id, 0 for none: unlike its address, never that of another font.
  int ResolvedFontId() const;

 private:
  struct Key {
    std::string text;
    float fontSize = 0;
    UIRect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    float lineSpacing = 0;
    const Font* font = nullptr;
    bool operator==(const Key& o) const {
      return text == o.text && fontSize == o.fontSize && rect.min == o.rect.min &&
             rect.size == o.rect.size && alignment == o.alignment && wrap == o.wrap &&
             richText == o.richText && lineSpacing == o.lineSpacing && font == o.font;
    }
  };
  mutable Key key_;
  mutable TextLayoutResult layout_;
  mutable bool laidOut_ = false;
};

}  // namespace engine::ui
