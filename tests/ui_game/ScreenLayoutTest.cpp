// Every screen of the real interface prefab at the common phone and tablet shapes: no control
// and no caption that is drawn lies under the ad shown with that screen (the banner at the
// bottom, or the medium rectangle), so the ad never hides what the player must read or press.

#include <algorithm>

#include "flow/GameState.h"
#include "platform/core/Input.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui_game/ShopFixture.h"
#include "ui/UIBaseInteractive.h"

namespace flingblade::testing {
namespace {

constexpr glm::vec2 kBannerDp{320.0f, 50.0f};
constexpr glm::vec2 kMRecDp{300.0f, 250.0f};

struct Box {
  glm::vec2 min, max;
};

Box Overlap(Box a, Box b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}
bool Covers(Box a, Box b) {
  const Box o = Overlap(a, b);
  return o.max.x - o.min.x > 0.5f && o.max.y - o.min.y > 0.5f;
}
Box FromClip(glm::ivec4 clip) {
  if (clip.z < 0) return {glm::vec2(-1e9f), glm::vec2(1e9f)};
  return {{clip.x, clip.y}, {clip.x + clip.z, clip.y + clip.w}};
}
Box ScreenBox(const engine::SceneObject& object) {
  const auto corners = object.GetComponent<engine::ui::RectTransform>()->ScreenCorners();
  Box box{corners[0], corners[0]};
  for (glm::vec2 c : corners) box = {glm::min(box.min, c), glm::max(box.max, c)};
  return box;
}
bool Within(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

class ScreenLayoutTest : public ShopFixture {
 protected:
  // What is drawn of the screens under the roots: each control's rectangle and each caption's,
  // as far as a mask lets it show; named by the object.
  std::vector<std::pair<std::string, Box>> Drawn(const std::vector<engine::SceneObject*>& roots,
                                                 const engine::SceneObject* background) {
    engine::ui::Canvas::ForceUpdateCanvases();
    std::vector<engine::ui::CanvasItem> items;
    engine::ui::CanvasTraversal::Collect(engine::ui::CanvasTraversal::Purpose::Drawing, items);
    std::vector<std::pair<std::string, Box>> drawn;
    for (const auto& item : items) {
      engine::SceneObject& owner = item.graphic->Owner();
      if (item.context.alpha * item.graphic->color.a <= 0.0f) continue;
      if (std::none_of(roots.begin(), roots.end(),
                       [&](engine::SceneObject* r) { return Within(owner, *r); })) {
        continue;
      }
      const Box clip = FromClip(item.context.clip);
      auto* control = owner.GetComponentInParent<UIBaseInteractive>();
      if (control && &control->Owner() != background) {
        drawn.emplace_back(control->Owner().Name(), Overlap(ScreenBox(control->Owner()), clip));
      }
      auto* caption = dynamic_cast<engine::ui::Text*>(item.graphic);
      if (caption && !caption->text.empty()) {
        drawn.emplace_back(owner.Name() + " '" + caption->text + "'",
                           Overlap(ScreenBox(owner), clip));
      }
    }
    return drawn;
  }
};

TEST_F(ScreenLayoutTest, NoControlOrCaptionLiesUnderTheAdOfItsScreen) {
  struct Shape {
    const char* name;
    glm::ivec2 size;
  };
  const Shape shapes[] = {{"1080x1920", {1080, 1920}},
                          {"9:16", {720, 1280}},
                          {"9:19.5", {1080, 2340}},
                          {"9:20", {1080, 2400}},
                          {"3:4", {1536, 2048}}};
  enum class Ad { Banner, MRec };
  struct Screen {
    const char* name;
    Ad ad;
    std::vector<const char*> roots;
    std::function<void()> open;
  };
  const std::vector<Screen> screens = {
      {"home", Ad::Banner, {"StartUI", "InGameUI", "Tutorial", "CoinBar"}, [] {}},
      {"in play",
       Ad::Banner,
       {"InGameUI", "Tutorial", "CoinBar"},
       [this] { ui->HideNewLevelScene(); }},
      {"settings", Ad::MRec, {"SettingUI"}, [this] { ui->ShowSetting(); }},
      {"won",
       Ad::MRec,
       {"ResultLabel", "WheelGroup", "ResultButtons", "CoinBar"},
       [this] { ui->ShowGameEnd(true); }},
      {"lost",
       Ad::MRec,
       {"ResultLabel", "ResultButtons", "CoinBar"},
       [this] { ui->ShowGameEnd(false); }},
      {"shop",
       Ad::Banner,
       {"Shop", "CoinBar"},
       [this] { Find("Shop")->GetComponent<Shop>()->Show(); }},
      {"level selector", Ad::MRec, {"LevelSelector"}, [this] { ui->ShowLevelSelector(); }},
  };
  data->Data.LevelIndex = 30;
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
  for (const Shape& shape : shapes) {
    engine::Input::SetScreenSize(shape.size);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(shape.name) + ", " + screen.name);
      ASSERT_TRUE(Build());
      GameState::Edit().CurrentStage = StageScreen::InGame;
      ui->SwitchStageUI(true);
      ui->ShowInGameUI(2);
      headless.Step(30);
      screen.open();
      headless.StepSeconds(4.0);  // past every fade, the next button's 3 s included
      const engine::services::ScreenRect ad =
          engine::services::AdLayout::AdView(screen.ad == Ad::Banner ? kBannerDp : kMRecDp,
                                             engine::services::AdViewPosition::BottomCenter,
                                             shape.size, engine::Input::ReferenceScale());
      std::vector<engine::SceneObject*> roots;
      for (const char* name : screen.roots) roots.push_back(Find(name));
      const auto drawn = Drawn(roots, &ui->startUI->Owner());
      EXPECT_FALSE(drawn.empty());
      for (const auto& [name, box] : drawn) {
        EXPECT_FALSE(Covers(box, {ad.min, ad.max})) << name << " under the ad";
      }
      engine::Destroy(root);
      headless.Step();
    }
  }
}

}  // namespace
}  // namespace flingblade::testing
