// The thrown weapon meeting enemy bodies: a strike kills a living enemy once, with the slash,
// the referee's count and the slow motion; a second strike on the dead body does nothing; other
// contacts only sound; nothing at all once the level is decided.

#include <string>
#include <vector>

#include "audio/SynthesisedClips.h"
#include "flow/GameState.h"
#include "flow/GlobalController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "player/Weapon.h"
#include "tests/enemies/EnemyFixture.h"

namespace flingblade::testing {

class WeaponStrikeTest : public EnemyFixture {
 protected:
  WeaponStrikeTest() {
    GlobalController::ResetState();
    GameState::Edit().IsSoundOn = true;
    engine::InstallAudio(headless.Get(), true);
    SynthesisedClips::RegisterAll();
    Build("prefabs/SoundManager", glm::vec3(0.0f), 0.0f);
    engine::SceneObject* camera = engine::CreateObject("Camera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraFollow>()->waitTime = 0.6f;
    engine::SceneObject* blade = engine::CreateObject("Blade");
    blade->SetLayer(11);
    blade->GetTransform().SetPosition({-3, 1, 0});
    blade->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    blade->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 1.0f, 0.1f});
    weapon = blade->AddComponent<Weapon>();
    enemy = BuildEnemy({0, 0, 0}, -90.0f);
    referee->numOfEnemies = 2;  // so that one kill does not end the level
    engine::Trace::SetListener([this](const nlohmann::json& line) {
      if (line.value("kind", "") == "sound") sounds.push_back(line["clip"]);
    });
    headless.Step();
  }
  ~WeaponStrikeTest() override {
    engine::Trace::SetListener(nullptr);
    engine::Time::SetTimeScale(1.0f);
    GlobalController::ResetState();
  }

  // A contact of the blade with a collider, as the physics world reports it after a step at
  // the given speed.
  void Strike(engine::Collider& struck, glm::vec3 velocity = {10, 0, 0}) {
    weapon->r->SetVelocity(velocity);
    weapon->FixedUpdate();
    engine::Collision collision;
    collision.collider = &struck;
    collision.thisCollider = weapon->Owner().GetComponent<engine::Collider>();
    collision.contacts.push_back({struck.GetTransform().Position(), {-1, 0, 0}, 0.0f});
    weapon->OnCollisionEnter(collision);
  }
  engine::Collider& Limb(const char* name) {
    return *engine::FindObjectByName(name)->GetComponent<engine::Collider>();
  }

  Weapon* weapon = nullptr;
  Enemy* enemy = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(WeaponStrikeTest, AnEnemyIsStruckOnce) {
  Strike(Limb("SpineHit"));
  EXPECT_TRUE(enemy->isDead);
  EXPECT_TRUE(enemy->isFirst);
  EXPECT_EQ(referee->numOfEnemies, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"slash"});
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f) << "the slow motion runs";

  sounds.clear();
  headless.Step();
  Strike(Limb("Spine"));  // the limp body's own limb now
  EXPECT_EQ(referee->numOfEnemies, 1);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(WeaponStrikeTest, ContactsOutsideTheEnemyOnlySoundAndNothingCountsOnceDecided) {
  engine::SceneObject* wall = Wall({-3, -1, 0}, {4, 0.5f, 2}, 6);
  headless.Step();
  Strike(*wall->GetComponent<engine::Collider>());
  EXPECT_EQ(sounds, std::vector<std::string>{"thud"});
  EXPECT_FALSE(enemy->isDead);

  sounds.clear();
  referee->isDone = true;
  Strike(Limb("HeadHit"));
  Strike(*wall->GetComponent<engine::Collider>());
  EXPECT_FALSE(enemy->isDead);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(WeaponStrikeTest, AStruckBoxIsCutInTwoWithTheWoodSound) {
  engine::Handle<engine::SceneObject> box(Build("prefabs/props/Box", {-3, 3, 0}, 0.0f));
  headless.Step();
  Strike(*box->GetComponent<engine::Collider>());
  headless.Step();
  EXPECT_FALSE(box) << "replaced by its pieces";
  EXPECT_EQ(engine::FindObjectsWithTag("Box").size(), 2u);
  EXPECT_EQ(sounds, std::vector<std::string>{"wood_break"});
  EXPECT_FALSE(enemy->isDead);
}

}  // namespace flingblade::testing
