// Interface elements built from a template, with event listeners written as method names.

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/ui/UITestScene.h"

namespace engine::ui::testing {
namespace {

// Stands as the listeners' target and keeps the texts in call order, so the tests see both the
// arguments and the order of the calls.
class LevelBox : public Component {
 public:
  void Take(const std::string& text) { taken.push_back(text); }
  std::vector<std::string> taken;
};

class TemplateEventTest : public UIScene {
 protected:
  // The template's "LevelBox" and "Take" are looked up under the names registered here.
  TemplateEventTest() {
    ComponentRegistry::Instance().Register<LevelBox>("LevelBox").Method("Take", &LevelBox::Take);
    Log::SetListener([this](LogLevel, const std::string& line) { log.push_back(line); });
  }
  // The lambda writes to log through this, so it has to be removed before the members are
  // destroyed; a later line would otherwise go to a dead vector.
  ~TemplateEventTest() override { Log::SetListener(nullptr); }

  // Returns null in two cases: a text that does not parse, which also fails the test, and a parsed
  // template that cannot be instantiated, which is left to the caller to judge. The broken
  // listener test relies on the second.
  SceneObject* Build(const std::string& text) {
    std::string error;
    auto parsed = Template::Parse(text, "ui.json", &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? Instantiate(*parsed) : nullptr;
  }

  std::vector<std::string> log;
};

// Both listeners target the box by its id. The first has no argument of its own and passes on the
// edited text; the second passes the fixed "done" and leaves out the component name.
constexpr const char* kField = R"({
  "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                   {"type": "CanvasScaler", "matchWidthOrHeight": 1}],
  "children": [
    {"id": "box", "name": "Selector", "components": [{"type": "LevelBox"}]},
    {"id": "field", "name": "Field",
     "components": [
       {"type": "RectTransform", "sizeDelta": [400, 120], "anchoredPosition": [0, -300]},
       {"type": "Image", "color": [0.1, 0.1, 0.1, 1]},
       {"type": "InputField", "textComponent": {"ref": "label"}, "contentType": 1,
        "onEndEdit": [{"target": {"ref": "box"}, "component": "LevelBox", "method": "Take"},
                      {"target": {"ref": "box"}, "method": "Take", "argument": "done"}]}],
     "children": [{"id": "label", "name": "Label",
                   "components": [{"type": "RectTransform"}, {"type": "Text", "fontSize": 60}]}]}
  ]})";

TEST_F(TemplateEventTest, ListenersWrittenInTheTemplateCallMethodsByName) {
  SceneObject* canvas = Build(kField);
  ASSERT_TRUE(canvas);
  auto* field = canvas->GetTransform().Find("Field")->Owner().GetComponent<InputField>();
  auto* box = canvas->GetTransform().Find("Selector")->Owner().GetComponent<LevelBox>();
  ASSERT_TRUE(field && box);
  ASSERT_TRUE(field->textComponent);
  EXPECT_FLOAT_EQ(field->textComponent->fontSize, 60.0f);

  // The field's centre is the canvas centre (540, 960) moved by (0, -300), so this tap lands on it
  // and begins the edit. The later tap at (100, 1800) is outside its 400 x 120 area and ends the
  // edit, which runs the listeners.
  Tap({540, 660});
  Input::QueueKey({0, "42"});
  headless.Step();
  Tap({100, 1800});
  EXPECT_EQ(box->taken, (std::vector<std::string>{"42", "done"}));

  // A copy's listeners point into the copy.
  SceneObject* copy = Instantiate(*canvas);
  ASSERT_TRUE(copy) << (log.empty() ? "" : log.back());
  auto* copiedField = copy->GetTransform().Find("Field")->Owner().GetComponent<InputField>();
  auto* copiedBox = copy->GetTransform().Find("Selector")->Owner().GetComponent<LevelBox>();
  copiedField->onEndEdit.Invoke("7");
  EXPECT_EQ(copiedBox->taken, (std::vector<std::string>{"7", "done"}));
  EXPECT_EQ(box->taken.size(), 2u);
  // Copied alone, the field still calls the box it does not hold.
  SceneObject* lone =
      Instantiate(canvas->GetTransform().Find("Field")->Owner(), &canvas->GetTransform());
  ASSERT_TRUE(lone) << (log.empty() ? "" : log.back());
  lone->GetComponent<InputField>()->onEndEdit.Invoke("8");
  EXPECT_EQ(box->taken, (std::vector<std::string>{"42", "done", "8", "done"}));
}

TEST_F(TemplateEventTest, ABrokenListenerNamesItsPlaceOrItsMethod) {
  EXPECT_FALSE(Build(R"({"name": "F", "components": [{"type": "InputField",
      "onEndEdit": [{"target": {"ref": "F"}}]}]})"));
  ASSERT_FALSE(log.empty());
  // The listener has a target but no method, so instantiation fails; the logged path counts
  // components and listeners from zero.
  EXPECT_NE(log.back().find("components[0].onEndEdit[0]: a call needs"), std::string::npos)
      << log.back();

  // A method name that no component has does not stop the build; the failure shows when the event
  // is invoked.
  SceneObject* object = Build(R"({"id": "me", "name": "F", "components": [{"type": "InputField",
      "onEndEdit": [{"target": {"ref": "me"}, "method": "Nope"}]}]})");
  ASSERT_TRUE(object);
  object->GetComponent<InputField>()->onEndEdit.Invoke("1");
  EXPECT_NE(log.back().find("'F' has no component with the method 'Nope'"), std::string::npos)
      << log.back();
}

}  // namespace
}  // namespace engine::ui::testing
