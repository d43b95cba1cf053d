#pragma once
// A body drawn with sprites that can be made invisible and shown again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace flingblade {

class Ragdoll : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Collider2D>> colliders;
  std::vector<engine::Handle<engine::SpriteRenderer>> spriteRenderers;
  bool isAppear = true;

  void Appear();
  void Disappear();
};

}  // namespace flingblade
