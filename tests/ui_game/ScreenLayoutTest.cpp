// Every screen of the real interface prefab at the common phone and tablet shapes: no control
// and no caption that is drawn lies under the ad shown with that screen (the banner at the
// bottom, or the medium rectangle), so the ad never hides what the player must read or press;
// and no two captions of a screen run into each other.

#include <algorithm>

#include "flow/GameState.h"
#include "platform/core/Input.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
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
// Where a caption's lines are, inside its rectangle: a box as large as the rectangle would make
// every short label overlap its neighbours.
Box LinesBox(const engine::ui::Text& caption) {
  const auto* rect = caption.Owner().GetComponent<engine::ui::RectTransform>();
  const engine::ui::UIRect local = rect->Rect();
  const glm::vec2 extent = caption.LayoutIn(rect).extent;
  const glm::vec2 min =
      local.min + (local.size - extent) * engine::ui::AnchorFraction(caption.alignment);
  const Box screen = ScreenBox(caption.Owner());
  const glm::vec2 scale = (screen.max - screen.min) / glm::max(local.size, glm::vec2(1e-6f));
  return {screen.min + (min - local.min) * scale, screen.min + (min + extent - local.min) * scale};
}
bool Within(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

enum class Ad { Banner, MRec };
struct Shape {
  const char* name;
  glm::ivec2 size;
};
const Shape kShapes[] = {{"1080x1920", {1080, 1920}},
                         {"9:16", {720, 1280}},
                         {"9:19.5", {1080, 2340}},
                         {"9:20", {1080, 2400}},
                         {"3:4", {1536, 2048}}};

class ScreenLayoutTest : public ShopFixture {
 protected:
  struct Screen {
    const char* name;
    Ad ad;
    std::vector<const char*> roots;
    std::function<void()> open;
  };
  Shop* FindShop() { return Find("Shop")->GetComponent<Shop>(); }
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
      {"shop", Ad::Banner, {"Shop", "CoinBar"}, [this] { FindShop()->Show(); }},
      {"shop, skins",
       Ad::Banner,
       {"Shop", "CoinBar"},
       [this] {
         FindShop()->Show();
         FindShop()->OnTabSelect(1);
       }},
      {"level selector", Ad::MRec, {"LevelSelector"}, [this] { ui->ShowLevelSelector(); }},
      {"rate us",
       Ad::MRec,
       {"RateUs"},
       [this] {
         ui->ShowGameEnd(true);
         ui->ShowRateUs(nullptr, nullptr);
       }},
  };

  // Each screen at each shape, opened on a fresh interface and past every fade (the next
  // button's 3 s included); check sees the ad's place on that screen.
  void ForEachScreen(
      const std::function<void(const Screen&, const engine::services::ScreenRect& ad)>& check) {
    for (const Shape& shape : kShapes) {
      engine::Input::SetScreenSize(shape.size);
      for (const Screen& screen : screens) {
        SCOPED_TRACE(std::string(shape.name) + ", " + screen.name);
        ASSERT_TRUE(Build());
        GameState::Edit().CurrentStage = StageScreen::InGame;
        ui->SwitchStageUI(true);
        ui->ShowInGameUI(2);
        headless.Step(30);
        screen.open();
        headless.StepSeconds(4.0);
        check(screen,
              engine::services::AdLayout::AdView(screen.ad == Ad::Banner ? kBannerDp : kMRecDp,
                                                 engine::services::AdViewPosition::BottomCenter,
                                                 shape.size, engine::Input::ReferenceScale()));
        engine::Destroy(root);
        headless.Step();
      }
    }
  }

  // What is drawn of the screens under the roots: each control's rectangle and each caption's,
  // as far as a mask lets it show; named by the object. Only the captions' lines, when asked.
  enum class What { ControlsAndCaptions, CaptionLines };
  std::vector<std::pair<std::string, Box>> Drawn(const Screen& screen,
                                                 What what = What::ControlsAndCaptions) {
    std::vector<engine::SceneObject*> roots;
    for (const char* name : screen.roots) roots.push_back(Find(name));
    const engine::SceneObject* background = &ui->startUI->Owner();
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
      auto* caption = dynamic_cast<engine::ui::Text*>(item.graphic);
      if (what == What::CaptionLines) {
        if (caption && !caption->text.empty()) {
          drawn.emplace_back(owner.Name() + " '" + caption->text + "'",
                             Overlap(LinesBox(*caption), clip));
        }
        continue;
      }
      if (control && &control->Owner() != background) {
        drawn.emplace_back(control->Owner().Name(), Overlap(ScreenBox(control->Owner()), clip));
      }
      if (caption && !caption->text.empty()) {
        drawn.emplace_back(owner.Name() + " '" + caption->text + "'",
                           Overlap(ScreenBox(owner), clip));
      }
    }
    return drawn;
  }
};

TEST_F(ScreenLayoutTest, NoControlOrCaptionLiesUnderTheAdOfItsScreen) {
  data->Data.LevelIndex = 30;
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
  ForEachScreen([this](const Screen& screen, const engine::services::ScreenRect& ad) {
    const auto drawn = Drawn(screen);
    EXPECT_FALSE(drawn.empty());
    for (const auto& [name, box] : drawn) {
      EXPECT_FALSE(Covers(box, {ad.min, ad.max})) << name << " under the ad";
    }
  });
}

// Early on, the shop's cells show their level requirement beside their video count.
TEST_F(ScreenLayoutTest, NoTwoCaptionsOfAScreenRunIntoEachOther) {
  data->Data.LevelIndex = 2;
  engine::PreferenceStore::SetInt(PreferenceKeys::CoinCurrent, 35);
  ForEachScreen([this](const Screen& screen, const engine::services::ScreenRect&) {
    const auto lines = Drawn(screen, What::CaptionLines);
    for (size_t i = 0; i < lines.size(); ++i) {
      for (size_t j = i + 1; j < lines.size(); ++j) {
        EXPECT_FALSE(Covers(lines[i].second, lines[j].second))
            << lines[i].first << " runs into " << lines[j].first;
      }
    }
  });
}

}  // namespace
}  // namespace flingblade::testing
