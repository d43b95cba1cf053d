#pragma once
// A glass pane: a row of translucent pieces (its children, each with a trigger collider on the
// glass layer) that shatters piece by piece, starting at the struck piece and spreading outward,
// each piece broken into shards by the pane's plane cutter.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/slicing/PlaneCutter.h"

namespace flingblade {

class GlassGroup : public engine::Component {
 public:
  bool isCircle = false;  // only the struck piece breaks
  // Every collider under the pane, in hierarchy order: index i is the piece at sibling index i.
  std::vector<engine::Handle<engine::Collider>> pieces;
  engine::Handle<engine::PlaneCutter> planeCut;
  int posIndex = 0;  // where the break started; set by the weapon's strike

  void Start() override;

  // Every piece still there gets the tag "BreakObject".
  void SetTag();
  // Breaks piece index (unless already gone) and passes the break on towards index 0 while
  // index <= posIndex and towards the last piece while index >= posIndex, one piece every
  // 0.02 s of real time plus two frames. Run by whoever started the break.
  engine::Sequence Break(int index);

 private:
  void BreakPiece(engine::Collider& piece);
};

}  // namespace flingblade
