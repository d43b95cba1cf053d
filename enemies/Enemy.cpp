/*
 * Walks an enemy's patrol as a chain of tweens. MovePos starts one leg, whose completion flips
 * isReach, turns the body and calls MovePos again; Update cuts the chain on sight of the player or
 * death, and restarts it when the player is gone.
 */
#include "enemies/Enemy.h"

#include "enemies/EnemyDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TweenManager.h"

namespace flingblade {

namespace {

engine::TweenManager& Tweens() {
  return engine::Engine::Current().Tweens();
}

}  // namespace

void Enemy::Start() {
  const glm::vec3 here = GetTransform().Position();
  // Offsets become world positions: standing at x = 4, a posEnd of 3 becomes 7.
  posStart += here;
  posEnd += here;
  if (hat) hat->Owner().SetActive(isHat);
  if (!animator) return;
  if (isMove) {
    MovePos();
    animator->SetBool("isMove", true);
    animator->Play("Walking");
  } else {
    animator->SetBool("isMove", false);
  }
}

void Enemy::MovePos() {
  if (isDead) return;
  const glm::vec3 target = isReach ? posStart : posEnd;
  if (speed <= 0.0f) {
    engine::Log::Error("Enemy '{}' patrols with speed {}; it stands still", Owner().Name(), speed);
    return;
  }
  // Measured from the current position, so a leg resumed halfway keeps its pace: 3 units left at
  // speed 1.5 take 2 seconds.
  const float duration = glm::length(target - GetTransform().Position()) / speed;
  // The callback holds a handle, not this, so it can tell if the enemy has gone.
  engine::Handle<Enemy> self(this);
  Tweens().Move(Owner(), target, duration).SetOnComplete([self] {
    if (!self) return;
    Enemy& enemy = *self;
    enemy.isReach = !enemy.isReach;
    // isReach now names the next end, so it is false right after reaching posStart.
    const float turn = enemy.isReach ? kTurnAtEnd : kTurnAtStart;
    enemy.GetTransform().SetRotation(
        glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    enemy.MovePos();
  });
}

void Enemy::Update() {
  engine::TweenManager& tweens = Tweens();
  if (isDead) {
    if (tweens.IsTweening(Owner())) tweens.CancelAll(Owner());
    return;
  }
  if (!isMove || !detection) return;
  if (detection->IsInArea) {
    tweens.CancelAll(Owner());
  } else if (!tweens.IsTweening(Owner())) {
    MovePos();
  }
}

}  // namespace flingblade
