#pragma once
// A one-line text entry: a press focuses it (and asks the platform for its on-screen keyboard),
// typed text arrives through the frame's key events, Backspace deletes, Return or a press
// elsewhere ends the edit, Escape restores the text it had when focused and ends. A number field
// takes digits only, with one leading minus sign (and one decimal point when decimal).
// While focused the label shows a caret after the text; the placeholder shows when the field is
// empty and not focused.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

class InputField : public Component, public FocusHandler, public PointerClickHandler {
 public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  ContentType contentType = ContentType::IntegerNumber;
  int characterLimit = 0;  // 0: no limit
  std::string text;

  // Raised with the new text whenever it changes, also when set by code.
  UIEvent<const std::string&> onValueChanged;
  // Raised when an edit ends, with the final text.
  UIEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool IsFocused() const { return focused_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnFocus() override;
  void OnFocusLost() override;
  // Focus comes with the press; the click only makes the field a press target.
  void OnPointerClick(const PointerEventData&) override {}

  // What typing the characters at the end of the current text leaves.
  std::string Accept(const std::string& current, const std::string& typed) const;

 private:
  void EndEdit();
  void Refresh();

  bool focused_ = false;
  std::string textAtFocus_;
};

}  // namespace engine::ui
