// The level number field: focus by a press, typing through key events, the end of an edit.

#include <SDL_keycode.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Drives a number field with queued presses and keys, stepping the engine so that each one is
// handled before the next check. The constructor wires the field to a label and a hint and records
// its two events in changes and ends. The tests compare those lists in full, so an extra or
// repeated event fails as surely as a missing one. The last test calls the character filter
// directly.
class InputFieldTest : public UIScene {
 protected:
  InputFieldTest() {
    SceneObject* canvas = MakeCanvas();
    SceneObject* object = MakeImage(canvas, "field", {0, 0}, {400, 120});
    field = object->AddComponent<InputField>();
    label = MakeRect(object, "label", {0, 0}, {400, 120})->AddComponent<Text>();
    hint = MakeRect(object, "hint", {0, 0}, {400, 120})->AddComponent<Text>();
    hint->text = "Level";
    field->textComponent = label;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    headless.Step();
  }

  // Typed characters travel as text with key code 0, while Key sends a code with no text.
  void Type(const std::string& text) {
    Input::QueueKey({0, text});
    headless.Step();
  }
  void Key(int key) {
    Input::QueueKey({key, {}});
    headless.Step();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, ends;
  // The canvas centre; the 400 x 120 field around it spans x 340 to 740 and y 900 to 1020.
  const glm::vec2 onField{540, 960};
};

TEST_F(InputFieldTest, APressFocusesAndTypingEditsTheNumber) {
  EXPECT_TRUE(hint->Owner().ActiveSelf());
  field->SetText("12");
  EXPECT_EQ(label->text, "12");
  EXPECT_FALSE(hint->Owner().ActiveSelf());

  Tap(onField);
  ASSERT_TRUE(field->IsFocused());
  // The caret is part of the label's text only while the field has focus; GetText below returns
  // the number without it.
  EXPECT_EQ(label->text, "12|");
  Type("3");
  Type("a");  // no letters in a number
  Type("-");  // a minus only leads
  Key(SDLK_BACKSPACE);
  Type("45");
  EXPECT_EQ(field->GetText(), "1245");
  EXPECT_TRUE(ends.empty());
  Key(SDLK_RETURN);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(label->text, "1245");
  EXPECT_EQ(ends, (std::vector<std::string>{"1245"}));
  // SetText reports a change too, hence the first "12". The refused "a" and "-" report none, and
  // "45" arrives as one event, so it adds one entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "12", "1245"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndEscapeRestores) {
  field->SetText("7");
  Tap(onField);
  Type("0");
  Tap({100, 100});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"70"}));

  Tap(onField);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  // The two deletions empty the field; Escape puts back "70", the text this edit began with, and
  // still reports the end of the edit.
  Key(SDLK_ESCAPE);
  EXPECT_EQ(field->GetText(), "70");
  EXPECT_EQ(ends, (std::vector<std::string>{"70", "70"}));

  // Keys reach only a focused field.
  Type("5");
  EXPECT_EQ(field->GetText(), "70");

  // Hiding a field being edited ends its edit.
  Tap(onField);
  Type("1");
  // Deactivating the object keeps the typed "701", unlike Escape, and must also clear the event
  // system's focus.
  field->Owner().SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(Events().Focused(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"70", "70", "701"}));
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterWhatIsTyped) {
  struct Case {
    ContentType type;
    int limit;
    const char* current;
    const char* typed;
    const char* result;
  };
  // Refused characters are dropped one by one and the rest kept: " 1.5x" as an integer gives "15".
  // The limit counts characters, not bytes: after "a", the two-byte \xC3\xA9 is the second of
  // three, z the third, and "!" is dropped.
  const Case cases[] = {
      {ContentType::IntegerNumber, 0, "", "-12", "-12"},
      {ContentType::IntegerNumber, 0, "5", "-", "5"},
      {ContentType::IntegerNumber, 0, "", " 1.5x", "15"},
      {ContentType::DecimalNumber, 0, "", "1.5.2", "1.52"},
      {ContentType::Standard, 0, "", "Lv.\n\xC3\xA9", "Lv.\xC3\xA9"},
      {ContentType::Standard, 3, "a", "\xC3\xA9z!", "a\xC3\xA9z"},
      {ContentType::IntegerNumber, 3, "12", "345", "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->contentType = c.type;
    field->characterLimit = c.limit;
    EXPECT_EQ(field->Accept(c.current, c.typed), c.result);
  }
}

}  // namespace
}  // namespace engine::ui::testing
