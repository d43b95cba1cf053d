// The wall probe: how far four rays along the world axes say the weapon overlaps the walls, and
// which wall wins when both sides are hit.

#include <vector>

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "player/CheckGround.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

class CheckGroundTest : public PlayerFixture {
 protected:
  // A static wall block on the "Wall" layer, given by its centre and size.
  engine::SceneObject* Wall(glm::vec2 centre, glm::vec2 size, const char* layer = "Wall") {
    engine::SceneObject* wall = engine::CreateObject("Wall");
    wall->SetLayer(engine::ProjectSettings::NameToLayer(layer));
    wall->GetTransform().SetPosition(glm::vec3(centre, 0.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 1.0f});
    return wall;
  }
};

TEST_F(CheckGroundTest, PushOutByTheOverlapOfEachAxis) {
  // The probe: 1 wide and 2 high around the origin, so the rays reach 0.5 sideways and 1 up
  // and down.
  struct Case {
    const char* name;
    std::vector<std::pair<glm::vec2, glm::vec2>> walls;  // centre, size
    glm::vec2 distance;
  };
  const Case cases[] = {
      {"no wall", {}, {0, 0}},
      {"a wall 0.2 into the right side", {{{0.8f, 0}, {1, 4}}}, {0.2f, 0}},
      {"a wall 0.3 into the left side", {{{-0.7f, 0}, {1, 4}}}, {-0.3f, 0}},
      {"walls on both sides: the left one wins",
       {{{0.8f, 0}, {1, 4}}, {{-0.7f, 0}, {1, 4}}},
       {-0.3f, 0}},
      {"a floor 0.4 into the bottom", {{{0, -1.1f}, {4, 1}}}, {0, -0.4f}},
      {"a ceiling 0.25 into the top", {{{0, 1.25f}, {4, 1}}}, {0, 0.25f}},
      {"floor and ceiling: the floor wins",
       {{{0, -1.1f}, {4, 1}}, {{0, 1.25f}, {4, 1}}},
       {0, -0.4f}},
      {"a corner", {{{0.8f, 0}, {1, 4}}, {{0, -1.1f}, {4, 1}}}, {0.2f, -0.4f}},
      {"out of reach", {{{1.6f, 0}, {1, 4}}}, {0, 0}},
  };
  engine::SceneObject* probe = engine::CreateObject("Probe");
  auto* box = probe->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1, 2, 0.2f});
  auto* check = probe->AddComponent<CheckGround>();
  check->boxCheck = box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::SceneObject*> walls;
    for (const auto& [centre, size] : c.walls) walls.push_back(Wall(centre, size));
    headless.Step();
    const glm::vec2 d = check->Distance();
    EXPECT_NEAR(d.x, c.distance.x, 1e-3f);
    EXPECT_NEAR(d.y, c.distance.y, 1e-3f);
    for (engine::SceneObject* w : walls) engine::Destroy(w);
    headless.Step();
  }
}

TEST_F(CheckGroundTest, OnlyTheWallLayerCounts) {
  engine::SceneObject* probe = engine::CreateObject("Probe");
  auto* box = probe->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1, 2, 0.2f});
  auto* check = probe->AddComponent<CheckGround>();
  check->boxCheck = box;
  Wall({0.8f, 0}, {1, 4}, "Default");
  headless.Step();
  EXPECT_EQ(check->Distance(), glm::vec2(0.0f));
}

}  // namespace flingblade::testing
