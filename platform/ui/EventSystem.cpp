/*
 * Turns the frame's pointer events into calls on the handlers of scene objects. Each finger has an
 * entry in pointers_ from its press to its release: Press picks the objects that take the press
 * and the drag, Move starts the drag once the finger has gone far enough, and Release ends both
 * and may click. RaycastAt finds what lies under the finger, and handlers are looked up from there
 * towards the root.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/LiveComponents.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/PlayAreaReceiver.h"
#include "platform/ui/PointerHandlers.h"

namespace engine::ui {

namespace {

template <class H>
bool HasHandler(const SceneObject& object) {
  for (Component* c : object.GetComponents<Component>()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

template <class H>
SceneObject* FindHandler(SceneObject* object) {
  // The nearest object with an active handler wins, so a press on a button's label can reach the
  // button, and a disabled handler lets the event go on to a parent.
  for (SceneObject* o = object; o; o = o->Parent()) {
    if (HasHandler<H>(*o)) return o;
  }
  return nullptr;
}

// Calls every enabled handler of the object. A handler may destroy or disable the others, so
// each is checked again through its handle just before its call.
template <class H, class Call>
void Execute(SceneObject* object, Call&& call) {
  if (!object) return;
  std::vector<Handle<Component>> handlers;
  for (Component* c : object->GetComponents<Component>()) {
    // Disabled ones are listed too, so one that an earlier handler enables still gets its call.
    if (dynamic_cast<H*>(c)) handlers.emplace_back(c);
  }
  for (const Handle<Component>& handle : handlers) {
    Component* c = handle.Get();
    if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

}  // namespace

void EventSystem::OnFrameStart() {
  const std::vector<PointerEvent>& events = Input::PointerEvents();
  if (events.empty()) return;
  // Hits are tested against the laid-out rectangles, so the layout must be current first; this one
  // run serves all events of the frame.
  CanvasLayout::Run(Input::ScreenSize());
  for (const PointerEvent& event : events) Process(event);
}

void EventSystem::Process(const PointerEvent& event) {
  auto it = pointers_.find(event.pointerId);
  if (event.type == PointerEventType::Down) {
    // A press while the same finger is still down: its up was lost, so end that gesture first.
    if (it != pointers_.end()) Release(it->second);
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = data.pressPosition = event.position;
    it = pointers_.insert_or_assign(event.pointerId, data).first;
    Press(it->second);
    return;
  }
  if (it == pointers_.end()) return;  // a move or release of a press this system never saw
  PointerEventData& data = it->second;
  // Taken before position is overwritten, which would make it 0.
  data.delta = event.position - data.position;
  data.position = event.position;
  if (event.type == PointerEventType::Drag) {
    Move(data);
  } else {
    Release(data);
    pointers_.erase(event.pointerId);
  }
}

SceneObject* EventSystem::Target(glm::vec2 referencePosition, PointerEventData& data) {
  const Hit hit = RaycastAt(referencePosition);
  data.hit = hit.object;
  // An object that is not interactable yields no target but stays the hit, so it shields what lies
  // behind it.
  return hit.interactable ? hit.object : nullptr;
}

void EventSystem::Press(PointerEventData& data) {
  SceneObject* target = Target(data.position, data);
  // A press where no focus handler is found passes null, which takes the focus away.
  SetFocus(FindHandler<FocusHandler>(target));
  data.eligibleForClick = true;
  data.pointerDrag = FindHandler<DragHandler>(target);
  if (SceneObject* down = FindHandler<PointerDownHandler>(target)) {
    data.pointerPress = down;
    Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    data.pointerPress = FindHandler<PointerClickHandler>(target);
  }
}

void EventSystem::Move(PointerEventData& data) {
  Target(data.position, data);
  // Measured from the press, not from the last event, so slow moves add up: five steps of 3 in one
  // direction make 15.
  if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold) {
    if (SceneObject* drag = data.pointerDrag.Get()) {
      Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
    // Past the threshold, a press held by another object than the drag's is cancelled, also when
    // nothing takes the drag. pointerPress is reset before the call, so Release sends no second
    // OnPointerUp.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
      SceneObject* press = data.pointerPress.Get();
      data.eligibleForClick = false;
      data.pointerPress.Reset();
      Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    }
  }
  if (data.dragging) {
    Execute<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(PointerEventData& data) {
  SceneObject* target = Target(data.position, data);
  SceneObject* press = data.pointerPress.Get();
  Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release's nearest click handler to be the very object that took the press.
  if (press && data.eligibleForClick && FindHandler<PointerClickHandler>(target) == press) {
    Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    Execute<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.dragging = false;
  data.pointerPress.Reset();
  data.pointerDrag.Reset();
}

EventSystem::Hit EventSystem::RaycastAt(glm::vec2 referencePosition) {
  const glm::vec2 screen = referencePosition * Input::ReferenceScale();
  items_.clear();
  CanvasTraversal::Collect(CanvasTraversal::Purpose::Touching, items_);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const CanvasItem& item = *it;
    if (!item.graphic->raycastTarget) continue;
    if (!CanvasTraversal::ClipContains(item.context.clip, screen)) continue;
    const glm::vec2 local(glm::inverse(item.context.toScreen) * glm::vec4(screen, 0.0f, 1.0f));
    if (item.graphic->HitTest(local)) return {&item.graphic->Owner(), item.interactable, true};
  }
  SceneObject* playArea = nullptr;
  // Reached only when no graphic was hit; of several receivers, the last one whose groups block
  // raycasts wins.
  for (PlayAreaReceiver* receiver : LiveComponents::Of<PlayAreaReceiver>()) {
    const auto group = CanvasTraversal::GroupStateOf(receiver->Owner());
    if (group.blocksRaycasts) playArea = &receiver->Owner();
  }
  return {playArea, true, false};
}

const PointerEventData* EventSystem::Gesture(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetFocus(SceneObject* object) {
  SceneObject* previous = focused_.Get();
  if (previous == object) return;
  // Set before the calls, so a handler that asks for the focus already finds the new one.
  focused_ = object;
  Execute<FocusHandler>(previous, [](FocusHandler& h) { h.OnFocusLost(); });
  Execute<FocusHandler>(object, [](FocusHandler& h) { h.OnFocus(); });
}

}  // namespace engine::ui
