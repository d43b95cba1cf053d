/*
 * Decides each frame whether a graphic's kept triangles can be used again. The placement from the
 * traversal and the subclass's own fields are compared with those recorded at the last rebuild;
 * any difference leads to a new recording and a call to Populate.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Where the traversal put a graphic this frame, all of it 4-byte values (no padding).
struct DrawPlace {
  glm::mat4 toScreen;
  float alpha;
  glm::ivec4 clip;
  float scaleFactor;
  glm::vec2 pivot;
  glm::vec2 size;
  std::uint32_t atlasLow;  // the atlas's generation: its glyphs are packed anew when it grows
  std::uint32_t atlasHigh;
};
// Padding bytes would have no defined value and could make equal places compare as different.
static_assert(sizeof(DrawPlace) == 28 * 4);

DrawPlace PlaceOf(const GraphicContext& context) {
  const std::uint64_t atlas = context.atlas ? context.atlas->Generation() : 0;
  const RectTransform* rect = context.rect;
  return {context.toScreen,
          context.alpha,
          context.clip,
          context.scaleFactor,
          rect ? rect->Pivot() : glm::vec2(0.0f),
          rect ? rect->Size() : glm::vec2(0.0f),
          static_cast<std::uint32_t>(atlas),
          static_cast<std::uint32_t>(atlas >> 32)};
}

}  // namespace

void Graphic::Awake() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

RectTransform* Graphic::Rect() const {
  return Owner().GetComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 local) const {
  const RectTransform* rect = Rect();
  return rect && rect->Rect().Contains(local);
}

const ScreenDrawList& Graphic::Draw(const GraphicContext& context) {
  const DrawPlace place = PlaceOf(context);
  if (drawnKept_) {
    drawnFrom_.Compare();
    drawnFrom_.Add(place);
    // AddDrawInputs has to run first, as Matches can only judge once every input was added, in the
    // order they were recorded.
    if (AddDrawInputs(drawnFrom_) && drawnFrom_.Matches()) return drawn_;
  }
  drawnFrom_.Record();
  drawnFrom_.Add(place);
  // False for a graphic that cannot tell, which skips the comparison next frame.
  drawnKept_ = AddDrawInputs(drawnFrom_);
  drawn_.Clear();
  Populate(context, drawn_);
  return drawn_;
}

const ScreenDrawList& Graphic::DrawAfresh(const GraphicContext& context) {
  // Forces the rebuild; Draw records again, so a later Draw can reuse the result.
  drawnKept_ = false;
  return Draw(context);
}

bool Graphic::AddDrawInputs(InputBytes& out) const {
  out.Add(color);
  return true;
}

}  // namespace engine::ui
