#pragma once
// The thrown weapon's strikes, from its contacts: a living enemy struck is killed (a boss loses a
// hit instead), with the slash sound, the kill announcement, a spray of hit particles and, when
// the blade moves fast enough at a fitting angle, a cut through the body along the blade's path;
// a wooden box ("Box") is cut; a glass piece it enters shatters, spreading from that piece, and
// the shards near the blade are blown apart; anything else just sounds. Each kill or boss hit is
// reported to the referee once and starts the camera's slow motion. Once the level is decided it
// does nothing.
//
// It is a cutter: its cutter settings (the separation of the pieces among them) come from the
// template. References left unset are found when it starts (the referee, the game camera, the
// announcer), since the weapon comes with each level while they live in the game scene.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/slicing/Cutter.h"

namespace flingblade {

class CameraFollow;
class GameControl;
class KillUI;
class StrikeTarget;

class Weapon : public engine::Cutter, public engine::CollisionListener {
 public:
  static constexpr int kEnemyLayer = 9;
  static constexpr int kGlassLayer = 12;
  static constexpr float kSliceSpeed = 17.5f;
  // A falling blade cuts only when turned this far or more about the depth axis.
  static constexpr float kFallingSliceAngle = 90.0f;

  engine::Handle<CameraFollow> cameraFollow;
  engine::Handle<GameControl> gameControl;
  bool isBoss = false;
  float force = 0.0f;
  float radius = 0.0f;
  std::shared_ptr<engine::Template> particle;
  engine::Handle<KillUI> killUI;
  unsigned mask = 0;
  // The hit spray's emission turn, set before each spray towards the blade's travel.
  glm::vec3 shapeModule{0.0f};
  engine::Handle<engine::Rigidbody> r;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Fast enough, and when falling turned far enough, to cut through what it strikes; the
  // velocity is the blade's as the step that brought the contact began.
  static bool CheckCut(glm::vec3 velocity, float turnAboutDepthDegrees);

 private:
  void Strike(StrikeTarget& body, const engine::Collision& collision, glm::vec3 contactPoint);
  bool CheckCut() const;
  void HitEffect(glm::vec3 contactPoint);
  bool CutRagdoll(engine::SceneObject& body, glm::vec3 contactPoint);
  void CutObject(engine::SceneObject& object, glm::vec3 contactPoint);
  // Cuts the slice target on holder by the plane through contactPoint across the blade (its
  // right axis), moving the pieces apart; false when holder has none or nothing was cut.
  bool CutAcrossBlade(engine::SceneObject& holder, glm::vec3 contactPoint);
  // The glass strike: cuts the piece across the blade's depth axis, breaks its pane from it and,
  // 0.1 s of real time later, blows the shards around contactPoint apart.
  engine::Sequence CutGlass(engine::SliceTarget& piece, glm::vec3 contactPoint);
  // An explosion force of strength force and radius radius at contactPoint on the body of every
  // shard ("BreakObject") around it.
  void MakePlos(glm::vec3 contactPoint);
  // The cutter's on-created callback: the pieces move apart by the separation distance.
  void OnCreated(const engine::CutInfo& info, const engine::CreationData& data);

  // The blade's velocity as the physics step that reports a contact began: by the time of the
  // report the solver has already stopped it against what it struck.
  glm::vec3 velocityBeforeStep_{0.0f};
};

}  // namespace flingblade
