#pragma once
// A bomb prop. Any contact sets it off: it shakes the phone, shows its blast and shock-wave ring,
// and kills every living enemy and the player within radius (pushing their bodies away),
// knocks down a boss by one hit however many of its limbs are in range, and sets off the other
// bombs in range. A frame later it loses its colliders, body and look; half a second after the
// blast, when the ring has grown, the object goes. There is no line-of-sight test: walls do not
// shelter anyone.
//
// A bomb goes off at most once. The blast's first step runs at once, so two bombs within each
// other's radius (or a bomb whose own collider lies in its radius) would otherwise set each
// other off again within the same step without end.
//
// A moving bomb (isMove) travels between startPos and endPos, given as offsets from where it
// starts, pausing one frame at each end; it shows the mine mesh instead, turned to face the
// camera with its fuse hidden.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Mesh.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"

namespace flingblade {

class CharacterRagdoll;
class GameControl;

class Bomb : public engine::Component, public engine::CollisionListener {
 public:
  static constexpr float kArrivedDistance = 0.1f;
  static constexpr float kWaveDuration = 0.5f;
  static constexpr glm::vec3 kWaveScale{7.3f, 7.3f, 1.0f};
  static constexpr float kWaveFadeDelay = 0.4f;
  static constexpr float kWaveFadeDuration = 0.1f;

  std::shared_ptr<engine::Template> par;
  engine::Handle<engine::SceneObject> spark;
  float radius = 0.0f;
  bool isMove = false;
  // The leg a moving bomb is on: true towards startPos, false towards endPos.
  bool status = false;
  float speed = 0.0f;
  float force = 0.0f;
  glm::vec2 startPos{0.0f};
  glm::vec2 endPos{0.0f};
  engine::Handle<engine::Rigidbody> rb;
  // From endPos towards startPos, unit length.
  glm::vec2 direction{0.0f};
  engine::Handle<GameControl> gameControl;
  unsigned mask = 0;
  std::shared_ptr<engine::Mesh> mesh;
  engine::Handle<engine::SceneObject> wave;
  engine::Handle<engine::MeshFilter> meshFilter;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Sets the bomb off, unless it has gone off already.
  void Explode();
  bool HasExploded() const { return exploded_; }

 private:
  engine::Sequence Explosion();
  void ShowWave();
  // Applies the blast to one collider found in range.
  void Blast(engine::Collider& hit, bool& bossHitLeft);
  // False when the object has no rigid body to push.
  bool Push(engine::SceneObject& object) const;
  // Kills an ordinary body (kill) or costs a boss one hit, throws it and tells the referee.
  void Knock(CharacterRagdoll& body, bool kill);

  bool exploded_ = false;
  std::vector<engine::Handle<engine::Rigidbody>> limpRootLimbs_;
  // Where the last move asked the body to be (see MovingObject: moves between physics steps).
  glm::vec2 goal_{0.0f};
};

}  // namespace flingblade
