// The equipped weapon and skin: the catalogue's indexes, the stored choice, the rebuilt convex
// shape, and the prefab's bones matching the skin meshes' bind poses.

#include <fstream>

#include <nlohmann/json.hpp>

#include "flow/PreferenceKeys.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/PreferenceStore.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "player/PlayerAssets.h"
#include "player/SkinCharacter.h"
#include "player/WeaponChange.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {

// Item ids are plain indexes into the weapon and skin lists, and the same numbers are stored as
// preferences. The tests therefore check the lists against the catalogue first, then what a change
// does to the object and to the store.
class EquipmentTest : public PlayerFixture {
 protected:
  // A frame runs before the components are looked up, so the tests see the look chosen at start. A
  // fatal failure here keeps the test body from running with null pointers.
  void SetUp() override {
    ASSERT_TRUE(Build("player/TestLevel"));
    headless.Step();
    weapon = engine::FindObjectOfType<WeaponChange>();
    skin = engine::FindObjectOfType<SkinCharacter>();
    ASSERT_TRUE(weapon && skin);
  }
  WeaponChange* weapon = nullptr;
  SkinCharacter* skin = nullptr;
};

// Catalogue entries and looks are paired by position alone, so an item added to the catalogue
// needs its look at the same index in the component's list.
TEST_F(EquipmentTest, EveryCatalogueItemHasItsLook) {
  std::ifstream in(headless.SourcePath("assets/catalogue/Catalogue.json"));
  const nlohmann::json catalogue = nlohmann::json::parse(in);
  const size_t weapons = catalogue["ListHeadsetItemData"].size();
  const size_t skins = catalogue["ListSkinItemData"].size();
  EXPECT_EQ(weapon->weapons.size(), weapons);
  EXPECT_EQ(skin->skinInfos.size(), skins);
  for (size_t i = 0; i < weapons; ++i) {
    SCOPED_TRACE("weapon " + std::to_string(i));
    const auto& mesh = weapon->weapons[i].weapon;
    ASSERT_TRUE(mesh);
    // The grip hangs below the origin and the blade runs up +y, so a throw leads with it.
    EXPECT_LT(mesh->BoundsMin().y, -0.25f);
    EXPECT_GT(mesh->BoundsMax().y, 0.5f);
    EXPECT_GT(weapon->weapons[i].gripRight.y, weapon->weapons[i].gripLeft.y);
  }
  for (size_t i = 0; i < skins; ++i) {
    SCOPED_TRACE("skin " + std::to_string(i));
    ASSERT_TRUE(skin->skinInfos[i].mesh && skin->skinInfos[i].texture);
    // A skin mesh has one bind pose per bone; a different count would leave vertices weighted to
    // bones that have no pose.
    EXPECT_EQ(skin->skinInfos[i].mesh->bindPoses.size(), PlayerAssets::Bones().size());
  }
}

// With no stored id both components fall back to entry 0. The skin's texture is read from the
// drawn material, so the check covers what is rendered and not just the mesh.
TEST_F(EquipmentTest, NothingStoredShowsIndexZero) {
  EXPECT_EQ(Find("Weapon")->GetComponent<engine::MeshFilter>()->mesh, weapon->weapons[0].weapon);
  EXPECT_FALSE(weapon->isRotate);
  EXPECT_EQ(skin->skinMesh->sharedMesh, skin->skinInfos[0].mesh);
  EXPECT_EQ(skin->skinMesh->DrawnMaterial().mainTexture, skin->skinInfos[0].texture);
}

TEST_F(EquipmentTest, ChangingTheWeaponRebuildsItsShapeAndSpinAndStoresIt) {
  struct Case {
    int id;
    bool spins;
  };
  // The ids alternate between spinning and still weapons, so the flag must be both set and
  // cleared. Coming back to 3 shows that a shape is rebuilt correctly for a weapon used before.
  for (const Case& c : {Case{1, true}, Case{3, false}, Case{4, true}, Case{3, false}}) {
    SCOPED_TRACE(c.id);
    weapon->ChangeWeapon(c.id);
    headless.Step();  // the old shape goes at the end of the frame
    EXPECT_EQ(weapon->isRotate, c.spins);
    EXPECT_EQ(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentWeaponID), c.id);
    const auto colliders = weapon->Owner().GetComponents<engine::MeshCollider>();
    // Exactly one collider may remain: a leftover would keep the previous weapon's outline solid
    // alongside the new one.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_TRUE(colliders[0]->Convex());
    EXPECT_EQ(colliders[0]->GetMesh(), weapon->weapons[c.id].weapon);
    // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
    // whole rotation.
    EXPECT_NEAR(glm::dot(weapon->GetTransform().LocalRotation(), weapon->weapons[c.id].angle), 1.0f,
                1e-5f);
    EXPECT_EQ(weapon->gripRight->GetTransform().LocalPosition(), weapon->weapons[c.id].gripRight);
  }
}

// Valid choices other than 0 come first, so "unchanged" can be told from a reset to the default.
// Then 99 lies past the end of the list and -1 before its start; both must leave the stored id
// alone, and the skin's mesh too.
TEST_F(EquipmentTest, AnIndexWithoutAnEntryChangesNothing) {
  weapon->ChangeWeapon(2);
  skin->ChangeSkin(5);
  weapon->ChangeWeapon(99);
  skin->ChangeSkin(-1);
  EXPECT_EQ(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentWeaponID), 2);
  EXPECT_EQ(engine::PreferenceStore::GetInt(PreferenceKeys::CurrentSkinID), 5);
  EXPECT_EQ(skin->skinMesh->sharedMesh, skin->skinInfos[5].mesh);
}

// Skinning refers to bones by index, so the renderer's bones must come in the same order as
// PlayerAssets::Bones, not merely contain the same names.
TEST_F(EquipmentTest, TheSkinsBindPosesMatchThePrefabsBones) {
  const auto& bones = PlayerAssets::Bones();
  engine::SkinnedMeshRenderer* body = skin->skinMesh.Get();
  ASSERT_EQ(body->bones.size(), bones.size());
  // Measured before anything moved: a fresh copy of the prefab.
  engine::SceneObject* fresh = Build("prefabs/player/Player");
  ASSERT_TRUE(fresh);
  for (size_t i = 0; i < bones.size(); ++i) {
    SCOPED_TRACE(bones[i].name);
    EXPECT_EQ(body->bones[i]->Name(), bones[i].name);
    engine::SceneObject* named = nullptr;
    // The visitor returns true to go on and false to stop, so the walk ends at the first object
    // with the bone's name.
    fresh->VisitSubtree(true, [&](const engine::SceneObject& o) {
      if (o.Name() == bones[i].name) named = const_cast<engine::SceneObject*>(&o);
      return named == nullptr;
    });
    ASSERT_TRUE(named);
    // The position is taken relative to the copy's root, so where the copy stands in the scene
    // doesn't matter.
    const glm::vec3 p =
        fresh->GetTransform().InverseTransformPoint(named->GetTransform().Position());
    EXPECT_NEAR(glm::distance(p, bones[i].position), 0.0f, 1e-5f);
  }
}

}  // namespace flingblade::testing
