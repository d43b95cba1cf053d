/*
 * Keeps the list of graphics to draw and redoes as little of it as it can. Items first checks the
 * counts and recorded values; if they hold, it walks again just the objects that moved, and
 * otherwise the whole tree. Walked items are culled into shown_, a flag beside each, and the shown
 * ones are copied to items_. Indices tie these lists to the walked objects, so a partial walk must
 * keep the counts as they were.
 */
#include "platform/ui/CanvasDrawRecord.h"

#include "platform/core/HierarchyVersion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

const std::vector<CanvasItem>& CanvasDrawRecord::Items(glm::ivec2 screenPixels, GlyphAtlas& atlas) {
  // The order matters: WalkMovedAgain follows pointers from the last walk, which are valid only
  // once Unchanged has found the hierarchy the same.
  if (!Unchanged(screenPixels, atlas) || !WalkMovedAgain(atlas)) Walk(screenPixels, atlas);
  return items_;
}

bool CanvasDrawRecord::Unchanged(glm::ivec2 screenPixels, const GlyphAtlas& atlas) {
  // The counts first: while the hierarchy's shape holds, every pointer read last time is valid.
  if (!walkedOnce_ || hierarchy_ != HierarchyVersion::Current() ||
      rectChanges_ != RectTransform::Changes() || screen_ != screenPixels || atlas_ != &atlas) {
    return false;
  }
  // Catches a new sortingOrder, a plain field that none of the counts above covers.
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
  values_.Record();
  AddReadValues(values_);
  walkedOnce_ = true;
  hierarchy_ = HierarchyVersion::Current();
  rectChanges_ = RectTransform::Changes();
  screen_ = screenPixels;
  atlas_ = &atlas;
  shown_.assign(walked_.size(), 0);
  Cull(0, walked_.size());
  ListShown(atlas);
}

bool CanvasDrawRecord::WalkMovedAgain(GlyphAtlas& atlas) {
  bool moved = false;
  for (size_t i = 0; i < reads_.walked.size();) {
    if (reads_.walked[i].PlacedAsWalked()) {
      ++i;
      continue;
    }
    if (!WalkAgain(i)) return false;
    moved = true;
    // Skips to the first object outside this subtree; those inside now hold fresh placements.
    i = reads_.walked[i].walkedEnd;  // what lies below was walked with it
  }
  if (moved) ListShown(atlas);
  return true;
}

bool CanvasDrawRecord::WalkAgain(size_t object) {
  using WalkedObject = CanvasTraversal::WalkedObject;
  WalkedObject& walked = reads_.walked[object];
  again_.clear();
  againReads_.Clear();
  CanvasTraversal::WalkAgain(walked, CanvasTraversal::Purpose::Drawing, again_, againReads_);
  // Its own entry is its parent's to make: the walk again lists only what lies below it.
  const size_t below = walked.walkedEnd - object - 1;
  // The results are written over the old ones in place, so both counts must match. One item more
  // or fewer would shift the indices of everything after it, and only a whole walk can renew
  // those.
  if (again_.size() != walked.itemsEnd - walked.itemsBegin || againReads_.walked.size() != below) {
    return false;
  }
  ++objectsWalkedAgain_;
  const Transform& t = walked.object->GetTransform();
  // The object's own entry is not in againReads_, so its new placement is noted by hand; otherwise
  // it would count as moved again next frame.
  walked.localPosition = t.LocalPosition();
  walked.localRotation = t.LocalRotation();
  walked.localScale = t.LocalScale();
  std::copy(again_.begin(), again_.end(), walked_.begin() + walked.itemsBegin);
  for (size_t i = 0; i < below; ++i) {
    WalkedObject& to = reads_.walked[object + 1 + i];
    to = againReads_.walked[i];
    // The walk again counted from 0, so its indices are shifted to their place in the full lists.
    // With object 4 and itemsBegin 10, the first entry below it goes to 5; its itemsBegin 1
    // becomes 11 and its walkedEnd 1 becomes 6.
    to.itemsBegin += walked.itemsBegin;
    to.itemsEnd += walked.itemsBegin;
    to.walkedEnd += object + 1;
  }
  // Only this subtree's items can have moved on or off the screen; the flags of the others stand.
  Cull(walked.itemsBegin, walked.itemsEnd);
  return true;
}

void CanvasDrawRecord::Cull(size_t begin, size_t end) {
  const glm::ivec4 screen(0, 0, screen_.x, screen_.y);
  for (size_t i = begin; i < end; ++i) {
    // Cells scrolled out of their viewport (or off the screen) cost nothing to skip. A text
    // running past its rectangle is judged by the rectangle.
    const CanvasItem& item = walked_[i];
    const RectTransform* rect = item.context.rect;
    if (!rect) {
      shown_[i] = 0;
      continue;
    }
    const glm::ivec4 visible = CanvasTraversal::Intersect(screen, item.context.clip);
    const glm::ivec4 bounds = CanvasTraversal::ScreenBounds(item.context.toScreen, rect->Rect());
    const glm::ivec4 shown = CanvasTraversal::Intersect(visible, bounds);
    shown_[i] = shown.z > 0 && shown.w > 0;
  }
}

void CanvasDrawRecord::ListShown(GlyphAtlas& atlas) {
  items_.clear();
  for (size_t i = 0; i < walked_.size(); ++i) {
    if (!shown_[i]) continue;
    items_.push_back(walked_[i]);
    items_.back().context.atlas = &atlas;
  }
}

void CanvasDrawRecord::AddReadValues(InputBytes& out) const {
  // Recording and comparing both go through here, so the values come in the same order each time.
  for (const Canvas* canvas : reads_.canvases) out.Add(canvas->ScaleFactor());
  for (const CanvasGroup* group : reads_.groups) {
    out.Add(group->alpha);
    out.Add(group->interactable);
    out.Add(group->blocksRaycasts);
    out.Add(group->ignoreParentGroups);
  }
}

}  // namespace engine::ui
