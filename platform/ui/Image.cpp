/*
 * Turns an image element into textured geometry for the screen draw list. Populate works out the
 * drawn area and the texture coordinates, then takes one of three paths: a nine-part mesh from
 * AddSliced, a triangle list from FillGeometry, or a single quad. Positions are worked out in the
 * element's local space and go through ToScreen just before they are handed over. AddDrawInputs
 * records the values this depends on, so a new field that affects drawing has to be added there
 * too.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Canvas units per sprite pixel: a sprite of 100 pixels per unit shows at one unit a pixel.
constexpr float kReferencePixelsPerUnit = 100.0f;

// A sprite of 200 pixels per unit shows at 0.5 canvas units a pixel; a zero or negative density
// falls back to 1 instead of dividing by it.
float UnitsPerPixel(const Sprite& sprite) {
  return sprite.pixelsPerUnit > 0.0f ? kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
}

// The sprite's rect holds its corner in x, y and its size in z, w, both in texture pixels, so
// dividing by the texture size gives fractions: x 64 in a 256-wide texture becomes 0.25.
UIRect SpriteUv(const Sprite* sprite) {
  if (!sprite || !sprite->texture) return GlyphAtlas::Shared().WhiteUv();
  if (sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0) return {{0, 0}, {1, 1}};
  const glm::vec2 size(sprite->texture->Width(), sprite->texture->Height());
  return {glm::vec2(sprite->rect.x, sprite->rect.y) / size,
          glm::vec2(sprite->rect.z, sprite->rect.w) / size};
}

// Flat colours draw from the shared sheet's white block, so they batch with shapes and texts.
const std::shared_ptr<Texture>& TextureOf(const Sprite* sprite) {
  return sprite && sprite->texture ? sprite->texture : GlyphAtlas::Shared().WhitePage();
}

// The shared sheets are white, so drawing them by coverage looks the same and batches with text.
bool ByCoverage(const std::shared_ptr<Texture>& texture) {
  return GlyphAtlas::Shared().Owns(texture.get());
}

glm::vec2 ToScreen(const GraphicContext& context, glm::vec2 local) {
  return glm::vec2(context.toScreen * glm::vec4(local, 0.0f, 1.0f));
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = Rect();
  if (!rect) return;
  if (!sprite) {
    Log::Warning("Image '{}': SetNativeSize needs a sprite", Owner().Name());
    return;
  }
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(sprite->Size() * UnitsPerPixel(*sprite));
}

UIRect Image::DrawRect() const {
  const RectTransform* rect = Rect();
  return rect ? DrawRectIn(*rect) : UIRect{};
}

UIRect Image::DrawRectIn(const RectTransform& rect) const {
  UIRect area = rect.Rect();
  if (!preserveAspect || !sprite || sprite->rect.z <= 0.0f || sprite->rect.w <= 0.0f) return area;
  const float spriteRatio = sprite->rect.z / sprite->rect.w;
  // A rectangle without height has no ratio; using the sprite's own avoids dividing by zero, and
  // the width then shrinks to zero.
  const float rectRatio = area.size.y > 0.0f ? area.size.x / area.size.y : spriteRatio;
  // Shrink one side; the pivot stays where it is, as the rectangle's own pivot would keep it.
  const glm::vec2 pivot = rect.Pivot();
  // The sprite is wider in shape than the area, so the height gives way. A 2:1 sprite in a 100 x
  // 100 area gets height 50, and with pivot.y 0.5 its lower edge moves up by 25.
  if (spriteRatio > rectRatio) {
    const float height = area.size.x / spriteRatio;
    area.min.y += (area.size.y - height) * pivot.y;
    area.size.y = height;
  } else {
    const float width = area.size.y * spriteRatio;
    area.min.x += (area.size.x - width) * pivot.x;
    area.size.x = width;
  }
  return area;
}

void Image::Populate(const GraphicContext& context, ScreenDrawList& list) {
  const glm::vec4 colour(color.r, color.g, color.b, color.a * context.alpha);
  if (colour.a <= 0.0f) return;
  const Sprite* s = sprite.get();
  if (!context.rect) return;
  const UIRect area = DrawRectIn(*context.rect);
  const UIRect uv = SpriteUv(s);
  const std::shared_ptr<Texture>& texture = TextureOf(s);
  // A sliced image whose sprite is missing or has no border falls through to the plain quad.
  // AddSliced dereferences the sprite unchecked and relies on this test.
  if (type == ImageType::Sliced && s && s->border != glm::vec4(0.0f)) {
    AddSliced(context, list, area, colour);
    return;
  }
  if (type == ImageType::Filled) {
    const std::vector<FillVertex> fill =
        FillGeometry::Build(fillMethod, fillOrigin, fillAmount, fillClockwise, area, uv);
    if (fill.empty()) return;
    std::vector<ScreenVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(fill.size());
    indices.reserve(fill.size());
    for (const FillVertex& v : fill) {
      indices.push_back(static_cast<std::uint32_t>(vertices.size()));
      vertices.push_back({ToScreen(context, v.position), v.uv, colour});
    }
    list.AddTriangles(texture, vertices, indices, context.clip, ByCoverage(texture));
    return;
  }
  const glm::vec2 corners[4] = {
      ToScreen(context, area.At({0, 0})), ToScreen(context, area.At({1, 0})),
      ToScreen(context, area.At({1, 1})), ToScreen(context, area.At({0, 1}))};
  const glm::vec2 uvs[4] = {uv.At({0, 0}), uv.At({1, 0}), uv.At({1, 1}), uv.At({0, 1})};
  list.AddQuad(texture, corners, uvs, colour, context.clip, ByCoverage(texture));
}

void Image::AddSliced(const GraphicContext& context, ScreenDrawList& list, const UIRect& rect,
                      glm::vec4 colour) const {
  const Sprite& s = *sprite;
  const UIRect uv = SpriteUv(&s);
  // Border in canvas units (left, bottom, right, top), shrunk together when the rectangle is
  // smaller than the two borders of an axis.
  glm::vec4 border = s.border * UnitsPerPixel(s);
  // Axis 0 pairs left with right, axis 1 bottom with top. Borders of 30 and 10 in a width of 20
  // are halved to 15 and 5, so the inner edges meet rather than cross.
  for (int axis = 0; axis < 2; ++axis) {
    const float both = border[axis] + border[axis + 2];
    if (both > rect.size[axis] && both > 0.0f) {
      const float shrink = rect.size[axis] / both;
      border[axis] *= shrink;
      border[axis + 2] *= shrink;
    }
  }
  const glm::vec2 spriteSize = glm::max(s.Size(), glm::vec2(1.0f));
  const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.Max().x - border.z, rect.Max().x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.Max().y - border.w, rect.Max().y};
  // Texture cuts use the sprite's unshrunk border in pixels, so a shrunken corner still shows its
  // whole artwork, only smaller.
  const float us[4] = {uv.min.x, uv.min.x + uv.size.x * s.border.x / spriteSize.x,
                       uv.Max().x - uv.size.x * s.border.z / spriteSize.x, uv.Max().x};
  const float vs[4] = {uv.min.y, uv.min.y + uv.size.y * s.border.y / spriteSize.y,
                       uv.Max().y - uv.size.y * s.border.w / spriteSize.y, uv.Max().y};
  std::vector<ScreenVertex> vertices;
  std::vector<std::uint32_t> indices;
  vertices.reserve(16);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      vertices.push_back({ToScreen(context, {xs[i], ys[j]}), {us[i], vs[j]}, colour});
    }
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // The corners are a, its right neighbour, the diagonal and the one above a, in rows of 4
      // vertices: cell (1, 1) uses 5, 6, 10 and 9.
      const std::uint32_t a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  list.AddTriangles(s.texture, vertices, indices, context.clip, ByCoverage(s.texture));
}

bool Image::AddDrawInputs(InputBytes& out) const {
  Graphic::AddDrawInputs(out);
  out.Add(sprite.get());
  if (const Sprite* s = sprite.get()) {
    // The sprite's address stays the same when its fields are edited in place, so what drawing
    // reads from it is recorded as well.
    out.Add(s->texture.get());
    out.Add(s->rect);
    out.Add(s->border);
    out.Add(s->pixelsPerUnit);
    if (s->texture) {
      out.Add(s->texture->Width());
      out.Add(s->texture->Height());
    }
  }
  out.Add(type);
  out.Add(preserveAspect);
  out.Add(fillMethod);
  out.Add(fillOrigin);
  out.Add(fillAmount);
  out.Add(fillClockwise);
  return true;
}

}  // namespace engine::ui
