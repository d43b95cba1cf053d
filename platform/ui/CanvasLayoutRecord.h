#pragma once
// One root canvas's layout, kept from frame to frame so the pass runs only when something it
// reads has changed. At each frame the fields every element's placement reads are compared,
// byte for byte, with what the last pass left, and the pass is skipped when they match and that
// pass itself changed none of them (a pass that did, a content size fitter growing to its text
// or a layout group moving its cells, may change more on the next one, so it runs again). A
// skipped pass is one that would have written every value as it already stands. A rect
// transform's own fields count their changes (RectTransform::Changes), so while no element's
// took another value only the Transforms' local positions (and those only when some transform's
// took another value, Transform::LocalPositionChanges) and the few fitters', texts' and layout
// groups' settings are compared: those are public and written from everywhere.
//
// The canvas's tree is kept as a flat list of its laid-out elements in pass order (each after
// its parent, before its children), made again whenever the hierarchy's shape changes anywhere
// (HierarchyVersion): the list's pointers are valid exactly as long as that version holds.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/InputBytes.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasScaler;
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
class Text;

class CanvasLayoutRecord {
 public:
  // Lays the canvas out for a screen of the given size, unless nothing has changed.
  void LayOut(Canvas& canvas, glm::ivec2 screenPixels);

  // Passes run so far (a test sees that an unchanged canvas costs none).
  long long Passes() const { return passes_; }

 private:
  struct Element {
    RectTransform* rect = nullptr;
    const Transform* transform = nullptr;
    int parent = -1;  // the element whose rectangle this one is placed in; -1 for the root
    ContentSizeFitter* fitter = nullptr;       // enabled ones only, as for the other parts
    LayoutGroup* group = nullptr;              // arranges this element's children
    const LayoutGroup* fittedGroup = nullptr;  // what the fitter takes its size from
    const Text* fittedText = nullptr;
  };
  // What LayOut reads of an element and writes back, floats only (no padding between them).
  struct Placement {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 sizeDelta;
    glm::vec2 anchoredPosition;
    glm::vec2 size;
    glm::vec3 localPosition;  // a move of the Transform is folded into anchoredPosition
  };
  static_assert(sizeof(Placement) == 15 * sizeof(float), "compared as bytes: no padding");
  // Everything the pass reads, in the same order every time: each element's placement, and the
  // settings of the few with a fitter or a layout group (and the screen) as bytes.
  struct Inputs {
    std::vector<Placement> placements;
    InputBytes rest;
    bool operator==(const Inputs& other) const;
  };

  void Flatten(Canvas& canvas);
  void FlattenChildren(SceneObject& object, int parent);
  static Placement PlacementOf(const Element& element);
  void Capture(const Canvas& canvas, float scale, glm::ivec2 screenPixels, Inputs& out) const;
  void AddRest(const Canvas& canvas, float scale, glm::ivec2 screenPixels, InputBytes& out) const;
  bool Unchanged(const Canvas& canvas, float scale, glm::ivec2 screenPixels);
  void NoteChanges();
  void Pass(Canvas& canvas, float scale, glm::ivec2 screenPixels);

  std::uint64_t hierarchy_ = 0;    // the HierarchyVersion the list was made at
  std::vector<Element> elements_;  // the canvas's own rect first
  std::vector<int> configured_;    // the elements with a fitter or a layout group
  const CanvasScaler* scaler_ = nullptr;
  Inputs before_;
  Inputs after_;
  bool settled_ = false;  // the last pass left its inputs as it found them
  // RectTransform::Changes() and Transform::LocalPositionChanges() when the elements last
  // matched after_'s placements.
  std::uint64_t checkedChanges_ = 0;
  std::uint64_t checkedMoves_ = 0;
  long long passes_ = 0;
};

}  // namespace engine::ui
