#include "platform/ui/CanvasDrawRecord.h"

#include "platform/core/HierarchyVersion.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

const std::vector<CanvasItem>& CanvasDrawRecord::Items(glm::ivec2 screenPixels, GlyphAtlas& atlas) {
  if (&atlas != atlas_ || !Unchanged(screenPixels)) Walk(screenPixels, atlas);
  return items_;
}

bool CanvasDrawRecord::Unchanged(glm::ivec2 screenPixels) {
  // The counts first: while the hierarchy's shape holds, every pointer read last time is valid.
  if (!walkedOnce_ || hierarchy_ != HierarchyVersion::Current() ||
      rectChanges_ != RectTransform::Changes() || screen_ != screenPixels) {
    return false;
  }
  if (CanvasLayout::RootCanvases() != reads_.canvases) return false;
  values_.Compare();
  AddReadValues(values_);
  return values_.Matches();
}

void CanvasDrawRecord::Walk(glm::ivec2 screenPixels, GlyphAtlas& atlas) {
  ++walks_;
  walked_.clear();
  reads_.Clear();
  CanvasTraversal::Collect(CanvasTraversal::Purpose::Drawing, walked_, &reads_);
  items_.clear();
  const glm::ivec4 screen(0, 0, screenPixels.x, screenPixels.y);
  for (CanvasItem& item : walked_) {
    // Cells scrolled out of their viewport (or off the screen) cost nothing to skip. A text
    // running past its rectangle is judged by the rectangle.
    const RectTransform* rect = item.context.rect;
    if (!rect) continue;
    const glm::ivec4 visible = CanvasTraversal::Intersect(screen, item.context.clip);
    const glm::ivec4 bounds = CanvasTraversal::ScreenBounds(item.context.toScreen, rect->Rect());
    const glm::ivec4 shown = CanvasTraversal::Intersect(visible, bounds);
    if (shown.z <= 0 || shown.w <= 0) continue;
    item.context.atlas = &atlas;
    items_.push_back(item);
  }
  values_.Record();
  AddReadValues(values_);
  walkedOnce_ = true;
  hierarchy_ = HierarchyVersion::Current();
  rectChanges_ = RectTransform::Changes();
  screen_ = screenPixels;
  atlas_ = &atlas;
}

void CanvasDrawRecord::AddReadValues(InputBytes& out) const {
  for (const Canvas* canvas : reads_.canvases) out.Add(canvas->ScaleFactor());
  for (const CanvasGroup* group : reads_.groups) {
    out.Add(group->alpha);
    out.Add(group->interactable);
    out.Add(group->blocksRaycasts);
    out.Add(group->ignoreParentGroups);
  }
  for (const Transform* transform : reads_.transforms) {
    out.Add(transform->LocalPosition());
    out.Add(transform->LocalRotation());
    out.Add(transform->LocalScale());
  }
}

}  // namespace engine::ui
