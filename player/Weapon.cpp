/*
 * Sorts the blade's contacts by layer and tag and carries out what each one causes. Solid contacts
 * arrive in OnCollisionEnter, which passes living enemies to Strike and boxes to a cut; glass
 * arrives in OnTriggerEnter and runs as a sequence of cut, break and blast. Both ways of cutting
 * end in the cutter's Cut with OnCreated as callback, so the pieces part in the same manner.
 * FixedUpdate must keep recording the velocity, since the cut test for bodies relies on it, and
 * collisions are ignored while there is no referee.
 */
#include "player/Weapon.h"

#include "audio/SoundManager.h"
#include "flow/GameControl.h"
#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/CameraFollow.h"
#include "player/GlassGroup.h"
#include "player/KillUI.h"
#include "player/StrikeTarget.h"

namespace flingblade {

namespace {

SoundManager* Sounds() {
  return SoundManager::Instance();
}

}  // namespace

void Weapon::Start() {
  r = Owner().GetComponent<engine::Rigidbody>();
  if (!gameControl) gameControl = GameControl::Instance();
  if (!cameraFollow) cameraFollow = engine::FindObjectOfType<CameraFollow>();
  if (!killUI) killUI = engine::FindObjectOfType<KillUI>();
}

// A blade falling at (0, -20, 0) passes the speed test of 17.5 but cuts only if turned 90 degrees
// or more: 45 is refused, 120 cuts. Rising or level at the same speed, it cuts at any turn.
bool Weapon::CheckCut(glm::vec3 velocity, float turnAboutDepthDegrees) {
  if (glm::length(velocity) < kSliceSpeed) return false;
  if (velocity.y < 0.0f && turnAboutDepthDegrees < kFallingSliceAngle) return false;
  return true;
}

void Weapon::FixedUpdate() {
  if (r) velocityBeforeStep_ = r->Velocity();
}

bool Weapon::CheckCut() const {
  return CheckCut(velocityBeforeStep_, GetTransform().EulerAngles().z);
}

void Weapon::OnCollisionEnter(const engine::Collision& collision) {
  if (!gameControl || gameControl->isDone) return;
  engine::SceneObject* other = collision.Object();
  if (!other) return;
  const glm::vec3 contactPoint = collision.contacts.empty() ? other->GetTransform().Position()
                                                            : collision.contacts.front().point;
  if (other->Layer() != kEnemyLayer) {
    // Which wall, floor or prop the blade met, and where: a trace shows a bank shot by it.
    engine::Trace::Write("weapon_contact",
                         {{"object", other->Name()},
                          {"layer", engine::ProjectSettings::LayerToName(other->Layer())},
                          {"point", {contactPoint.x, contactPoint.y}}});
    if (other->CompareTag("Box")) {
      CutObject(*other, contactPoint);
      if (SoundManager* sounds = Sounds()) sounds->PlayWoodBreakSound();
    } else if (SoundManager* sounds = Sounds()) {
      sounds->PlayContactSound();
    }
    return;
  }
  // The struck collider may sit on a limb below the body's root, hence the search through the
  // parents. A dead body is skipped, so further limbs touched after the kill do not count again.
  StrikeTarget* body = other->GetComponentInParent<StrikeTarget>();
  if (!body || body->isDead) return;
  Strike(*body, collision, contactPoint);
}

void Weapon::Strike(StrikeTarget& body, const engine::Collision& collision,
                    glm::vec3 contactPoint) {
  if (SoundManager* sounds = Sounds()) sounds->PlaySlashSound();
  // The shape of the collider decides: a sphere counts as the head, so a sphere on another limb
  // would be announced as a head shot.
  const bool headShot = collision.collider.As<engine::SphereCollider>() != nullptr;
  if (killUI) killUI->KillCount(headShot);
  const bool boss = body.IsBoss();
  if (boss) {
    // Down or not yet up again: the blow sounds and counts on screen, but hurts nothing.
    if (body.isFirst) return;
    body.GetHit();
    HitEffect(contactPoint);
  } else {
    body.isDead = true;
  }
  // isDead must be settled before this call, because a body greys and drops its hat and weapon
  // only when the flag is set. For a boss, GetHit has set it on the last hit.
  body.ActiveRagdoll();
  // The body is a component of the enemy's root, which holds the sliceable mesh.
  auto* bodyComponent = dynamic_cast<engine::Component*>(&body);
  bool cut = false;
  // An ordinary body is dead by now, so only a boss with hits left skips this part.
  if (!boss || body.isDead) {
    HitEffect(contactPoint);
    // A special boss dies by its animation and is never cut.
    if (CheckCut() && !(boss && body.special) && bodyComponent) {
      cut = CutRagdoll(bodyComponent->Owner(), contactPoint);
    }
  }
  engine::Trace::Write("strike", {{"body", bodyComponent ? bodyComponent->Owner().Name() : ""},
                                  {"head_shot", headShot},
                                  {"cut", cut}});
  // Needs no null test: OnCollisionEnter, the only caller, returns early without a referee.
  gameControl->CheckWin();
  if (cameraFollow) StartSequence(cameraFollow->SlowMotion());
}

void Weapon::HitEffect(glm::vec3 contactPoint) {
  // A blade at x = 1 striking a point at x = 2 turns the spray by +90 degrees about y; from the
  // other side, or at equal x, by -90.
  shapeModule = GetTransform().Position().x < contactPoint.x ? glm::vec3(0.0f, 90.0f, 0.0f)
                                                             : glm::vec3(0.0f, -90.0f, 0.0f);
  if (!particle) return;
  engine::SceneObject* spray = engine::Instantiate(*particle);
  if (!spray) return;
  spray->GetTransform().SetPositionAndRotation(contactPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (auto* system = spray->GetComponent<engine::ParticleSystem>()) {
    system->shape.rotation = shapeModule;
  }
}

bool Weapon::CutRagdoll(engine::SceneObject& body, glm::vec3 contactPoint) {
  engine::PreferenceStore::SetInt(PreferenceKeys::IsFirst, 0);
  engine::PreferenceStore::SetInt(PreferenceKeys::IsFirst2, 0);
  // The sliceable mesh has to be the second child of the body's root; reordering the children
  // would make the cut miss it.
  engine::Transform* sliceable = body.GetTransform().GetChild(1);
  return sliceable && CutAcrossBlade(sliceable->Owner(), contactPoint);
}

void Weapon::CutObject(engine::SceneObject& object, glm::vec3 contactPoint) {
  CutAcrossBlade(object, contactPoint);
}

bool Weapon::CutAcrossBlade(engine::SceneObject& holder, glm::vec3 contactPoint) {
  engine::SliceTarget* target = holder.GetComponent<engine::SliceTarget>();
  if (!target) return false;
  // This axis is the normal of the cutting plane. A blade turned 90 degrees about depth has its
  // right axis at (0, 1, 0), so the cut is horizontal.
  const glm::vec3 across = GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return Cut(*target, contactPoint, glm::normalize(across),
             [this](const auto& info, const auto& data) { OnCreated(info, data); });
}

void Weapon::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().Layer() != kGlassLayer) return;
  engine::SliceTarget* piece = other.Owner().GetComponent<engine::SliceTarget>();
  if (!piece) return;
  // A trigger reports no contact points, so the point of the piece's bounds nearest the blade is
  // used.
  StartSequence(CutGlass(*piece, other.ClosestPointOnBounds(GetTransform().Position())));
}

// piece is a reference and is used only before the wait, as it may be gone afterwards;
// contactPoint is the sequence's own copy and outlives it. Keep that split when adding steps.
engine::Sequence Weapon::CutGlass(engine::SliceTarget& piece, glm::vec3 contactPoint) {
  const glm::vec3 depth = GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  Cut(piece, contactPoint, glm::normalize(depth),
      [this](const auto& info, const auto& data) { OnCreated(info, data); });
  engine::SceneObject* pane = piece.Owner().Parent();
  if (GlassGroup* group = pane ? pane->GetComponent<GlassGroup>() : nullptr) {
    group->SetTag();
    // The piece's place among its siblings tells the group where the break starts, so the order of
    // the pane's children matters.
    const int index = piece.GetTransform().SiblingIndex();
    group->posIndex = index;
    StartSequence(group->Break(index));
  }
  // Real time keeps the delay short during slow motion: at a time scale of 0.05, 0.1 game seconds
  // would last 2 real seconds.
  co_await engine::WaitRealSeconds(0.1f);
  MakePlos(contactPoint);
}

void Weapon::MakePlos(glm::vec3 contactPoint) {
  for (const auto& collider : engine::Physics::OverlapSphere(contactPoint, radius)) {
    // The tag is looked for on the collider's object, but the push goes to the rigidbody on its
    // parent; a shard lacking either is passed over.
    if (!collider || !collider->Owner().CompareTag("BreakObject")) continue;
    engine::SceneObject* parent = collider->Owner().Parent();
    auto* body = parent ? parent->GetComponent<engine::Rigidbody>() : nullptr;
    if (body) body->AddExplosionForce(force, contactPoint, radius, 0.0f, engine::ForceMode::Force);
  }
}

void Weapon::OnCreated(const engine::CutInfo& info, const engine::CreationData& data) {
  MoveApart(info, data);
}

}  // namespace flingblade
