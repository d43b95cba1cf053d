// The shop's preview of the character: it shows what it is told with a change effect and the
// "Showing" animation each time, stores nothing, and keeps its place in view whatever the zoom.

#include "flow/PreferenceKeys.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "player/ChangeWeaponUI.h"
#include "tests/player/PlayerFixture.h"

namespace flingblade::testing {
namespace {

// The preview hangs under the camera as it does in the shop, at height 2 and depth 6 for a camera
// of size 7. The zoom test scales from these numbers, so changing them here changes what it must
// expect.
class CharacterPreviewTest : public PlayerFixture {
 protected:
  // The animation types are registered before the prefab is built, as its look carries an
  // Animator. The preview is switched on after it has its parent and place, and a frame runs
  // before the look is searched for. The pointers are asserted in the test, since a fatal
  // assertion can't be used in a constructor.
  CharacterPreviewTest() {
    engine::RegisterAnimTypes();
    camera = engine::CreateObject("Camera");
    camera->AddComponent<engine::Camera>()->orthographicSize = 7.0f;
    preview = Build("prefabs/player/CharacterPreview");
    preview->GetTransform().SetParent(&camera->GetTransform(), false);
    preview->GetTransform().SetLocalPosition({0.0f, 2.0f, 6.0f});
    preview->SetActive(true);
    headless.Step();
    look = engine::FindObjectOfType<ChangeWeaponUI>();
  }
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* preview = nullptr;
  ChangeWeaponUI* look = nullptr;
};

TEST_F(CharacterPreviewTest, EveryChangeShowsTheWeaponWithItsEffectAndShowingAndStoresNothing) {
  ASSERT_TRUE(look);
  ASSERT_TRUE(look->animator && look->meshFilter && look->skinMesh);
  EXPECT_EQ(look->meshFilter->mesh, look->weapons[0].mesh) << "nothing stored shows weapon 0";
  // The same id comes twice on purpose: the second pass shows that choosing the weapon already
  // shown still replays everything.
  for (int id : {4, 4}) {
    engine::SceneObject* before = look->weaponChangeEffect.Get();
    look->ShowEquipped(ItemType::Weapon, id);
    EXPECT_EQ(look->meshFilter->mesh, look->weapons[id].mesh);
    EXPECT_EQ(look->GetTransform().LocalPosition(), look->weapons[id].position);
    engine::SceneObject* effect = look->weaponChangeEffect.Get();
    ASSERT_TRUE(effect);
    EXPECT_NE(effect, before) << "a fresh effect, for the same weapon too";
    // The effect is a sibling of the look, not its child, so the look's own moves, such as the
    // shift to a weapon's position, don't carry it along.
    EXPECT_EQ(effect->Parent(), look->Owner().Parent()) << "left where it began";
    EXPECT_TRUE(look->animator->IsName("Showing"));
    // Three frames have run since the first pass, so a time of 0 on the second means the animation
    // started over instead of carrying on.
    EXPECT_NEAR(look->animator->GetCurrentNormalizedTime(), 0.0, 1e-6);
    headless.Step(3);
  }
  look->ShowEquipped(ItemType::Skin, 3);
  EXPECT_EQ(look->skinMesh->sharedMesh, look->skinInfos[3].mesh);
  look->ShowEquipped(ItemType::Weapon, 99);  // none such: the preview stays as it is
  EXPECT_EQ(look->meshFilter->mesh, look->weapons[4].mesh);
  // Weapons and a skin have been shown by now, yet neither key exists: storing the choice is left
  // to whoever equips the item.
  EXPECT_FALSE(engine::PreferenceStore::HasKey(PreferenceKeys::CurrentWeaponID));
  EXPECT_FALSE(engine::PreferenceStore::HasKey(PreferenceKeys::CurrentSkinID));
  headless.StepSeconds(1.0);
  EXPECT_TRUE(look->animator->IsName("Idle")) << "back to rest after showing";
}

// Doubling the size from 7 to 14 doubles what the view covers, so the height goes from 2 to 4 and
// the scale becomes 2. The depth stays 6, because distance doesn't change how large things look in
// an orthographic view.
TEST_F(CharacterPreviewTest, ItKeepsItsPlaceInViewWhenTheCameraZoomsOut) {
  camera->GetComponent<engine::Camera>()->orthographicSize = 14.0f;
  headless.Step();
  EXPECT_EQ(preview->GetTransform().LocalPosition(), glm::vec3(0.0f, 4.0f, 6.0f));
  EXPECT_EQ(preview->GetTransform().LocalScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace flingblade::testing
