#pragma once
// The level selector: a scrolling grid of numbered cells, three to a row, from 1 to the stage
// flow's LevelLimit, rebuilt on every Show and scrolled to the row of the level reached.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/LevelItem.h"

namespace flingblade {

class LevelSelectorUI : public engine::Component {
 public:
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  engine::Handle<engine::SceneObject> content;  // the panel that zooms in and out
  engine::Handle<engine::SceneObject> grid;
  engine::Handle<LevelItem> cellTemplate;  // copied once per level; kept outside the grid
  engine::Handle<engine::ui::ScrollRect> scroll;
  std::vector<engine::Handle<LevelItem>> listLevels;

  // The scroll view's position (1 top, 0 bottom) that shows the row of the level reached, with
  // three cells to a row.
  static float ScrollTarget(int levelIndex, int levelLimit);

  void Show();
  void Hide();
  void SetUp();
  void Refresh();

 private:
  engine::Sequence ScrollToCurrentRow();
};

}  // namespace flingblade
