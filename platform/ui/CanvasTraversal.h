#pragma once
// Walks the root canvases in drawing order and lists every enabled graphic of an active object,
// bottom first, with what the canvas groups and masks above it make of it. The drawing and the
// hit-testing both walk the same way, so what is drawn on top is what is touched first.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class RectTransform;

struct CanvasItem {
  Graphic* graphic = nullptr;
  GraphicContext context;
  bool interactable = true;
};

class CanvasTraversal {
 public:
  // Drawing skips what canvas groups make invisible; touching skips what they let touches pass
  // through (the hidden screens of a game, for both).
  enum class Purpose { Drawing, Touching };

  // The state the canvas groups above an object leave (used for objects that are no graphic).
  struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
  };
  static GroupState GroupStateOf(const SceneObject& object);

  // An object below a canvas's root as a walk reached it: where its walk began, what it added,
  // and the local placement it was placed by, so that it can be walked again alone when only
  // that placement changed.
  struct WalkedObject {
    SceneObject* object = nullptr;
    const RectTransform* rect = nullptr;
    glm::mat4 parentToScreen{1.0f};
    GroupState group;               // its own group applied
    glm::ivec4 clip{0, 0, -1, -1};  // its parent's
    float scale = 1.0f;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    size_t itemsBegin = 0, itemsEnd = 0;  // the items its walk added, its own and below
    size_t walkedEnd = 0;                 // past the last object below it
    // Whether its local placement still is the one it was walked with.
    bool PlacedAsWalked() const;
  };
  // What a walk read besides the shape of the hierarchy and the rect transforms' fields, for a
  // caller that keeps the items: the same values read again mean the same items. The pointers
  // are valid as long as the hierarchy's shape (HierarchyVersion) is the one they were read at.
  struct Reads {
    std::vector<Canvas*> canvases;           // the root canvases walked, in order
    std::vector<const CanvasGroup*> groups;  // every enabled group met, skipped branches too
    std::vector<WalkedObject> walked;        // in walking order, each before what lies below it
    void Clear();
  };

  static void Collect(Purpose purpose, std::vector<CanvasItem>& items, Reads* reads = nullptr);
  static void CollectCanvas(Canvas& canvas, Purpose purpose, std::vector<CanvasItem>& items,
                            Reads* reads = nullptr);
  // Walks one object of an earlier walk again as it was reached then, into items and reads.
  static void WalkAgain(const WalkedObject& walked, Purpose purpose, std::vector<CanvasItem>& items,
                        Reads& reads);

  // Screen clip rectangles: x, y, width, height; a negative width is no clip.
  static glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b);
  // The pixels a rectangle in an element's space covers on screen.
  static glm::ivec4 ScreenBounds(const glm::mat4& toScreen, const UIRect& rect);
  static bool ClipContains(glm::ivec4 clip, glm::vec2 point);

 private:
  struct WalkState {
    Purpose purpose;
    float scale;
    std::vector<CanvasItem>* items;
    Reads* reads;
  };
  static GroupState GroupStateOf(const SceneObject& object, Reads* reads);
  static bool Skipped(Purpose purpose, const GroupState& group);
  static void Walk(SceneObject& object, const RectTransform* rect, const glm::mat4& toScreen,
                   GroupState group, glm::ivec4 clip, const WalkState& state);
};

}  // namespace engine::ui
