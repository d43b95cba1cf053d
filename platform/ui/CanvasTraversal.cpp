/*
 * Lists the graphics of the root canvases depth first, an object's own before its children's, so
 * later items lie on top. Walk hands matrix, group state and clip down the tree, so what one
 * branch changes never reaches its siblings. Given a Reads, it also notes the objects walked below
 * a root and the ranges their walks filled; PlacedAsWalked then tells whether such an object has
 * moved, and WalkAgain repeats its part alone.
 */
#include "platform/ui/CanvasTraversal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

CanvasTraversal::GroupState Apply(CanvasTraversal::GroupState state, const CanvasGroup& group) {
  // Starts over from the defaults: under a parent state of alpha 0.5, a group of alpha 0.5 gives
  // 0.25, but 0.5 when it ignores its parents.
  if (group.ignoreParentGroups) state = {};
  state.alpha *= group.alpha;
  state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
  state.interactable = state.interactable && group.interactable;
  return state;
}

}  // namespace

void CanvasTraversal::Reads::Clear() {
  canvases.clear();
  groups.clear();
  walked.clear();
}

bool CanvasTraversal::WalkedObject::PlacedAsWalked() const {
  const Transform& t = object->GetTransform();
  const glm::vec3 position = t.LocalPosition();
  const glm::quat rotation = t.LocalRotation();
  const glm::vec3 scaling = t.LocalScale();
  // Bit for bit, as every other record of the canvas compares.
  return std::memcmp(&position, &localPosition, sizeof position) == 0 &&
         std::memcmp(&rotation, &localRotation, sizeof rotation) == 0 &&
         std::memcmp(&scaling, &localScale, sizeof scaling) == 0;
}

void CanvasTraversal::WalkAgain(const WalkedObject& walked, Purpose purpose,
                                std::vector<CanvasItem>& items, Reads& reads) {
  SceneObject& o = *walked.object;
  // The matrix takes the object's present local placement, while group and clip are those of the
  // earlier walk, so they must still hold. Only objects below this one are added to reads.walked,
  // and their ranges index the vectors passed in here.
  Walk(o, walked.rect, walked.parentToScreen * o.GetTransform().LocalMatrix(), walked.group,
       walked.clip, {purpose, walked.scale, &items, &reads});
}

void CanvasTraversal::Collect(Purpose purpose, std::vector<CanvasItem>& items, Reads* reads) {
  for (Canvas* canvas : CanvasLayout::RootCanvases()) {
    CollectCanvas(*canvas, purpose, items, reads);
  }
}

bool CanvasTraversal::Skipped(Purpose purpose, const GroupState& group) {
  // A control nobody can see never takes a touch, whatever its group's blocksRaycasts says: a
  // button waiting to fade in must not be pressed before the player has seen it.
  if (group.alpha <= 0.0f) return true;
  return purpose == Purpose::Touching && !group.blocksRaycasts;
}

void CanvasTraversal::CollectCanvas(Canvas& canvas, Purpose purpose, std::vector<CanvasItem>& items,
                                    Reads* reads) {
  if (reads) reads->canvases.push_back(&canvas);
  SceneObject& root = canvas.Owner();
  const auto* rootRect = root.GetComponent<RectTransform>();
  if (!rootRect || !root.ActiveInHierarchy()) return;
  const glm::vec2 pivot = rootRect->Size() * rootRect->Pivot();
  const float scale = canvas.ScaleFactor();
  // Local coordinates start at the root's pivot: with size 1080x1920, pivot 0.5 and scale 2, local
  // (-540, -960) lands on pixel (0, 0) and local (0, 0) on (1080, 1920).
  const glm::mat4 toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)) *
                             glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f));
  const GroupState group = GroupStateOf(root, reads);
  if (Skipped(purpose, group)) return;
  Walk(root, rootRect, toScreen, group, {0, 0, -1, -1}, {purpose, scale, &items, reads});
}

void CanvasTraversal::Walk(SceneObject& object, const RectTransform* rect,
                           const glm::mat4& toScreen, GroupState group, glm::ivec4 clip,
                           const WalkState& state) {
  // A plain object in between draws nothing itself; its children still draw.
  static const UIParts kNone;
  const UIParts& parts = rect ? rect->Parts() : kNone;
  if (parts.mask && parts.mask->Enabled()) {
    clip = Intersect(clip, ScreenBounds(toScreen, rect->Rect()));
  }
  for (Graphic* graphic : parts.graphics) {
    if (!graphic->Enabled()) continue;
    CanvasItem item;
    item.graphic = graphic;
    item.context.toScreen = toScreen;
    item.context.alpha = group.alpha;
    item.context.clip = clip;
    item.context.scaleFactor = state.scale;
    item.context.rect = rect;
    item.interactable = group.interactable;
    state.items->push_back(item);
  }
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& o = child->Owner();
    // The root was checked with ActiveInHierarchy and inactive objects are not entered, so the
    // object's own flag is enough.
    if (!o.ActiveSelf()) continue;
    GroupState childGroup = group;
    const auto* childRect = o.GetComponent<RectTransform>();
    const CanvasGroup* g =
        childRect ? childRect->Parts().canvasGroup : o.GetComponent<CanvasGroup>();
    if (g && g->Enabled()) {
      childGroup = Apply(group, *g);
      // Noted before the skip, so a caller can see when a group that hides its branch changes.
      if (state.reads) state.reads->groups.push_back(g);
    }
    if (Skipped(state.purpose, childGroup)) continue;
    if (!state.reads) {
      Walk(o, childRect, toScreen * o.GetTransform().LocalMatrix(), childGroup, clip, state);
      continue;
    }
    const Transform& t = o.GetTransform();
    // Kept as an index: the walk below pushes onto the same vector, which may move its entries.
    const size_t at = state.reads->walked.size();
    state.reads->walked.push_back({&o, childRect, toScreen, childGroup, clip, state.scale,
                                   t.LocalPosition(), t.LocalRotation(), t.LocalScale(),
                                   state.items->size(), 0, 0});
    Walk(o, childRect, toScreen * t.LocalMatrix(), childGroup, clip, state);
    WalkedObject& walked = state.reads->walked[at];
    // An object with one graphic and two childless children of one graphic each, begun at item 4
    // and walked entry 0, ends at 7 and 3.
    walked.itemsEnd = state.items->size();
    walked.walkedEnd = state.reads->walked.size();
  }
}

CanvasTraversal::GroupState CanvasTraversal::GroupStateOf(const SceneObject& object) {
  return GroupStateOf(object, nullptr);
}

CanvasTraversal::GroupState CanvasTraversal::GroupStateOf(const SceneObject& object, Reads* reads) {
  // Nearest group first; a group that ignores its parents ends the chain.
  std::vector<const CanvasGroup*> chain;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const auto* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->Enabled()) continue;
    chain.push_back(g);
    if (reads) reads->groups.push_back(g);
    if (g->ignoreParentGroups) break;
  }
  GroupState state;
  // Applied from the outermost inwards: a group that ignores its parents is last in the chain, and
  // if it came after the nearer ones its reset would wipe them out.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, **it);
  return state;
}

glm::ivec4 CanvasTraversal::ScreenBounds(const glm::mat4& toScreen, const UIRect& rect) {
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec2 corner : {rect.At({0, 0}), rect.At({1, 0}), rect.At({1, 1}), rect.At({0, 1})}) {
    const glm::vec2 p(toScreen * glm::vec4(corner, 0.0f, 1.0f));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Rounded outwards, so a span from 10.2 to 20.1 becomes 10 to 21, a width of 11.
  const glm::ivec2 a(glm::floor(low)), b(glm::ceil(high));
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

glm::ivec4 CanvasTraversal::Intersect(glm::ivec4 a, glm::ivec4 b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  // Rectangles that do not meet give a size of 0, which contains no point; a negative width would
  // mean no clip at all.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool CanvasTraversal::ClipContains(glm::ivec4 clip, glm::vec2 point) {
  if (clip.z < 0) return true;
  return point.x >= clip.x && point.y >= clip.y && point.x < clip.x + clip.z &&
         point.y < clip.y + clip.w;
}

}  // namespace engine::ui
