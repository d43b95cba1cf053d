/*
 * Plays a stored throw as a looping hand-and-arrow animation driven by one frame counter. ShowHint
 * asks for the video, whose reward calls PlayHint; that loads the throw, sets frame_ to 0 and
 * places the first frame. Update then advances frame_ and hands it to Place, which works out the
 * whole picture from that number alone. A frame_ of -1 means idle, and Stop is the way back to it.
 */
#include "ui/HintGhost.h"

#include <cmath>
#include <numbers>

#include "flow/AdPlacements.h"
#include "flow/AimPreview.h"
#include "flow/GlobalController.h"
#include "flow/Implementation.h"
#include "flow/LevelController.h"
#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Input.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace flingblade {

namespace {

// One showing is 20 + 40 + 20 + 20 = 100 frames, so the three showings end when frame_ reaches
// 300.
constexpr int kShowingFrames = HintGhost::kPressFrames + HintGhost::kMoveFrames +
                               HintGhost::kHoldFrames + HintGhost::kLiftFrames;

// The template of the level being played: its placed copy carries the template's name.
int CurrentTemplateNumber() {
  // The loader's level comes first; the scene search serves a level present without one. Zero
  // means no level or a name without a readable number.
  SingleLevelController* level = nullptr;
  if (LevelController* loader = LevelController::Instance()) level = loader->Level.Get();
  if (!level) level = engine::FindObjectOfType<SingleLevelController>();
  int number = 0;
  if (!level || !LevelController::ReadLevelNumber(level->Owner().Name(), number)) return 0;
  return number;
}

}  // namespace

// Angle 90 with length 200 gives a drag from (540, 900) to (540, 1100).
std::optional<GhostDrag> HintGhost::StoredFirstThrow(int templateNumber, std::string& error) {
  const std::string resource = "solutions/Level_" + std::to_string(templateNumber);
  const std::string file = engine::Resources::FilePath(resource, ".json");
  if (file.empty()) {
    error = resource + ": " + engine::Resources::PathRefusal(resource);
    return std::nullopt;
  }
  const std::optional<nlohmann::json> solution = engine::ReadJsonFile(file, "solution", &error);
  if (!solution) return std::nullopt;
  const nlohmann::json* throws =
      solution->is_object() && solution->contains("throws") ? &(*solution)["throws"] : nullptr;
  if (!throws || !throws->is_array() || throws->empty() || !(*throws)[0].is_object()) {
    error = resource + ".json has no \"throws\" list with a first throw";
    return std::nullopt;
  }
  const nlohmann::json& first = (*throws)[0];
  // The key is checked first because reading an absent key from a const json object is undefined.
  const auto number = [&first](const char* key) -> std::optional<float> {
    if (!first.contains(key) || !first[key].is_number()) return std::nullopt;
    const float value = first[key].get<float>();
    return std::isfinite(value) ? std::optional<float>(value) : std::nullopt;
  };
  const std::optional<float> angle = number("angle");
  const std::optional<float> length = number("length");
  // A drag longer than the screen's height cannot be shown, nor made by a finger.
  if (!angle || !length || *length <= 0.0f || *length > engine::Input::ReferenceResolution().y) {
    error = resource + ".json: the first throw needs a finite \"angle\" and a \"length\" in (0, " +
            std::to_string(static_cast<int>(engine::Input::ReferenceResolution().y)) + "]";
    return std::nullopt;
  }
  const float radians = *angle * std::numbers::pi_v<float> / 180.0f;
  return GhostDrag{kDragStart,
                   kDragStart + *length * glm::vec2(std::cos(radians), std::sin(radians))};
}

void HintGhost::ShowHint() {
  GlobalController* global = GlobalController::Instance();
  if (!global) {
    engine::Log::Warning("the hint needs the game's ad facade (GlobalController); none is loaded");
    return;
  }
  // The reward may arrive after this component is gone, so the callback holds a handle and then
  // does nothing.
  engine::Handle<HintGhost> self(this);
  global->ShowRewardedVideo([self] {
    if (HintGhost* ghost = self.Get()) ghost->PlayHint();
  });
}

bool HintGhost::PlayHint() {
  const int templateNumber = CurrentTemplateNumber();
  std::string error = "no level is being played";
  std::optional<GhostDrag> drag;
  if (templateNumber > 0) drag = StoredFirstThrow(templateNumber, error);
  if (!drag) {
    // Only the last failing template is remembered. Starting at -1 lets the "no level" case,
    // number 0, be logged too.
    if (warnedTemplate_ != templateNumber) {
      engine::Log::Warning("the hint has nothing to show: {}", error);
      warnedTemplate_ = templateNumber;
    }
    return false;
  }
  if (!hand) {
    engine::Log::Error("HintGhost on '{}': its hand is not set", Owner().Name());
    return false;
  }
  drag_ = *drag;
  frame_ = 0;
  skipTouches_ = true;
  Place(frame_);
  return true;
}

// The idle check matters because OnDisable also calls this: without it, disabling an idle ghost
// would hide the aim of a real drag.
void HintGhost::Stop() {
  if (frame_ < 0) return;
  frame_ = -1;
  Conceal();
}

// Leaves frame_ alone, so Update can hide the hint during a video without ending it.
void HintGhost::Conceal() {
  if (hand) hand->Owner().SetActive(false);
  if (AimPreview* aim = Implementation<AimPreview>::Find()) aim->HideAim();
}

void HintGhost::Update() {
  if (frame_ < 0) return;
  // A rewarded video may pay before it is closed: the drag waits until the game shows again.
  const AdPlacements* ads = Implementation<AdPlacements>::Find();
  if (ads && ads->IsShowingFullscreenAds()) {
    frame_ = 0;
    skipTouches_ = true;
    Conceal();
    return;
  }
  // The press that asked for the hint is no touch that ends it.
  if (!skipTouches_) {
    for (const engine::PointerEvent& event : engine::Input::PointerEvents()) {
      if (event.type == engine::PointerEventType::Down) {
        Stop();
        return;
      }
    }
  }
  skipTouches_ = false;
  if (++frame_ >= kShowings * kShowingFrames) {
    Stop();
    return;
  }
  Place(frame_);
}

// Needs hand to be set, which PlayHint checks. Within a showing, frame 10 clamps to the start,
// frame 40 is halfway, frames 60 to 79 hold the end, and from 80 the hand is hidden.
void HintGhost::Place(int frame) {
  const int inShowing = frame % kShowingFrames;
  const bool lifted = inShowing >= kShowingFrames - kLiftFrames;
  const float moved =
      glm::clamp(static_cast<float>(inShowing - kPressFrames) / kMoveFrames, 0.0f, 1.0f);
  const glm::vec2 at = glm::mix(drag_.start, drag_.end, moved);
  hand->Owner().SetActive(!lifted);
  hand->SetAnchoredPosition(at);
  AimPreview* aim = Implementation<AimPreview>::Find();
  if (!aim) return;
  if (lifted || inShowing < kPressFrames) {
    aim->HideAim();
  } else {
    // The arrow takes the offset from the drag's start, not a screen position.
    aim->ShowAim(at - drag_.start);
  }
}

}  // namespace flingblade
