/*
 * Finds faults in level templates by building them in an engine without playing them. CheckAll
 * first reads the level limit and camera measures from the game scene, compares the limit with the
 * level files present, and then has CheckLevel build each level within it. CheckLevel turns what
 * the engine logs during the build into faults and passes the built tree to the checks for the
 * player rig, the camera markers and the enemies. All of them append to one list, so one fault
 * does not hide the next, and an empty list means none was found.
 */
#include "tools/levels/LevelCheck.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "enemies/Boss.h"
#include "enemies/CharacterRagdoll.h"
#include "enemies/Enemy.h"
#include "flow/GameLayers.h"
#include "flow/LevelController.h"
#include "flow/SingleLevelController.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/slicing/SliceTarget.h"
#include "player/CameraFollow.h"
#include "player/Player.h"
#include "player/TouchController.h"
#include "tools/levels/LevelEngine.h"

namespace flingblade::levels {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kGameScene = "scenes/Game.json";
// The view height that bottomReserve is measured against in CheckMarkers.
constexpr float kReferenceHeight = 1920.0f;

// The first component of this type anywhere in a scene or template file.
const Json* FindComponent(const Json& node, const std::string& type) {
  // Searches depth first and tests an object before its fields. The json type keeps object fields
  // sorted by key, so the first match among them follows key order, not the order in the file. The
  // result points into node and is valid only as long as node is.
  if (node.is_object()) {
    if (node.contains("type") && node["type"] == type) return &node;
    for (const auto& [key, value] : node.items()) {
      if (const Json* found = FindComponent(value, type)) return found;
    }
  } else if (node.is_array()) {
    for (const Json& value : node) {
      if (const Json* found = FindComponent(value, type)) return found;
    }
  }
  return nullptr;
}

// Names joined from the level's root down to the object, such as "Level_2/Enemy/Head"; for the
// root itself just its name.
std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
  std::string path = object.Name();
  for (const engine::SceneObject* up = object.Parent(); up && &object != &root; up = up->Parent()) {
    path = up->Name() + "/" + path;
    // Stops at the root so that the holder CheckLevel puts above it stays out of the path.
    if (up == &root) break;
  }
  return path;
}

// Adds the file and the object's path to each message for one level. It keeps a reference to the
// caller's list and a pointer to the root, so both must outlive it.
class LevelFaults {
 public:
  LevelFaults(std::string file, const engine::SceneObject* root, std::vector<LevelFault>& faults)
      : file_(std::move(file)), root_(root), faults_(faults) {}

  void Add(const engine::SceneObject* object, std::string message) {
    faults_.push_back({file_, object ? PathOf(*object, *root_) : "", std::move(message)});
  }

 private:
  std::string file_;
  const engine::SceneObject* root_;
  std::vector<LevelFault>& faults_;
};

void CheckPlayer(const engine::SceneObject& root, LevelFaults& faults) {
  const std::vector<TouchController*> controls =
      root.GetComponentsInChildren<TouchController>(true);
  // Without a touch control the checks below have nothing to look at, so this one fault stands for
  // the whole rig.
  if (controls.empty()) {
    faults.Add(&root, "no player rig: nothing takes the throw (no TouchController)");
    return;
  }
  if (controls.size() > 1) faults.Add(&root, "more than one player rig (TouchController)");
  if (root.GetComponentsInChildren<Player>(true).empty()) {
    faults.Add(&root, "the player rig has no player body (Player)");
  }
  // With several rigs each is checked, so a fault in a surplus one is reported as well.
  for (const TouchController* control : controls) {
    const engine::SceneObject* owner = &control->Owner();
    if (!control->weapon) faults.Add(owner, "the touch control has no weapon to throw");
    if (!control->boxCheck) faults.Add(owner, "the touch control has no wall probe (boxCheck)");
    if (!control->directionOb)
      faults.Add(owner, "the touch control has no aim arrow (directionOb)");
  }
}

void CheckMarkers(const engine::SceneObject& root, const LevelFrame& frame, LevelFaults& faults) {
  const engine::SceneObject* markers[2] = {nullptr, nullptr};
  const char* tags[2] = {"MaxLeft", "MaxRight"};
  for (int i = 0; i < 2; ++i) {
    root.VisitSubtree(true, [&](const engine::SceneObject& o) {
      if (!o.CompareTag(tags[i])) return true;
      if (markers[i]) faults.Add(&o, std::string("a second \"") + tags[i] + "\" marker");
      // The first marker found stays the one measured below; further ones only add a fault.
      markers[i] = markers[i] ? markers[i] : &o;
      return true;
    });
    if (!markers[i]) faults.Add(&root, std::string("no \"") + tags[i] + "\" marker for the camera");
  }
  // The height check compares the two markers, so it needs both.
  if (!markers[0] || !markers[1]) return;
  // Turns the reserve into world units: its share of the reference height times the full view
  // height, which is twice cameraSize. A reserve of 192 at cameraSize 5 gives 192 / 1920 * 2 * 5 =
  // 1.
  const float reserve = frame.bottomReserve / kReferenceHeight * 2.0f * frame.cameraSize;
  const float leftY = markers[0]->GetTransform().Position().y;
  const float rightY = markers[1]->GetTransform().Position().y;
  // With leftY given for both markers this is the range for the left marker's height alone; the
  // next line gives the range for the real pair.
  const glm::vec2 range = CameraFollow::HeightRange(leftY, leftY, frame.cameraSize, reserve);
  const glm::vec2 reach = CameraFollow::HeightRange(leftY, rightY, frame.cameraSize, reserve);
  // The lowest height taken from the left marker must not lie above the top of the real range;
  // equal heights pass.
  if (range.x > reach.y) {
    faults.Add(markers[1], "\"MaxRight\" at height " + std::to_string(rightY) +
                               " leaves the camera no height to follow the weapon: it needs to be "
                               "at least " +
                               std::to_string(range.x + frame.cameraSize) + " for \"MaxLeft\" at " +
                               std::to_string(leftY));
  }
}

// The limbs are the bodies the weapon strikes: off the enemy layer, the weapon passes through
// them. They are the character itself, its root bone (the armature's first child) and every bone
// jointed to another; a held weapon or a hat rides along without being one.
void CheckLimbLayers(const engine::SceneObject& character, LevelFaults& faults) {
  auto check = [&](const engine::SceneObject& o) {
    if (o.Layer() != GameLayers::kEnemyLimb) {
      faults.Add(&o, "a limb off the \"Enemy\" layer (layer " + std::to_string(o.Layer()) + ")");
    }
  };
  check(character);
  const engine::Transform& transform = character.GetTransform();
  // No fault here for a character without children, as CheckSliceBody reports it.
  if (transform.ChildCount() == 0) return;
  // The order of children matters: the first is taken as the armature, while CheckSliceBody
  // expects the body in the second.
  const engine::Transform& armature = *transform.GetChild(0);
  if (armature.ChildCount() > 0) check(armature.GetChild(0)->Owner());
  armature.Owner().VisitSubtree(true, [&](const engine::SceneObject& o) {
    if (o.GetComponent<engine::ConfigurableJoint>()) check(o);
    return true;
  });
}

// Goes by position: a SliceTarget on another child, or deeper inside the second one, does not
// count.
void CheckSliceBody(const engine::SceneObject& character, LevelFaults& faults) {
  const engine::Transform& transform = character.GetTransform();
  if (transform.ChildCount() < 2) {
    faults.Add(&character, "no second child to hold the sliceable body (SliceTarget)");
    return;
  }
  const engine::SceneObject& second = transform.GetChild(1)->Owner();
  if (!second.GetComponent<engine::SliceTarget>()) {
    faults.Add(&second, "the second child holds no sliceable body (SliceTarget)");
  }
}

// Every struck character counts for the referee by its tag; the humanoid ones (enemies and the
// boss) are also cut through their second child and struck through their limbs. A cannon is a
// struck character with neither.
void CheckEnemies(const engine::SceneObject& root, LevelFaults& faults) {
  int enemies = 0;
  int bosses = 0;
  root.VisitSubtree(true, [&](const engine::SceneObject& o) {
    // A character with both components is treated as a boss.
    const bool boss = o.GetComponent<Boss>() != nullptr;
    const bool humanoid = boss || o.GetComponent<Enemy>() != nullptr;
    // Objects that are not struck characters matter only if their tag says they are.
    if (!o.GetComponent<CharacterRagdoll>()) {
      if (o.CompareTag("Enemy") || o.CompareTag("Boss")) {
        faults.Add(&o, "tagged \"" + o.Tag() +
                           "\" but has no enemy or boss component: the level waits for it forever");
      }
      return true;
    }
    // Whatever is not a boss, a cannon included, has to carry the "Enemy" tag.
    const std::string tag = boss ? "Boss" : "Enemy";
    // A wrong tag is reported, but the character is still counted, so the totals below go by
    // components and not by tags.
    if (!o.CompareTag(tag)) {
      faults.Add(&o,
                 "tagged \"" + o.Tag() + "\", not \"" + tag + "\": the referee does not count it");
    }
    (boss ? bosses : enemies) += 1;
    if (humanoid) {
      CheckLimbLayers(o, faults);
      CheckSliceBody(o, faults);
    } else if (o.Layer() != GameLayers::kEnemyLimb) {
      // A cannon has no limbs to look through, so only its own layer is tested.
      faults.Add(&o, "off the \"Enemy\" layer (layer " + std::to_string(o.Layer()) + ")");
    }
    return true;
  });
  if (enemies + bosses == 0) faults.Add(&root, "no enemy or boss to defeat");
  if (enemies > 0 && bosses > 0) {
    faults.Add(&root,
               "a boss beside enemies: the referee counts the enemies only, so the level "
               "is won with the boss standing");
  }
}

}  // namespace

LevelCheck::LevelCheck(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

// Takes the measures from the first component of each type in the game scene. When it returns
// false, frame may already hold some of the values read and must not be used.
bool ReadLevelFrame(const std::string& assetsDir, LevelFrame& frame, std::string& error) {
  const fs::path path = fs::path(assetsDir) / kGameScene;
  std::ifstream in(path);
  // Exceptions are off, so text that is not JSON comes back as a discarded value and is reported
  // like an unreadable file.
  const Json scene = Json::parse(in, nullptr, false);
  if (!in || scene.is_discarded()) {
    error = "cannot read the game scene as JSON";
    return false;
  }
  const Json* stage = FindComponent(scene, "StageController");
  const Json* camera = FindComponent(scene, "Camera");
  const Json* follow = FindComponent(scene, "CameraFollow");
  // A missing component, a missing field and a value that is not a number all become -1, which the
  // range test below refuses for each of the three measures. A bottomReserve of 0 is allowed.
  auto number = [](const Json* component, const char* field) {
    return component && component->contains(field) && (*component)[field].is_number()
               ? (*component)[field].get<double>()
               : -1.0;
  };
  frame.levelLimit = static_cast<int>(number(stage, "LevelLimit"));
  frame.cameraSize = static_cast<float>(number(camera, "orthographicSize"));
  frame.bottomReserve = static_cast<float>(number(follow, "bottomReserve"));
  if (frame.levelLimit < 1 || frame.cameraSize <= 0 || frame.bottomReserve < 0) {
    error =
        "needs StageController.LevelLimit (1 or more), the Camera's orthographicSize and "
        "CameraFollow.bottomReserve";
    return false;
  }
  return true;
}

std::vector<LevelFault> LevelCheck::CheckAll() {
  std::vector<LevelFault> faults;
  std::string error;
  // The limit and the camera measures feed the later checks, so without them the scene's fault is
  // the only one reported.
  if (!ReadLevelFrame(assetsDir_, frame_, error)) {
    faults.push_back({kGameScene, "", error});
    return faults;
  }
  // Has to exist before the first template is loaded and stays until the last level is checked.
  LevelEngine engine(assetsDir_);
  // Made only to read the default template folder, so the check looks where the controller's own
  // default points.
  const LevelController loader;
  // A set, so a number found twice is checked once and the levels come in ascending order.
  std::set<int> numbers;
  const fs::path folder = fs::path(assetsDir_) / loader.templateFolder;
  std::error_code listing;
  // With the error code a folder that cannot be opened gives no entries instead of throwing, and
  // every level up to the limit is then reported as missing.
  for (const auto& entry : fs::directory_iterator(folder, listing)) {
    int number = 0;
    if (entry.path().extension() == ".json" &&
        LevelController::ReadLevelNumber(entry.path().stem().string(), number)) {
      numbers.insert(number);
    }
  }
  // With a limit of 5 and files for 1, 2, 4 and 6, this reports 3 and 5 as missing; the next loop
  // reports 6 as never played and builds 1, 2 and 4.
  for (int number = 1; number <= frame_.levelLimit; ++number) {
    if (!numbers.count(number)) {
      faults.push_back(
          {loader.templateFolder + LevelController::levelPrefix + std::to_string(number) + ".json",
           "", "missing: LevelLimit is " + std::to_string(frame_.levelLimit)});
    }
  }
  for (int number : numbers) {
    if (number > frame_.levelLimit) {
      faults.push_back(
          {loader.templateFolder + LevelController::levelPrefix + std::to_string(number) + ".json",
           "", "never played: LevelLimit is " + std::to_string(frame_.levelLimit)});
    } else {
      CheckLevel(number, faults);
    }
  }
  return faults;
}

// Loads and builds one level, then checks the built tree. Needs frame_ filled by ReadLevelFrame
// and a running engine, both of which CheckAll sets up first.
void LevelCheck::CheckLevel(int number, std::vector<LevelFault>& faults) {
  const LevelController loader;
  const std::string path =
      loader.templateFolder + LevelController::levelPrefix + std::to_string(number);
  const std::string file = path + ".json";
  std::vector<std::string> errors;
  // Collects everything above Info level logged while the template is loaded and built, so trouble
  // that still leaves a usable root is reported too.
  engine::Log::SetListener([&errors](engine::LogLevel level, const std::string& message) {
    if (level != engine::LogLevel::Info) errors.push_back(message);
  });
  std::string error;
  auto source = engine::Resources::Load<engine::Template>(path, &error);
  // Built under an inactive holder, the level's components wake to nothing: only the template
  // and its references are tried, not a play of it.
  engine::SceneObject* holder = engine::CreateObject("LevelCheck");
  // Has to come before Instantiate, or the level would be built under an active parent.
  holder->SetActive(false);
  engine::SceneObject* root =
      source ? engine::Instantiate(*source, &holder->GetTransform()) : nullptr;
  // The listener writes to the local errors list, so it must be gone before this function returns.
  engine::Log::SetListener(nullptr);
  if (!source) faults.push_back({file, "", error});
  for (const std::string& message : errors) faults.push_back({file, "", message});
  // Without a root only the load and build messages are reported, as there is no tree to check.
  if (root) {
    LevelFaults found(file, root, faults);
    if (!root->GetComponent<SingleLevelController>()) {
      found.Add(root, "the root has no level component (SingleLevelController)");
    }
    CheckPlayer(*root, found);
    CheckMarkers(*root, frame_, found);
    CheckEnemies(*root, found);
  }
  // Comes last because the checks and found still use objects under the holder. The faults keep
  // paths as text, not pointers to those objects.
  engine::Destroy(holder);
}

// The object part is left out when a fault concerns the file as a whole, as with a missing level.
std::string Describe(const LevelFault& fault) {
  return fault.file + ": " + (fault.object.empty() ? "" : fault.object + ": ") + fault.message;
}

}  // namespace flingblade::levels
