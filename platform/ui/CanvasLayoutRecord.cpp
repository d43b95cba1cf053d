/*
 * Lays out one canvas, and skips the work when a pass would read just what the last one left. The
 * tree is flattened into a list, parents before children, which stays valid for one hierarchy
 * version. Each pass is bracketed by two captures of its inputs; when they agree the layout has
 * settled, and later calls only compare current values with the second capture. Program-wide
 * change counts shorten that comparison.
 */
#include "platform/ui/CanvasLayoutRecord.h"

#include <cstring>

#include "platform/core/HierarchyVersion.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

// Bit for bit, so that 0 and -0 (or two NaNs) count as different: "unchanged" must mean the
// pass would see exactly what it saw.
template <class T>
bool SameBits(const T* a, const T* b, size_t count) {
  // An empty vector may give a null pointer, which memcmp must not be handed. T must have no
  // padding, whose bytes could differ between equal values.
  return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

// The bits of floats, to compare an element's placement without a call (the frame's check
// compares every element).
std::uint64_t Bits(glm::vec2 v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
std::uint64_t Bits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  // Widened to 64 bits so that it can be combined with the bits of a pair.
  return bits;
}

}  // namespace

bool CanvasLayoutRecord::Inputs::operator==(const Inputs& other) const {
  // The sizes come first, so that the byte comparison stays inside both lists.
  return placements.size() == other.placements.size() &&
         SameBits(placements.data(), other.placements.data(), placements.size()) &&
         rest == other.rest;
}

void CanvasLayoutRecord::LayOut(Canvas& canvas, glm::ivec2 screenPixels) {
  if (hierarchy_ != HierarchyVersion::Current()) {
    Flatten(canvas);
    hierarchy_ = HierarchyVersion::Current();
    // The kept capture belongs to the old list of elements, so it can't be compared with the new
    // one and a pass must run.
    settled_ = false;
  }
  if (elements_.empty()) return;  // the canvas has not awoken yet
  const float scale = scaler_ ? scaler_->ScaleFactorFor(screenPixels) : 1.0f;
  if (settled_ && Unchanged(canvas, scale, screenPixels)) {
    // The counts may have moved for elements elsewhere. Noting them lets the next call take the
    // short comparison.
    NoteChanges();
    return;
  }
  Capture(canvas, scale, screenPixels, before_);
  Pass(canvas, scale, screenPixels);
  Capture(canvas, scale, screenPixels, after_);
  NoteChanges();
  // A pass can change its own inputs. If it turns a recorded size of 100 into 120, the captures
  // differ and the next call runs another pass; that one starts and ends at 120, and the call
  // after it can skip.
  settled_ = before_ == after_;
}

void CanvasLayoutRecord::Flatten(Canvas& canvas) {
  elements_.clear();
  configured_.clear();
  scaler_ = nullptr;
  SceneObject& root = canvas.Owner();
  auto* rootRect = root.GetComponent<RectTransform>();
  if (!rootRect) return;
  if (const auto* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
    scaler_ = scaler;
  }
  elements_.push_back({rootRect, &root.GetTransform()});
  FlattenChildren(root, 0);
}

void CanvasLayoutRecord::FlattenChildren(SceneObject& object, int parent) {
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& o = child->Owner();
    // Leaves out the whole branch. Activating it changes the hierarchy version, which brings a new
    // flattening.
    if (!o.ActiveSelf()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) {
      // A plain object in between passes its parent's rectangle on.
      FlattenChildren(o, parent);
      continue;
    }
    Element element{rect, &o.GetTransform(), parent};
    const UIParts& parts = rect->Parts();
    if (parts.fitter && parts.fitter->Enabled()) {
      element.fitter = parts.fitter;
      // As the fitter finds its content: a layout group, or else a text.
      if (const auto* group = o.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        element.fittedGroup = group;
      } else if (const auto* text = o.GetComponent<Text>(); text && text->Enabled()) {
        element.fittedText = text;
      }
    }
    if (parts.layoutGroup && parts.layoutGroup->Enabled()) element.group = parts.layoutGroup;
    // The size before the element is added is the index it is about to get.
    if (element.fitter || element.group) configured_.push_back(static_cast<int>(elements_.size()));
    elements_.push_back(element);
    // The parent is passed as an index because the recursion adds to elements_ and may move its
    // contents, which would break a pointer or reference.
    FlattenChildren(o, static_cast<int>(elements_.size()) - 1);
  }
}

CanvasLayoutRecord::Placement CanvasLayoutRecord::PlacementOf(const Element& element) {
  const RectTransform& rect = *element.rect;
  return {rect.AnchorMin(),
          rect.AnchorMax(),
          rect.Pivot(),
          rect.SizeDelta(),
          rect.AnchoredPosition(),
          rect.Size(),
          element.transform->LocalPosition()};
}

void CanvasLayoutRecord::AddRest(const Canvas& canvas, float scale, glm::ivec2 screenPixels,
                                 InputBytes& out) const {
  // What is added depends on configured_ and the element's pointers, fixed until the next
  // flattening, so a recording and a later comparison go through the same sequence.
  out.Add(screenPixels);
  out.Add(scale);
  out.Add(canvas.ScaleFactor());
  for (int index : configured_) {
    const Element& element = elements_[index];
    if (element.fitter) {
      out.Add(element.fitter->horizontalFit);
      out.Add(element.fitter->verticalFit);
    }
    // Only a text that a fitter measures is recorded; editing other text leaves the layout
    // standing.
    if (const Text* text = element.fittedText) {
      out.Add(text->text);
      out.Add(text->fontSize);
      out.Add(text->wrap);
      out.Add(text->richText);
      out.Add(text->lineSpacing);
      out.Add(text->ResolvedFontId());
    }
    if (element.group) element.group->AddSettings(out);
    // The fitter's group is often the element's own, whose settings were added just above.
    if (element.fittedGroup && element.fittedGroup != element.group) {
      element.fittedGroup->AddSettings(out);
    }
  }
}

void CanvasLayoutRecord::Capture(const Canvas& canvas, float scale, glm::ivec2 screenPixels,
                                 Inputs& out) const {
  out.placements.clear();
  for (const Element& element : elements_) out.placements.push_back(PlacementOf(element));
  out.rest.Record();
  AddRest(canvas, scale, screenPixels, out.rest);
}

void CanvasLayoutRecord::NoteChanges() {
  // Call this only when after_ matches the elements: Unchanged takes equal counts as proof that
  // their fields still do.
  checkedChanges_ = RectTransform::Changes();
  checkedMoves_ = Transform::LocalPositionChanges();
}

bool CanvasLayoutRecord::Unchanged(const Canvas& canvas, float scale, glm::ivec2 screenPixels) {
  // Has one entry for each element, since settled_ is cleared whenever the list is rebuilt.
  const Placement* kept = after_.placements.data();
  if (RectTransform::Changes() == checkedChanges_) {
    // No element's fields took another value since they last matched the record: of the
    // placements, only the Transforms' own moves are left to look for, if any transform moved.
    const bool moved = Transform::LocalPositionChanges() != checkedMoves_;
    for (size_t i = 0; moved && i < elements_.size(); ++i) {
      const glm::vec3 local = elements_[i].transform->LocalPosition();
      const glm::vec3& was = kept[i].localPosition;
      // XOR leaves a bit set wherever two values differ, and OR gathers them, so one test covers
      // x, y and z.
      if (((Bits(glm::vec2(local)) ^ Bits(glm::vec2(was))) | (Bits(local.z) ^ Bits(was.z))) != 0) {
        return false;
      }
    }
  } else {
    // The count covers all rect transforms, so a change in another canvas leads here too, and each
    // field has to be compared.
    for (size_t i = 0; i < elements_.size(); ++i) {
      const RectTransform& rect = *elements_[i].rect;
      const glm::vec3 local = elements_[i].transform->LocalPosition();
      const Placement& was = kept[i];
      const std::uint64_t differ = (Bits(rect.AnchorMin()) ^ Bits(was.anchorMin)) |
                                   (Bits(rect.AnchorMax()) ^ Bits(was.anchorMax)) |
                                   (Bits(rect.Pivot()) ^ Bits(was.pivot)) |
                                   (Bits(rect.SizeDelta()) ^ Bits(was.sizeDelta)) |
                                   (Bits(rect.AnchoredPosition()) ^ Bits(was.anchoredPosition)) |
                                   (Bits(rect.Size()) ^ Bits(was.size)) |
                                   (Bits(glm::vec2(local)) ^ Bits(glm::vec2(was.localPosition))) |
                                   (Bits(local.z) ^ Bits(was.localPosition.z));
      if (differ != 0) return false;
    }
  }
  // Reached only when the placements match; the screen, scale, fitter, text and group settings are
  // still to be checked.
  after_.rest.Compare();
  AddRest(canvas, scale, screenPixels, after_.rest);
  return after_.rest.Matches();
}

void CanvasLayoutRecord::Pass(Canvas& canvas, float scale, glm::ivec2 screenPixels) {
  ++passes_;
  canvas.SetScaleFactor(scale);
  // Turns pixels into canvas units: a 1920 by 1080 screen at scale 2 gives a root of 960 by 540.
  elements_.front().rect->SetRootSize(glm::vec2(screenPixels) / scale);
  // In list order: each element is placed in its parent's final rectangle, after the parent's
  // layout group has set its cell, and before its own children.
  for (size_t i = 1; i < elements_.size(); ++i) {
    const Element& element = elements_[i];
    RectTransform& rect = *element.rect;
    const RectTransform& parent = *elements_[element.parent].rect;
    rect.LayOut(parent.Size(), parent.Pivot());
    if (element.fitter && element.fitter->Fit(rect, parent.Size())) {
      // Placed a second time when the fitter reports true, so that the group and the children
      // below work from the fitted rectangle.
      rect.LayOut(parent.Size(), parent.Pivot());
    }
    if (element.group) element.group->Arrange(rect);
  }
}

}  // namespace engine::ui
