/*
 * Keeps selectedLevel and a text field in step, then jumps to that level. Start seeds the number
 * from the saved progress, typing and the step buttons change it, and LoadSelectedLevel copies it
 * into the saved data and the game state before calling the stage flow.
 */
#include "ui/LevelSelectorWidget.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "flow/DataController.h"
#include "flow/GameState.h"
#include "flow/StageController.h"

namespace flingblade {

std::optional<int> LevelSelectorWidget::ParseLevel(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars takes a minus but not a plus.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [stop, error] = std::from_chars(first, last, value);
  // Parsing must use up the whole text: "12a" stops early and is refused, while "3000000000" comes
  // back with a range error.
  if (error != std::errc() || stop != last) return std::nullopt;
  return value;
}

void LevelSelectorWidget::Start() {
  const DataController* data = DataController::Instance();
  selectedLevel = data ? data->Data.LevelIndex : 0;
  ShowSelected();
}

void LevelSelectorWidget::ShowSelected() {
  if (engine::ui::InputField* field = inpLevel.Get()) {
    field->SetTextWithoutNotify(std::to_string(selectedLevel));
  }
}

void LevelSelectorWidget::OnLevelInput(const std::string&) {
  const engine::ui::InputField* field = inpLevel.Get();
  // Unreadable text counts as 0, which LoadSelectedLevel turns into 1. The field is not rewritten
  // here, so half-typed input stays as it is.
  selectedLevel = field ? ParseLevel(field->GetText()).value_or(0) : 0;
}

void LevelSelectorWidget::OnLevelAlter(int alterNum) {
  // Added in 64 bits so that a step at the top of the int range cannot overflow. The result is
  // held between 1 and INT32_MAX: 3 with a step of -5 gives 1.
  const long long sum = static_cast<long long>(selectedLevel) + alterNum;
  selectedLevel = sum < 2 ? 1 : static_cast<int>(std::min<long long>(sum, INT32_MAX));
  ShowSelected();
}

void LevelSelectorWidget::LoadSelectedLevel() {
  if (selectedLevel <= 0) {
    selectedLevel = 1;
    ShowSelected();
  }
  GameState::Edit().ReplayingLevel = 0;
  if (DataController* data = DataController::Instance()) data->Data.LevelIndex = selectedLevel;
  GameState::Edit().CurrentLevelIndex = selectedLevel;
  if (StageController* stage = StageController::Instance()) stage->NextLevel();
}

}  // namespace flingblade
