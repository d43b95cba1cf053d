#include "player/GlassGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/slicing/SliceTarget.h"
#include "player/Glass.h"

namespace flingblade {

void GlassGroup::Start() {
  pieces.clear();
  for (engine::Collider* collider : Owner().GetComponentsInChildren<engine::Collider>(true)) {
    pieces.emplace_back(collider);
    engine::SceneObject& piece = collider->Owner();
    if (!piece.GetComponent<Glass>()) piece.AddComponent<Glass>();
    // Not sliceable until it breaks. The target is switched off rather than removed, so that the
    // template's settings for the shards hold when it breaks, and the weapon's strike still
    // finds a target on a whole piece.
    if (auto* target = piece.GetComponent<engine::SliceTarget>()) target->SetEnabled(false);
  }
  planeCut = Owner().GetComponentInChildren<engine::PlaneCutter>(true);
  // Last, so that the pieces keep the sibling indices 0 .. n-1.
  if (planeCut) planeCut->GetTransform().SetAsLastSibling();
}

void GlassGroup::SetTag() {
  for (const auto& piece : pieces) {
    if (piece) piece->Owner().SetTag("BreakObject");
  }
}

void GlassGroup::BreakPiece(engine::Collider& piece) {
  engine::SceneObject& object = piece.Owner();
  auto* target = object.GetComponent<engine::SliceTarget>();
  if (!target) target = object.AddComponent<engine::SliceTarget>();
  target->rootObject = &object;
  target->SetEnabled(true);
  if (!planeCut) return;
  planeCut->bounds = piece.GetBounds();
  planeCut->GetTransform().SetPosition(object.GetTransform().Position());
  planeCut->CutTargets();
}

engine::Sequence GlassGroup::Break(int index) {
  // The group may go while a piece or the weapon runs this: test the handle after every wait.
  const engine::Handle<GlassGroup> self(this);
  const auto count = static_cast<int>(pieces.size());
  engine::Collider* piece =
      index >= 0 && index < count ? pieces[static_cast<size_t>(index)].Get() : nullptr;
  if (piece && !piece->Owner().IsBeingDestroyed()) {
    BreakPiece(*piece);
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  co_await engine::NextFrame();
  if (!self) co_return;
  if (isCircle) {
    co_await engine::NextFrame();
    co_return;
  }
  if (index >= 1 && index <= posIndex) {
    co_await engine::WaitRealSeconds(0.02f);
    if (!self) co_return;
    StartSequence(Break(index - 1));
  }
  if (index < count - 1 && index >= posIndex) {
    co_await engine::WaitRealSeconds(0.02f);
    if (!self) co_return;
    StartSequence(Break(index + 1));
  }
  co_await engine::NextFrame();
}

}  // namespace flingblade
