#pragma once
// One numbered cell of the level selector: a check mark on a level already passed, the current
// mark on the level reached, a lock on a later one, whose press widget then takes no touch.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/UIButton.h"

namespace flingblade {

class LevelItem : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  ObjectRef currentMark;
  ObjectRef checkMark;
  engine::Handle<UIButton> buttonScript;
  int level = 0;
  ObjectRef lockMark;
  engine::Handle<engine::ui::Text> txtLevel;

  void SetUp(int id);
  void Refresh() { SetUp(level); }
  // The cell's press: starts its level through the stage flow.
  void OnPlay();
};

}  // namespace flingblade
