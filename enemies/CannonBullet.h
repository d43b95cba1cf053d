#pragma once
// A cannon ball: it flies straight along direc at speed (on top of the cannon's launch push and
// gravity), blinks black and red every 0.1 game seconds, and explodes on its first contact,
// killing the player's body within radius. Nothing else in the blast is touched, and the ball
// plays no haptic pattern.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace flingblade {

class GameControl;

class CannonBullet : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr float kBlinkInterval = 0.1f;
  static constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

  // Written on the template by the cannon before each copy is made, so the copy carries it.
  glm::vec2 direc{0.0f};
  float speed = 0.0f;
  engine::Handle<engine::Rigidbody> rb;
  std::shared_ptr<engine::Template> par;
  float radius = 0.0f;
  engine::Handle<GameControl> gameControl;
  unsigned mask = 0;
  engine::Handle<engine::MeshRenderer> mesh;
  std::shared_ptr<engine::Material> material;
  // The colour of the next blink: true for black.
  bool isColor = true;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ChangeColor();
  engine::Sequence Blink();
  engine::Sequence Explode();
};

}  // namespace flingblade
