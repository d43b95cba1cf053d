// Grid and horizontal layout groups put their children at known places; a content size fitter
// makes a grid as tall as its rows.

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Places children under grid and horizontal groups and compares their boxes, in canvas units, with
// places worked out by hand. Container makes a fresh canvas on each call, Children or MakeRect
// fills it, a forced canvas pass runs the layout, and Box reads the result. The settings go in
// before that pass, since the boxes are read straight after it. Other tests cover inactive
// children, a cell moved by hand between passes, and a container whose height follows its grid.
class LayoutGroupTest : public UIScene {
 protected:
  // A 1000 x 800 container centred on the canvas: its upper-left corner is (40, 1360).
  SceneObject* Container() { return MakeRect(MakeCanvas(), "container", {0, 0}, {1000, 800}); }

  std::vector<SceneObject*> Children(SceneObject* parent, int count, glm::vec2 size = {50, 50}) {
    std::vector<SceneObject*> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(MakeRect(parent, "child" + std::to_string(i), {0, 0}, size));
    }
    return children;
  }

  // Corner 0 is the lower left and corner 2 the upper right, so x, y and z, w of the result are
  // opposite corners.
  static glm::vec4 Box(SceneObject* object) {
    const auto c = object->GetComponent<RectTransform>()->CanvasCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
};

struct GridCase {
  const char* name;
  GridConstraint constraint;
  int constraintCount;
  // The corner says where child 0 sits within the block of cells, while the alignment places the
  // block in the container. LowerRight with UpperLeft alignment therefore puts child 0 at the
  // lower right of a block that itself stays at the upper left.
  GridCorner corner;
  // The axis is the direction filled first: Vertical with two rows puts child 1 under child 0, not
  // beside it.
  GridAxis axis;
  TextAnchor alignment;
  int children;
  int probe;
  glm::vec4 box;  // lower-left and upper-right of child `probe`
};

TEST_F(LayoutGroupTest, GridPlacesCellsInOrder) {
  // Three cells need 3 * 300 + 2 * 10 = 920 of the 960 padded width; a fourth would need 1230.
  // Child 4 is then in the second row and second column: its left is 40 + 20 + 310 = 370 and its
  // top 1360 - 10 - 220 = 1130.
  const GridCase cases[] = {
      // Padding 20 left, 10 top; 300 x 200 cells 10 apart across and 20 down: three fit.
      {"flexible rows of three",
       GridConstraint::Flexible,
       0,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       TextAnchor::UpperLeft,
       7,
       4,
       {370, 930, 670, 1130}},
      {"flexible, second row starts left",
       GridConstraint::Flexible,
       0,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       TextAnchor::UpperLeft,
       7,
       6,
       {60, 710, 360, 910}},
      // Two columns from the lower-right: child 0 at the lower right of a 2 x 2 block.
      {"fixed columns from the lower right",
       GridConstraint::FixedColumnCount,
       2,
       GridCorner::LowerRight,
       GridAxis::Horizontal,
       TextAnchor::UpperLeft,
       3,
       0,
       {370, 930, 670, 1130}},
      {"filled down the columns",
       GridConstraint::FixedRowCount,
       2,
       GridCorner::UpperLeft,
       GridAxis::Vertical,
       TextAnchor::UpperLeft,
       4,
       1,
       {60, 930, 360, 1130}},
      // Centred: a row of two (610 wide) sits in the middle of the 960 padded width.
      {"centred block",
       GridConstraint::FixedColumnCount,
       2,
       GridCorner::UpperLeft,
       GridAxis::Horizontal,
       TextAnchor::UpperCenter,
       2,
       0,
       {235, 1150, 535, 1350}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* container = Container();
    auto* grid = container->AddComponent<GridLayoutGroup>();
    // The order is left, right, top, bottom.
    grid->padding = {20, 20, 10, 10};
    grid->cellSize = {300, 200};
    grid->spacing = {10, 20};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    // The children are made 50 x 50, yet the expected boxes are 300 x 200: the grid gives them its
    // cell size.
    const auto children = Children(container, c.children);
    Canvas::ForceUpdateCanvases();
    const glm::vec4 box = Box(children[c.probe]);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-3f) << "coordinate " << i;
    // The parent is the canvas that Container made for this case, so the whole tree goes before
    // the next case builds its own.
    Destroy(container->Parent());
    headless.Step();
  }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoCell) {
  SceneObject* container = Container();
  auto* grid = container->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  const auto children = Children(container, 3);
  // Child 1 must move up into the first cell, whose upper-left corner is the container's own (40,
  // 1360).
  children[0]->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Box(children[1]), glm::vec4(40, 1260, 140, 1360));
  EXPECT_EQ(Box(children[2]), glm::vec4(140, 1260, 240, 1360));
}

TEST_F(LayoutGroupTest, ACellKeepsAPressDipUntilTheGridMovesItsCells) {
  SceneObject* container = Container();
  auto* grid = container->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  const auto children = Children(container, 2);
  Canvas::ForceUpdateCanvases();
  Transform& cell = children[1]->GetTransform();
  cell.SetLocalPosition(cell.LocalPosition() + glm::vec3(0, -5, 0));  // what the press tween does
  // Two passes with the grid unchanged: the dip has to outlast repeated layout, not just the first
  // pass after the move.
  Canvas::ForceUpdateCanvases();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Box(children[1]), glm::vec4(140, 1255, 240, 1355));
  // A new cell width moves child 1 from x = 140 to 40 + 120 = 160. Being placed again also drops
  // the dip, so its bottom returns from 1255 to 1260.
  grid->cellSize = {120, 100};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Box(children[1]), glm::vec4(160, 1260, 280, 1360));
}

struct RowCase {
  const char* name;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  TextAnchor alignment;
  std::vector<glm::vec4> boxes;
};

TEST_F(LayoutGroupTest, HorizontalGroupSharesTheWidth) {
  // Children of 100, 200 and 100 by 50, 10 apart, padding 20 left and 30 top in 1000 x 800.
  const RowCase cases[] = {
      {"own sizes, centred",
       false,
       false,
       false,
       false,
       TextAnchor::MiddleCenter,
       {{340, 920, 440, 970}, {450, 920, 650, 970}, {660, 920, 760, 970}}},
      {"own sizes from the upper left",
       false,
       false,
       false,
       false,
       TextAnchor::UpperLeft,
       {{60, 1280, 160, 1330}, {170, 1280, 370, 1330}, {380, 1280, 480, 1330}}},
      // Spare 560 spread as 186.67 more per slot; each child centred in its slot.
      {"expanded slots",
       false,
       false,
       true,
       false,
       TextAnchor::UpperCenter,
       {{153.33f, 1280, 253.33f, 1330}, {450, 1280, 650, 1330}, {846.67f, 1280, 946.67f, 1330}}},
      // Equal shares of 980 less the gaps: 320 each, full padded height.
      {"controlled and expanded",
       true,
       true,
       true,
       true,
       TextAnchor::UpperLeft,
       {{60, 560, 380, 1330}, {390, 560, 710, 1330}, {720, 560, 1040, 1330}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* container = Container();
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->padding = {20, 0, 30, 0};
    row->spacing = 10;
    row->childControlWidth = c.controlWidth;
    row->childControlHeight = c.controlHeight;
    row->childForceExpandWidth = c.expandWidth;
    row->childForceExpandHeight = c.expandHeight;
    row->childAlignment = c.alignment;
    const std::vector<SceneObject*> children = {MakeRect(container, "a", {0, 0}, {100, 50}),
                                                MakeRect(container, "b", {0, 0}, {200, 50}),
                                                MakeRect(container, "c", {0, 0}, {100, 50})};
    Canvas::ForceUpdateCanvases();
    for (size_t i = 0; i < children.size(); ++i) {
      const glm::vec4 box = Box(children[i]);
      // The tolerance is wider than in the grid test because the expanded slots are thirds,
      // written to two decimals.
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], c.boxes[i][k], 0.01f) << i << "/" << k;
    }
    Destroy(container->Parent());
    headless.Step();
  }
}

TEST_F(LayoutGroupTest, FittedGridIsAsTallAsItsRows) {
  SceneObject* container = Container();
  auto* rect = container->GetComponent<RectTransform>();
  // With the pivot on the top edge, fitting the height moves only the bottom edge.
  rect->SetPivot({0.5f, 1.0f});
  auto* grid = container->AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 200};
  grid->spacing = {20, 20};
  grid->padding = {0, 0, 15, 25};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  container->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  const auto children = Children(container, 10);
  Canvas::ForceUpdateCanvases();
  // Ten children in three columns make four rows with three gaps: 15 + 800 + 60 + 25 = 900, more
  // than the 800 the container was made with.
  EXPECT_FLOAT_EQ(rect->Size().y, 15 + 4 * 200 + 3 * 20 + 25);
  // The last cell, alone on the fourth row, ends 25 above the fitted bottom.
  EXPECT_NEAR(Box(children[9]).y, Box(container).y + 25, 1e-3f);
}

}  // namespace
}  // namespace engine::ui::testing
