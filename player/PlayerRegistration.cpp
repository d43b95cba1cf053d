/*
 * Makes the player folder's components known to the component registry, and its code-made assets
 * known to Resources. RegisterPlayerTypes first installs the aim preview's lookup and registers
 * the slicer's types, then adds each component under a name, with the fields and methods reachable
 * by name. RegisterPlayerAssets is separate because it has to run again for each new engine.
 */
#include "player/PlayerRegistration.h"

#include "flow/AimPreview.h"
#include "flow/Implementation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/slicing/SlicingRegistration.h"
#include "player/AngularSpeedLimit.h"
#include "player/Balance.h"
#include "player/BreakableRegistration.h"
#include "player/CameraFollow.h"
#include "player/ChangeWeaponUI.h"
#include "player/CheckGround.h"
#include "player/CheckWeapon.h"
#include "player/FixRotation.h"
#include "player/Hand.h"
#include "player/IgnoreCollier.h"
#include "player/IgnoreForce.h"
#include "player/KillPictures.h"
#include "player/KillUI.h"
#include "player/Player.h"
#include "player/PlayerAssets.h"
#include "player/PreviewInView.h"
#include "player/Ragdoll.h"
#include "player/SetPosition.h"
#include "player/SkinCharacter.h"
#include "player/TimedDestroy.h"
#include "player/TouchController.h"
#include "player/Weapon.h"
#include "player/WeaponChange.h"

namespace flingblade {

// The strings are the names templates use, while the member pointers tie them to the code. A
// member can be renamed freely, but changing a string breaks every template that uses it.
void RegisterPlayerTypes() {
  // Where the hint's ghost drag finds the aim arrow.
  Implementation<AimPreview>::Install([]() -> AimPreview* { return TouchController::Instance(); });
  // The weapon takes over the cutter's fields, so the slicer's types come first.
  engine::RegisterSlicingTypes();
  auto& registry = engine::ComponentRegistry::Instance();
  // Player stands for the whole batch: once it is found, everything below is skipped. The lookup
  // and the slicer's types above are still handled on every call.
  if (registry.Find("Player")) return;
  RegisterBreakableTypes();
  // colliders and joints are not listed, because Start fills them from the hierarchy and would
  // discard a template's values.
  registry.Register<Player>("Player")
      .Field("isDead", &Player::isDead)
      .Field("rbs", &Player::rbs)
      .Field("skinnedMeshRenderer", &Player::skinnedMeshRenderer)
      .Field("balance", &Player::balance)
      .Field("hand", &Player::hand)
      .Method("ResetV", &Player::ResetV)
      .Method("ChangeColor", &Player::ChangeColor);
  registry.Register<Balance>("Balance")
      .Field("uprightTorque", &Balance::uprightTorque)
      .Field("uprightTorqueFunction", &Balance::uprightTorqueFunction)
      .Field("rotationTorque", &Balance::rotationTorque)
      .Field("torso", &Balance::torso);
  // This type and the next two have no fields to set; registering them only makes their names
  // known.
  registry.Register<FixRotation>("FixRotation");
  registry.Register<IgnoreCollier>("IgnoreCollier");
  registry.Register<IgnoreForce>("IgnoreForce");
  // originalPos is left out, because Start reads it from the child.
  registry.Register<SetPosition>("SetPosition").Field("child", &SetPosition::child);
  // isAppear only records the state. Setting it from a template does not recolour the sprites;
  // Appear and Disappear do that.
  registry.Register<Ragdoll>("Ragdoll")
      .Field("colliders", &Ragdoll::colliders)
      .Field("spriteRenderers", &Ragdoll::spriteRenderers)
      .Field("isAppear", &Ragdoll::isAppear)
      .Method("Appear", &Ragdoll::Appear)
      .Method("Disappear", &Ragdoll::Disappear);
  registry.Register<AngularSpeedLimit>("AngularSpeedLimit")
      .Field("maxAngularVelocity", &AngularSpeedLimit::maxAngularVelocity);
  registry.Register<TimedDestroy>("TimedDestroy").Field("lifetime", &TimedDestroy::lifetime);

  // Most keys equal their member's name, but defaulForce sets defaultForce, so a template has to
  // use the key as spelled here.
  registry.Register<TouchController>("TouchController")
      .Field("weapon", &TouchController::weapon)
      .Field("directionOb", &TouchController::directionOb)
      .Field("boxCheck", &TouchController::boxCheck)
      .Field("defaulForce", &TouchController::defaultForce)
      .Field("defaultLength", &TouchController::defaultLength)
      .Field("ratio", &TouchController::ratio)
      .Field("gameControl", &TouchController::gameControl)
      .Field("ragdoll", &TouchController::ragdoll)
      .Field("weaponChange", &TouchController::weaponChange)
      .Field("appear", &TouchController::appear)
      .Field("disAppear", &TouchController::disAppear);
  registry.Register<CheckGround>("CheckGround")
      .Field("boxCheck", &CheckGround::boxCheck)
      .Field("weapon", &CheckGround::weapon);
  registry.Register<Hand>("Hand")
      .Field("leftHand", &Hand::leftHand)
      .Field("rightHand", &Hand::rightHand)
      .Field("posLeft", &Hand::posLeft)
      .Field("posRight", &Hand::posRight)
      .Field("touchController", &Hand::touchController)
      .Field("isFirst", &Hand::isFirst);
  registry.Register<CheckWeapon>("CheckWeapon");
  // Only the weapon's own fields are listed; those of the cutter come through Inherits, which
  // names the base by its registered string.
  registry.Register<Weapon>("Weapon")
      .Inherits("Cutter")
      .Field("cameraFollow", &Weapon::cameraFollow)
      .Field("gameControl", &Weapon::gameControl)
      .Field("isBoss", &Weapon::isBoss)
      .Field("force", &Weapon::force)
      .Field("radius", &Weapon::radius)
      .Field("particle", &Weapon::particle)
      .Field("killUI", &Weapon::killUI)
      .Field("mask", &Weapon::mask);
  registry.Register<KillUI>("KillUI")
      .Field("headShot", &KillUI::headShot)
      .Field("killImage", &KillUI::killImage);

  // The key player sets playerObject; the other keys match their members.
  registry.Register<CameraFollow>("CameraFollow")
      .Field("player", &CameraFollow::playerObject)
      .Field("target", &CameraFollow::target)
      .Field("smoothTime", &CameraFollow::smoothTime)
      .Field("waitTime", &CameraFollow::waitTime)
      .Field("gamePlay", &CameraFollow::gamePlay)
      .Field("cam", &CameraFollow::cam)
      .Field("bottomReserve", &CameraFollow::bottomReserve)
      .Method("StartFollow", &CameraFollow::StartFollow)
      .Method("RoomOut", &CameraFollow::RoomOut);

  // WeaponChange and ChangeWeaponUI each have a weapons field of their own, just as SkinCharacter
  // and ChangeWeaponUI each have skinInfos. A template sets them separately, so a change to one
  // list has to be made in the other where both should agree.
  registry.Register<WeaponChange>("WeaponChange")
      .Field("weaponMesh", &WeaponChange::weaponMesh)
      .Field("weapons", &WeaponChange::weapons)
      .Field("gripLeft", &WeaponChange::gripLeft)
      .Field("gripRight", &WeaponChange::gripRight)
      .Method("ChangeWeapon", &WeaponChange::ChangeWeapon);
  registry.Register<SkinCharacter>("SkinCharacter")
      .Field("skinMesh", &SkinCharacter::skinMesh)
      .Field("skinInfos", &SkinCharacter::skinInfos)
      .Method("ChangeSkin", &SkinCharacter::ChangeSkin);
  // Only the reference size is set by key. The placement and scale it works from are read from the
  // object's own transform in Awake.
  registry.Register<PreviewInView>("PreviewInView")
      .Field("referenceSize", &PreviewInView::referenceSize);
  registry.Register<ChangeWeaponUI>("ChangeWeaponUI")
      .Field("skinMesh", &ChangeWeaponUI::skinMesh)
      .Field("meshFilter", &ChangeWeaponUI::meshFilter)
      .Field("weapons", &ChangeWeaponUI::weapons)
      .Field("animator", &ChangeWeaponUI::animator)
      .Field("particle", &ChangeWeaponUI::particle)
      .Field("skinInfos", &ChangeWeaponUI::skinInfos)
      .Method("ChangeWeapon", &ChangeWeaponUI::ChangeWeapon)
      .Method("ChangeSkin", &ChangeWeaponUI::ChangeSkin);
}

// Unlike the types, this has no guard against running twice, since a repeat is what brings the
// assets back after an engine restart.
void RegisterPlayerAssets() {
  PlayerAssets::Register();
  KillPictures::Register();
}

}  // namespace flingblade
