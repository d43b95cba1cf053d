#include "player/Hand.h"

#include "platform/core/Log.h"
#include "player/TouchController.h"

namespace flingblade {

void Hand::SetLayer(int layer) {
  for (auto* hand : {&leftHand, &rightHand}) {
    for (const auto& bone : *hand) {
      if (bone) bone->SetLayer(layer);
    }
  }
}

void Hand::FixedUpdate() {
  if (!touchController) {
    if (!warned_) engine::Log::Error("Hand on '{}' has no touchController set", Owner().Name());
    warned_ = true;
    return;
  }
  if (touchController->isHold || !touchController->isStart) {
    if (isFirst) {
      SetLayer(kAimingLayer);
      isFirst = false;
    }
    if (!rightHand.empty() && rightHand[0] && posRight) {
      rightHand[0]->GetTransform().SetPosition(posRight->GetTransform().Position());
    }
    if (!leftHand.empty() && leftHand[0] && posLeft) {
      leftHand[0]->GetTransform().SetPosition(posLeft->GetTransform().Position());
    }
  } else if (!isFirst) {
    SetLayer(kBodyLayer);
  }
}

}  // namespace flingblade
