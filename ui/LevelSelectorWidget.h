#pragma once
// The level-jump field: a number entry with step buttons that sets the player's progress to any
// level and loads it. The step buttons carry their own step (OnLevelAlter's argument).

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"

namespace flingblade {

class LevelSelectorWidget : public engine::Component {
 public:
  engine::Handle<engine::ui::InputField> inpLevel;
  int selectedLevel = 0;

  // A whole decimal number, with white space around it and a leading sign allowed, within the
  // 32-bit range; nothing otherwise.
  static std::optional<int> ParseLevel(const std::string& text);

  void Start() override;
  // The field's change event; the field's own text is read, not the argument.
  void OnLevelInput(const std::string& lv);
  void OnLevelAlter(int alterNum);
  void LoadSelectedLevel();

 private:
  void ShowSelected();
};

}  // namespace flingblade
