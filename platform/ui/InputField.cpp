/*
 * Edits one line of text from the frame's key events while the field has focus. Typed characters
 * and text set through SetText both go through Accept, which filters them, and Refresh then brings
 * the label and placeholder in line with the text and the focus flag. An edit starts in OnFocus
 * and finishes in OnFocusLost, which is what raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

size_t CodepointCount(const std::string& utf8) {
  return RichText::DecodeUtf8(utf8).size();
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& utf8) {
  while (!utf8.empty()) {
    const unsigned char last = static_cast<unsigned char>(utf8.back());
    utf8.pop_back();
    // Continuation bytes look like 10xxxxxx, so the loop runs on until it has removed a lead byte:
    // for C3 A9 both bytes go, for plain ASCII just one.
    if ((last & 0xc0) != 0x80) break;
  }
}

void SetKeyboardShown(bool shown) {
  // Only with a window: a headless run has no keyboard to show.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (shown) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace

std::string InputField::Accept(const std::string& current, const std::string& typed) const {
  std::string result = current;
  size_t count = CodepointCount(result);
  for (size_t i = 0; i < typed.size();) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : 4;
    length = std::min(length, typed.size() - i);
    const std::string character = typed.substr(i, length);
    i += length;
    if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
    bool allowed = true;
    if (contentType != ContentType::Standard) {
      // A multi-byte character becomes a zero character here, which no number rule allows. In an
      // integer field holding "1", typing "-2.5" leaves "125": the sign is not first and the point
      // is refused.
      const char ch = character.size() == 1 ? character[0] : '\0';
      allowed = (ch >= '0' && ch <= '9') || (ch == '-' && result.empty()) ||
                (ch == '.' && contentType == ContentType::DecimalNumber &&
                 result.find('.') == std::string::npos);
    } else {
      allowed = character != "\n" && character != "\r";
    }
    if (!allowed) continue;
    result += character;
    ++count;
  }
  return result;
}

void InputField::SetText(const std::string& value) {
  if (value == text) return;
  SetTextWithoutNotify(value);
  onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = Accept({}, value);
  Refresh();
}

void InputField::Start() {
  if (!textComponent) {
    Log::Warning("InputField '{}': no text component is set, so what is typed does not show",
                 Owner().Name());
  }
  Refresh();
}

void InputField::Update() {
  if (!focused_) return;
  for (const KeyEvent& key : Input::KeyEvents()) {
    if (!key.text.empty()) {
      // Accept has already filtered the keys, so a refused character leaves the text equal and
      // SetText raises no event.
      SetText(Accept(text, key.text));
    } else if (key.key == SDLK_BACKSPACE) {
      std::string shorter = text;
      PopCharacter(shorter);
      SetText(shorter);
    } else if (key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER) {
      EndEdit();
      return;
    } else if (key.key == SDLK_ESCAPE) {
      // Restoring comes before ending, so onEndEdit receives the restored text.
      SetText(textAtFocus_);
      EndEdit();
      return;
    }
  }
}

void InputField::OnDisable() {
  if (focused_) EndEdit();
}

void InputField::OnFocus() {
  focused_ = true;
  textAtFocus_ = text;
  SetKeyboardShown(true);
  Refresh();
}

void InputField::OnFocusLost() {
  // EndEdit can arrive here twice, through SetFocus and by its own call; the flag lets only the
  // first through, so onEndEdit is raised once per edit.
  if (!focused_) return;
  focused_ = false;
  SetKeyboardShown(false);
  Refresh();
  onEndEdit.Invoke(text);
}

void InputField::EndEdit() {
  // The event system forgets the focus too, and calls OnFocusLost while this field is enabled;
  // a field being disabled gets no call from it, so the edit is ended here then.
  auto* events = Engine::Exists() ? Engine::Current().FindSystem<EventSystem>() : nullptr;
  if (events && events->Focused() == &Owner()) events->SetFocus(nullptr);
  OnFocusLost();
}

void InputField::Refresh() {
  if (Text* label = textComponent.Get()) {
    label->richText = false;  // what the player types is never markup
    label->text = focused_ ? text + "|" : text;
  }
  if (Graphic* hint = placeholder.Get()) hint->Owner().SetActive(text.empty() && !focused_);
}

}  // namespace engine::ui
