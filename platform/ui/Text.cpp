/*
 * Lays out a label and emits one textured quad for each glyph the atlas can supply. Drawing and
 * layout queries share a single cached layout, rebuilt when a value in its key changes, while the
 * preferred size is computed separately and leaves that cache alone. A field that affects the
 * layout must therefore be in the key, and one that affects the picture must also be among the
 * draw inputs.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenDrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

const Font* Text::ResolvedFont() const {
  if (font) return font.get();
  static std::shared_ptr<Font> fallback;
  // One fallback is shared by all labels, and the lookup is repeated on later calls for as long as
  // it yields nothing.
  if (!fallback) fallback = Font::Default();
  return fallback.get();
}

const TextLayoutResult& Text::Layout() const {
  return LayoutIn(Rect());
}

// The result refers to the single cache entry, so a later call with other inputs overwrites what
// the caller holds. Alternating between two rectangles rebuilds the layout each time.
const TextLayoutResult& Text::LayoutIn(const RectTransform* rect) const {
  const Font* f = ResolvedFont();
  Key key{text,        fontSize, rect ? rect->Rect() : UIRect{}, alignment, wrap, richText,
          lineSpacing, f};
  if (laidOut_ && key == key_) return layout_;
  // The local key is moved from here, so the build below reads the rectangle from key_.
  key_ = std::move(key);
  laidOut_ = true;
  layout_ = f ? TextLayout::Build(*f, RichText::Parse(text, fontSize, richText), key_.rect, wrap,
                                  alignment, lineSpacing)
              : TextLayoutResult{};
  return layout_;
}

int Text::ResolvedFontId() const {
  const Font* f = ResolvedFont();
  return f ? f->Id() : 0;
}

glm::vec2 Text::PreferredSize(float width) const {
  const Font* f = ResolvedFont();
  if (!f) return glm::vec2(0.0f);
  // Only the extent is used, so the area needs no height and the glyph positions do not matter.
  const UIRect area{{0.0f, 0.0f}, {wrap ? width : INFINITY, 0.0f}};
  return TextLayout::Build(*f, RichText::Parse(text, fontSize, richText), area, wrap,
                           TextAnchor::UpperLeft, lineSpacing)
      .extent;
}

void Text::Populate(const GraphicContext& context, ScreenDrawList& list) {
  const glm::vec4 colour(color.r, color.g, color.b, color.a * context.alpha);
  const Font* f = ResolvedFont();
  if (colour.a <= 0.0f || !f || !context.atlas || text.empty()) return;
  for (const PlacedGlyph& placed : LayoutIn(context.rect).glyphs) {
    // The atlas is asked for whole pixel sizes: a size of 36 at scale 1.5 asks for 54, and each
    // atlas pixel then covers 36 / 54 of a unit.
    const int pixels = static_cast<int>(std::lround(placed.size * context.scaleFactor));
    const GlyphAtlas::Glyph* glyph = context.atlas->Find(*f, placed.codepoint, pixels);
    if (!glyph || !glyph->page) continue;
    // Atlas pixels back to the element's units: the glyph was drawn at an em of `pixels` (or
    // the atlas's largest size), and the text's em is placed.size.
    const float unitsPerPixel =
        placed.size / static_cast<float>(std::clamp(pixels, 1, GlyphAtlas::kMaximumPixelSize));
    const glm::vec2 low = placed.pen + glyph->offset * unitsPerPixel;
    const glm::vec2 high = low + glyph->size * unitsPerPixel;
    const glm::vec2 local[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    glm::vec2 corners[4];
    // Each corner is transformed separately, so a rotated or scaled label keeps its shape.
    for (int i = 0; i < 4; ++i)
      corners[i] = glm::vec2(context.toScreen * glm::vec4(local[i], 0, 1));
    // Same corner order as the local array; the two must stay in step or the glyph is drawn
    // flipped or twisted.
    const glm::vec2 uvs[4] = {glyph->uvMin,
                              {glyph->uvMax.x, glyph->uvMin.y},
                              glyph->uvMax,
                              {glyph->uvMin.x, glyph->uvMax.y}};
    list.AddQuad(glyph->page, corners, uvs, colour, context.clip, true);
  }
}

bool Text::AddDrawInputs(InputBytes& out) const {
  Graphic::AddDrawInputs(out);
  out.Add(text);
  out.Add(ResolvedFontId());
  out.Add(fontSize);
  out.Add(alignment);
  out.Add(wrap);
  out.Add(richText);
  out.Add(lineSpacing);
  return true;
}

}  // namespace engine::ui
