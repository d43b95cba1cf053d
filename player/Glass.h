#pragma once
// On each piece of a glass pane (added by the pane at start): something entering the piece's
// trigger breaks the pane from this piece, with the glass-break sound. Level geometry (layer 7),
// other glass (12), bombs (15) and layer 17 pass without breaking it.

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener.h"

namespace flingblade {

class Glass : public engine::Component, public engine::CollisionListener {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace flingblade
