/*
 * Fills one cell from its level number and the saved progress, and hands its press to the stage
 * flow. SetUp stores the number first, which lets Refresh run it again and OnPlay start that
 * level.
 */
#include "ui/LevelItem.h"

#include <string>

#include "flow/DataController.h"
#include "flow/GlobalController.h"
#include "flow/StageController.h"

namespace flingblade {
namespace {

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void LevelItem::SetUp(int id) {
  level = id;
  if (engine::ui::Text* caption = txtLevel.Get()) caption->text = std::to_string(id);
  const GlobalController* global = GlobalController::Instance();
  bool done = false;
  bool current = false;
  bool locked = false;
  if (global && global->ForTesting) {
    done = true;
  } else {
    const DataController* data = DataController::Instance();
    const int reached = data ? data->Data.LevelIndex : 0;
    // With 5 reached, cell 4 is done, 5 is current and 6 is locked. Without a DataController the
    // level reached counts as 0, so cells from 1 up are locked.
    done = id < reached;
    current = id == reached;
    locked = id > reached;
  }
  SetActive(currentMark, current);
  SetActive(checkMark, done);
  SetActive(lockMark, locked);
  if (UIButton* press = buttonScript.Get()) press->SetEnabled(!locked);
}

void LevelItem::OnPlay() {
  if (StageController* stage = StageController::Instance()) stage->ForceStartLevel(level);
}

}  // namespace flingblade
