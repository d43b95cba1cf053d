#include "enemies/Bomb.h"

#include <vector>

#include "enemies/Boss.h"
#include "enemies/CharacterRagdoll.h"
#include "enemies/ExplosionEffect.h"
#include "enemies/PlayerKill.h"
#include "flow/GameControl.h"
#include "flow/GameLayers.h"
#include "flow/Vibration.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"

namespace flingblade {

void Bomb::Start() {
  rb = Owner().GetComponent<engine::Rigidbody>();
  const glm::vec2 line = startPos - endPos;
  direction = glm::length(line) > 0.0f ? line / glm::length(line) : glm::vec2(0.0f);
  const glm::vec2 here(GetTransform().Position());
  startPos += here;
  endPos += here;
  goal_ = here;
  gameControl = GameControl::Instance();
  mask = engine::Physics::LayerMask({"Player", "Enemy", "Bullet"});
  if (!isMove) return;
  if (spark) spark->SetActive(false);
  meshFilter = Owner().GetComponent<engine::MeshFilter>();
  if (meshFilter && mesh) meshFilter->mesh = mesh;
  GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  if (engine::Transform* first = GetTransform().GetChild(0)) {
    first->SetLocalPosition({1.0f, 0.0f, 0.0f});
    first->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  if (wave) wave->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
}

void Bomb::Update() {
  if (!isMove || !rb || exploded_) return;
  const float step = speed * engine::Time::DeltaTime();
  if (status && glm::length(goal_ - startPos) > kArrivedDistance) {
    goal_ += step * direction;
  } else if (!status && glm::length(goal_ - endPos) > kArrivedDistance) {
    goal_ -= step * direction;
  } else {
    status = !status;
    return;
  }
  rb->MovePosition({goal_.x, goal_.y, 0.0f});
}

void Bomb::OnCollisionEnter(const engine::Collision&) {
  Explode();
}

void Bomb::Explode() {
  if (exploded_) return;
  exploded_ = true;
  engine::Log::Info("bomb '{}' goes off", Owner().Name());
  StartSequence(Explosion());
}

void Bomb::ShowWave() {
  engine::TweenManager& tweens = engine::Engine::Current().Tweens();
  engine::SceneObject* self = &Owner();
  // The whole bomb goes when the ring has grown; tweens die with their object, so the pointer
  // is live whenever the completion runs.
  auto removeBomb = [self] { engine::Destroy(self); };
  if (!wave) {
    tweens.Value(self, 0.0f, 1.0f, kWaveDuration, [](float) {}).SetOnComplete(removeBomb);
    return;
  }
  tweens.Scale(*wave, kWaveScale, kWaveDuration)
      .SetEase(engine::Ease::OutQuad)
      .SetOnComplete(removeBomb);
  tweens.Alpha(*wave, 0.0f, kWaveFadeDuration, true).SetDelay(kWaveFadeDelay);
}

engine::Sequence Bomb::Explosion() {
  const glm::vec3 centre = GetTransform().Position();
  Vibrate(engine::services::HapticPattern::HeavyImpact);
  ExplosionEffect::Play(par, centre);
  ShowWave();
  bool bossHitLeft = true;
  for (const engine::Handle<engine::Collider>& hit :
       engine::Physics::OverlapSphere(centre, radius, mask)) {
    if (hit) Blast(*hit, bossHitLeft);
  }
  co_await engine::NextFrame{};
  for (const engine::Handle<engine::Rigidbody>& limb : limpRootLimbs_) {
    if (limb) Push(limb->Owner());
  }
  if (engine::Transform* first = GetTransform().GetChild(0)) engine::Destroy(&first->Owner());
  for (const auto& component : Owner().Components()) {
    if (component.get() != this) engine::Destroy(component.get());
  }
  co_await engine::NextFrame{};
}

bool Bomb::Push(engine::SceneObject& object) const {
  auto* body = object.GetComponent<engine::Rigidbody>();
  if (!body) return false;
  body->AddExplosionForce(force, GetTransform().Position(), radius, 0.0f,
                          engine::ForceMode::Impulse);
  return true;
}

void Bomb::Knock(CharacterRagdoll& body, bool kill) {
  // A body whose own object has no rigid body is thrown by its root limb instead, as the
  // player's is, a frame later: going limp stops every limb and rebuilds its body in the next
  // physics step, which would drop a push given now.
  const bool pushed = Push(body.Owner());
  if (kill) {
    body.isDead = true;
  } else if (auto* boss = dynamic_cast<Boss*>(&body)) {
    boss->GetHit();
  }
  body.ActiveRagdoll();
  if (!pushed && !body.rbs.empty()) limpRootLimbs_.push_back(body.rbs[0]);
  if (gameControl) gameControl->CheckWin();
}

void Bomb::Blast(engine::Collider& hit, bool& bossHitLeft) {
  engine::SceneObject& object = hit.Owner();
  switch (object.Layer()) {
    case GameLayers::kSightBlocking:
      return;
    case GameLayers::kPlayerBody: {
      Player* player = object.GetComponentInParent<Player>();
      if (!player) return;
      if (engine::SceneObject* rootLimb = Player::RootBoneOf(player->Owner())) Push(*rootLimb);
      PlayerKill::Kill(player->Owner(), "the bomb " + Owner().Name(),
                       PlayerKill::IfAlreadyDead::GoOn, gameControl.Get());
      return;
    }
    case GameLayers::kBomb:
      if (Bomb* other = object.GetComponent<Bomb>()) other->Explode();
      return;
    case GameLayers::kEnemyLimb:
      break;
    default:
      return;
  }
  Boss* boss = object.GetComponentInParent<Boss>();
  if (!boss || boss->isDead) {
    CharacterRagdoll* body = CharacterRagdoll::Of(object);
    if (body && !body->isDead) Knock(*body, true);
    return;
  }
  // However many of its limbs are in range, a standing boss loses one hit; a boss that is down
  // loses none, and the next limb may still be one of a standing boss.
  if (!bossHitLeft || boss->isFirst) return;
  Knock(*boss, false);
  bossHitLeft = false;
}

}  // namespace flingblade
