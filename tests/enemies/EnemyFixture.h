#pragma once
// A headless engine with physics, animation, the player's and the enemies' types and assets, a
// level referee, and small bodies built by code: a stand-in player (one sphere tagged "Player"
// with a Player component) and walls of a chosen layer.

#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRegistration.h"
#include "flow/GameControl.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Player.h"
#include "player/PlayerRegistration.h"
#include "tests/support/HeadlessEngine.h"

namespace flingblade::testing {

class EnemyFixture : public ::testing::Test {
 protected:
  EnemyFixture() {
    RegisterGameTypes();
    engine::InstallPhysics(headless.Get());
    RegisterPlayerAssets();
    RegisterEnemyAssets();
    engine::PreferenceStore::DeleteAll();
    referee = engine::CreateObject("GameControl")->AddComponent<GameControl>();
  }
  ~EnemyFixture() override { engine::PreferenceStore::DeleteAll(); }

  engine::SceneObject* Build(const std::string& path, glm::vec3 position, float turn = 90.0f) {
    std::string error;
    auto source = engine::Resources::Load<engine::Template>(path, &error);
    EXPECT_TRUE(source) << error;
    engine::SceneObject* root = source ? engine::Instantiate(*source) : nullptr;
    EXPECT_TRUE(root) << path;
    if (root) {
      root->GetTransform().SetPositionAndRotation(
          position, glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    return root;
  }
  Enemy* BuildEnemy(glm::vec3 position, float turn = 90.0f) {
    engine::SceneObject* root = Build("prefabs/enemies/Enemy", position, turn);
    return root ? root->GetComponent<Enemy>() : nullptr;
  }

  // A floating player body: a dynamic sphere without gravity, tagged as the enemies sense it.
  Player* StandInPlayer(glm::vec3 position) {
    engine::SceneObject* root = engine::CreateObject("StandInPlayer");
    root->SetTag("Player");
    root->SetLayer(3);
    root->GetTransform().SetPosition(position);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    root->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return root->AddComponent<Player>();
  }

  engine::SceneObject* Wall(glm::vec3 position, glm::vec3 size, int layer) {
    engine::SceneObject* wall = engine::CreateObject("Wall");
    wall->SetLayer(layer);
    wall->GetTransform().SetPosition(position);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }

  engine::testing::HeadlessEngine headless;
  GameControl* referee = nullptr;
};

}  // namespace flingblade::testing
