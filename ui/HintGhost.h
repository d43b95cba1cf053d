#pragma once
// The hint button's action: after a rewarded video, the level's stored winning first throw is
// shown as a ghost drag. A hand presses where the throw's drag starts, moves along it to its end
// while the aim arrow follows as a real drag turns and stretches it, lifts, and does it again a
// few times or until the player touches the screen. It begins once the video no longer covers
// the game.
//
// The throw comes from solutions/Level_<template>.json, the winning throws the level solver
// stored: the first throw's "angle" (degrees, 0 right, 90 up) and "length" (reference pixels) of
// a drag that starts at the middle of the play area. A level without one leaves the button
// without effect.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace flingblade {

struct GhostDrag {
  glm::vec2 start{0.0f};  // reference pixels from the bottom-left
  glm::vec2 end{0.0f};
};

class HintGhost : public engine::Component {
 public:
  // Where the solver's drags start.
  static constexpr glm::vec2 kDragStart{540.0f, 900.0f};
  // One showing, in frames: pressed at the start, moving to the end, held there, lifted.
  static constexpr int kPressFrames = 20;
  static constexpr int kMoveFrames = 40;
  static constexpr int kHoldFrames = 20;
  static constexpr int kLiftFrames = 20;
  static constexpr int kShowings = 3;

  // The hand, anchored at the canvas's bottom-left corner; inactive while no hint plays.
  engine::Handle<engine::ui::RectTransform> hand;

  // The button's action: asks for the rewarded video, and plays the ghost drag once rewarded.
  void ShowHint();
  // Plays the ghost drag of the current level's stored first throw at once; false (with the
  // reason logged once per level) when there is none.
  bool PlayHint();
  void Stop();
  bool IsPlaying() const { return frame_ >= 0; }

  void Update() override;
  void OnDisable() override { Stop(); }

  // The first throw of the stored solution of a level template, or nothing with why in error.
  static std::optional<GhostDrag> StoredFirstThrow(int templateNumber, std::string& error);

 private:
  void Place(int frame);
  void Conceal();

  GhostDrag drag_;
  int frame_ = -1;
  bool skipTouches_ = false;
  int warnedTemplate_ = -1;  // the template whose missing hint was last told
};

}  // namespace flingblade
