// A renderer's own material copy against the shared asset: greying one enemy must leave every
// other renderer of the same material as it was.

#include <gtest/gtest.h>

#include "platform/core/CreateFindDestroy.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine {
namespace {

// Checks whether a draw takes its colour from the material two cubes share or from one cube's own
// copy. The constructor puts the cubes at x = -1 and x = 1 and gives both the same Material. Tests
// change one side, then call DrawnColour, which runs a frame and reads the colour from the draw
// list, so an edit has to come before the call.
class MaterialTest : public testing::RenderFixture {
 protected:
  MaterialTest() {
    shared = std::make_shared<Material>();
    shared->colour = {0.2f, 0.6f, 0.9f, 1.0f};
    AddCamera();
    first = AddMesh("EnemyA", PrimitiveMeshes::Cube(), {-1, 0, 0});
    second = AddMesh("EnemyB", PrimitiveMeshes::Cube(), {1, 0, 0});
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
  }

  // The colour each renderer was drawn with in the last frame, by object name.
  glm::vec4 DrawnColour(const std::string& name) {
    engine.Step();
    for (const DrawItem& item : renderer->LastFrame().passes[0].items) {
      // Column 3 of the model matrix is the translation. A draw is matched to its object by exact
      // position, which works only while no two drawn objects stand on one spot.
      const glm::vec3 origin(item.model[3]);
      if (FindObjectByName(name)->GetTransform().Position() == origin) return item.colour;
    }
    ADD_FAILURE() << name << " was not drawn";
    // ADD_FAILURE does not leave the function, and this negative colour equals none of the
    // expected ones.
    return glm::vec4(-1.0f);
  }

  std::shared_ptr<Material> shared;
  MeshRenderer* first = nullptr;
  MeshRenderer* second = nullptr;
};

TEST_F(MaterialTest, OwnCopyChangesAloneAndStaysTheSameCopy) {
  std::shared_ptr<Material> own = first->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(first->material(), own);
  EXPECT_EQ(first->sharedMaterial(), shared);
  own->colour = {0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_EQ(shared->colour, glm::vec4(0.2f, 0.6f, 0.9f, 1.0f));
  EXPECT_EQ(DrawnColour("EnemyA"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(DrawnColour("EnemyB"), shared->colour);
}

TEST_F(MaterialTest, EditingTheSharedMaterialChangesEveryRendererWithoutACopy) {
  first->material();  // first now has its own, taken before the edit
  shared->colour = {1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(DrawnColour("EnemyB"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(DrawnColour("EnemyA"), glm::vec4(0.2f, 0.6f, 0.9f, 1.0f));
  first->SetSharedMaterial(shared);  // drops the copy
  EXPECT_FALSE(first->HasOwnMaterial());
  EXPECT_EQ(DrawnColour("EnemyA"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(MaterialTest, EffectAmountAndTintReachTheDraw) {
  first->material()->SetFloat("_EffectAmount", 1.0f);
  engine.Step();
  float effects[2] = {-1.0f, -1.0f};
  for (const DrawItem& item : renderer->LastFrame().passes[0].items) {
    // EnemyA at x = -1 fills slot 0 and EnemyB at x = 1 slot 1; a slot still at -1 means its cube
    // was not drawn.
    effects[item.model[3].x < 0.0f ? 0 : 1] = item.effectAmount;
  }
  EXPECT_EQ(effects[0], 1.0f);
  EXPECT_EQ(effects[1], 0.0f);

  // A colour tween on a mesh renderer tints its own copy.
  second->SetTintColour({0.0f, 1.0f, 0.0f, 1.0f});
  EXPECT_TRUE(second->HasOwnMaterial());
  EXPECT_EQ(shared->colour, glm::vec4(0.2f, 0.6f, 0.9f, 1.0f));
}

TEST_F(MaterialTest, ASpriteTintLeavesTheMaterialAlone) {
  SpriteRenderer* sprite = CreateObject("Arrow")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::FromTexture(Texture::White());
  sprite->SetTintColour({1.0f, 1.0f, 1.0f, 0.0f});
  // The tint goes into the sprite's own colour field, so no material copy is needed, unlike the
  // mesh renderer above.
  EXPECT_FALSE(sprite->HasOwnMaterial());
  EXPECT_EQ(sprite->colour.a, 0.0f);
}

TEST_F(MaterialTest, ARendererWithoutAMaterialDrawsTheDefaultAndCanStillTakeACopy) {
  // At y = 3, away from both enemies, so that DrawnColour can tell it apart by position.
  MeshRenderer* plain = AddMesh("Plain", PrimitiveMeshes::Cube(), {0, 3, 0});
  EXPECT_EQ(plain->sharedMaterial(), nullptr);
  EXPECT_EQ(DrawnColour("Plain"), glm::vec4(1.0f));
  plain->material()->colour = {0.5f, 0.5f, 0.5f, 1.0f};
  // The edit must land on a copy, not on the default material itself.
  EXPECT_EQ(Material::DefaultLit()->colour, glm::vec4(1.0f));
  EXPECT_EQ(DrawnColour("Plain"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace engine
