#pragma once
// Turns the frame's pointer events into interface events. Each press hit-tests the graphics that
// catch touches, top-most first (the canvas drawn last, then the element drawn last); a touch
// that no element takes goes to the play-area receiver. A gesture then belongs to what took the
// press: moving dragThreshold away from the press starts a drag for the element owning drags (a
// scroll view, or a button that forwards to one), and if the pressed element does not own that
// drag its press is released and the touch is no click.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem : public EngineSystem {
 public:
  // Reference pixels a finger moves from its press before the gesture is a drag.
  float dragThreshold = 10.0f;

  void OnFrameStart() override;
  void Process(const PointerEvent& event);

  struct Hit {
    SceneObject* object = nullptr;  // the element's object, or the play area's
    bool interactable = true;       // false: it blocks the touch but receives nothing
    bool onInterface = false;       // a graphic was hit (not the play area)
  };
  // What a touch at a position in reference pixels would reach. Lays nothing out: run a frame or
  // Canvas::ForceUpdateCanvases() after changing the interface.
  Hit RaycastAt(glm::vec2 referencePosition);

  // The gesture of a finger that is down, or null.
  const PointerEventData* Gesture(int pointerId) const;

  SceneObject* Focused() const { return focused_.Get(); }
  void SetFocus(SceneObject* object);

 private:
  void Press(PointerEventData& data);
  void Move(PointerEventData& data);
  void Release(PointerEventData& data);
  SceneObject* Target(glm::vec2 referencePosition, PointerEventData& data);

  std::map<int, PointerEventData> pointers_;
  Handle<SceneObject> focused_;
  std::vector<CanvasItem> items_;
};

}  // namespace engine::ui
