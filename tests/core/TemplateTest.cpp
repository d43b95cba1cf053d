// Templates: what a good one builds, the one clear error a broken one gives, and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Mesh.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateBuilder.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Checks that template JSON becomes live scene objects, that a broken template or copy fails with
// one clear error and leaves nothing, and that a copy matches its original. The fixture registers
// Probe, a component with many kinds of field, and gathers logged errors in a list. Build parses a
// text and instantiates it; the tests then look at the objects, or at the errors and the scene's
// object count. Copies made straight from live objects are held against copies made by writing the
// object to JSON and building that. The last tests call a method by name and load whole scenes, at
// once and in the background.
enum class Mood { Calm, Angry };

// Besides the values a template sets, it records how they were set: whether target was already
// there when Awake ran, and how often the volume setter was called.
class Probe : public Component {
 public:
  float speed = 0;
  int count = 0;
  std::string label;
  Mood mood = Mood::Calm;
  std::vector<glm::vec3> path;
  Handle<SceneObject> target;
  Handle<Probe> peer;
  std::shared_ptr<Mesh> mesh;
  bool awokeWithTarget = false;
  int volumeSets = 0;
  void Awake() override { awokeWithTarget = static_cast<bool>(target); }
  float Volume() const { return volume_; }
  void SetVolume(float volume) {
    volume_ = volume;
    ++volumeSets;
  }
  void Hit(int amount) { count += amount; }

 private:
  float volume_ = 1.0f;
};

class TemplateTest : public ::testing::Test {
 protected:
  // A new fixture is made for each test, so this registration runs again every time. The names
  // given here are the ones the templates and the expected error paths use.
  TemplateTest() {
    ComponentRegistry::Instance()
        .Register<Probe>("Probe")
        .Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("path", &Probe::path)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("mesh", &Probe::mesh)
        .Property("volume", &Probe::Volume, &Probe::SetVolume)
        .Method("Hit", &Probe::Hit);
    // The test assets carry no project settings, so the layer these templates name is given here
    // rather than left to whichever test loaded the game's own settings first.
    ProjectSettings::LoadFromJson({{"layers", {{"9", "Enemy"}}}});
    Log::SetListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
  }

  // The settings are global, so the ones kept before the test go back for the tests that follow.
  ~TemplateTest() override { ProjectSettings::LoadFromJson(keptSettings); }

  // Returns null if the text does not parse or the objects cannot be built. A parse error comes
  // back in a string and is added to errors here, while errors logged by Instantiate get there
  // through the listener, so tests read one list for both.
  SceneObject* Build(const std::string& text) {
    std::string error;
    auto parsed = Template::Parse(text, "level.json", &error);
    if (!parsed) {
      errors.push_back(error);
      return nullptr;
    }
    return Instantiate(*parsed);
  }

  // Declared before engine, so the copy is taken before the engine is built and before the
  // constructor's body replaces the settings.
  const nlohmann::json keptSettings = ProjectSettings::Json();
  testing::HeadlessEngine engine{1, testing::HeadlessEngine::SourcePath("tests/data/assets")};
  std::vector<std::string> errors;
};

TEST_F(TemplateTest, BuildsFieldsPlacementReferencesAndPrefabOverrides) {
  // A ref starts at an id and may go on by child names: crate/Body/Hinge is the Hinge under Body
  // in the object with the id crate. In the overrides the key "" means the prefab's own root.
  SceneObject* root = Build(R"({
    "id": "root", "name": "Level_3", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 0, 90],
    "components": [{"type": "Probe", "speed": 2.5, "count": 3, "label": "boss", "mood": 1,
                    "path": [[0, 0, 0], [1, 1, 0]], "target": {"ref": "crate/Body/Hinge"},
                    "peer": {"ref": "crate"}}],
    "children": [{"id": "crate", "prefab": "prefabs/Crate", "position": [5, 0, 0],
                  "overrides": {"": {"Probe": {"speed": 9}}, "Lid": {"active": false},
                                "Body": {"components": [{"type": "Probe", "label": "added"}]}}}]})");
  ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
  auto* probe = root->GetComponent<Probe>();
  // The template gives the layer by name, and 9 is the number the fixture's settings tie to Enemy.
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(root->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(root->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "boss");
  // The template writes the enum as its number, here 1.
  EXPECT_EQ(probe->mood, Mood::Angry);
  ASSERT_EQ(probe->path.size(), 2u);
  EXPECT_TRUE(probe->awokeWithTarget) << "references are set before anything awakes";

  SceneObject* crate =
      root->GetTransform().Find("Crate") ? &root->GetTransform().Find("Crate")->Owner() : nullptr;
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->Tag(), "Box");
  EXPECT_EQ(crate->GetComponent<Probe>()->speed, 9.0f) << "the override wins";
  EXPECT_EQ(crate->GetComponent<Probe>()->label, "crate") << "what is not overridden stays";
  EXPECT_FALSE(crate->GetTransform().Find("Lid")->Owner().ActiveSelf());
  auto* added = crate->GetTransform().Find("Body")->Owner().GetComponent<Probe>();
  ASSERT_NE(added, nullptr) << "an override adds a component to a prefab's child";
  EXPECT_EQ(added->label, "added");
  EXPECT_EQ(probe->target.Get(), &crate->GetTransform().Find("Body/Hinge")->Owner());
  EXPECT_EQ(probe->peer.Get(), crate->GetComponent<Probe>());
  // The prefab's own reference stays inside the prefab.
  auto* hinge = crate->GetTransform().Find("Body/Hinge")->Owner().GetComponent<Probe>();
  EXPECT_EQ(hinge->target.Get(), &crate->GetTransform().Find("Lid")->Owner());
  EXPECT_TRUE(errors.empty());
}

TEST_F(TemplateTest, ABrokenTemplateGivesOneErrorNamingFileAndFieldAndLeavesNothing) {
  struct Case {
    std::string text;
    const char* expected;
  };
  std::string deep = R"({"name": "Root")";
  // Each pass opens a children array and one object inside it, and the next loop closes both,
  // which gives a chain 10000 objects deep against the limit of 100.
  for (int i = 0; i < 10000; ++i) deep += R"(, "children": [{"name": "Child")";
  for (int i = 0; i < 10000; ++i) deep += "}]";
  deep += "}";
  // Each expected text is a part of the message, not all of it. The number cases fail at different
  // stages: 1e999 and the 400 nines are too large for a double and already fail as JSON, while
  // 1e39 parses but is above the largest float, about 3.4e38, and 10000000000 is above the largest
  // 32-bit int, 2147483647, so those two are reported with the path of their field.
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Probe", "speed": "fast"}]})",
       "level.json: components[0].speed: expected a number"},
      {R"({"name": "A", "components": [{"type": "Nope"}]})",
       "level.json: components[0]: unknown component type 'Nope'"},
      {R"({"name": "A", "components": [{"type": "Probe", "sped": 1}]})",
       "level.json: components[0].sped: Probe has no field 'sped'"},
      {R"({"name": "A", "children": [{"components": [{"type": "Probe", "target": {"ref": "ghost"}}]}]})",
       "level.json: children[0].components[0].target: no object 'ghost' in this template"},
      {R"({"name": "A", "components": [{"type": "Probe", "count": 1.5}]})",
       "level.json: components[0].count: expected a whole number"},
      {R"({"name": "A", "layer": "Lava"})", "level.json: layer: no layer is named 'Lava'"},
      {R"({"prefab": "prefabs/Missing"})", "prefabs/Missing.json: file is missing"},
      {R"({"prefab": "../../secret"})", "prefab: resource path '../../secret' must stay inside"},
      {R"({"prefab": "prefabs/Loop"})", "prefabs nest deeper than 8 levels"},
      {R"({"prefab": "prefabs/Crate", "overrides": {"Wheel": {"active": false}}})",
       "level.json: overrides.\"Wheel\": the prefab has no child 'Wheel'"},
      {R"({"name": "A", "components": [{"type": "Probe", "path": [[0, 0]]}]})",
       "level.json: components[0].path[0]: expected an array of 3 numbers"},
      {R"({"name": "A" "children": []})", "level.json: not valid JSON"},
      {R"({"name": "A", "components": [{"type": "Probe", "speed": 1e999}]})",
       "level.json: not valid JSON"},
      {R"({"name": "A", "components": [{"type": "Probe", "speed": )" + std::string(400, '9') +
           "}]}",
       "level.json: not valid JSON"},
      {R"({"name": "A", "components": [{"type": "Probe", "speed": 1e39}]})",
       "level.json: components[0].speed: the number is out of range"},
      {R"({"name": "A", "components": [{"type": "Probe", "count": 10000000000}]})",
       "level.json: components[0].count: the number is out of range"},
      {R"({"name": "A", "components": [{"type": "Probe", "path": [[0, 1e300, 0]]}]})",
       "level.json: components[0].path[0]: expected an array of 3 numbers in range"},
      {R"({"name": "A", "rotation": [0, 0, 0, 0]})", "level.json: rotation: expected Euler"},
      {deep, "children: objects nest deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    errors.clear();
    // Counted anew for each case, so that an object left behind by a failed build shows up as a
    // difference.
    const int before = engine.ActiveScene().ObjectCount();
    // The text is cut in the failure message because the deep case is hundreds of thousands of
    // characters long.
    EXPECT_EQ(Build(c.text), nullptr) << c.text.substr(0, 200);
    // This must stop the test when it fails, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.text.substr(0, 200);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), before)
        << "nothing of it stays: " << c.text.substr(0, 200);
  }
}

TEST_F(TemplateTest, ACopyPointsIntoItselfAndKeepsOutsideReferences) {
  SceneObject* outside = CreateObject("Outside");
  SceneObject* original = Build(R"({"name": "Enemy", "components": [{"type": "Probe", "speed": 4,
      "target": {"ref": "head"}}], "children": [{"id": "head", "name": "Head"}]})");
  ASSERT_NE(original, nullptr);
  // peer leads out of the copied tree and target stays inside it, so the copy must keep the first
  // as it is and turn the second to its own Head.
  original->GetComponent<Probe>()->peer = Handle<Probe>(outside->AddComponent<Probe>());
  // Moved after the build, so finding the copy at this place shows that the live state is copied
  // and not the template's text.
  original->GetTransform().SetPosition({3, 4, 0});
  // A mesh made by code has no resource path; the copy shares it.
  original->GetComponent<Probe>()->mesh = std::make_shared<Mesh>();

  SceneObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr) << (errors.empty() ? "" : errors.front());
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_EQ(probe->mesh, original->GetComponent<Probe>()->mesh);
  EXPECT_EQ(probe->speed, 4.0f);
  EXPECT_EQ(probe->target.Get(), &copy->GetTransform().Find("Head")->Owner());
  EXPECT_EQ(probe->peer.Get(), outside->GetComponent<Probe>());
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(3, 4, 0));
}

// A copy is built straight from the live object; it must come out as building its written form
// did, value for value and error for error.
SceneObject* CopyThroughWrittenForm(const SceneObject& original, Transform* parent,
                                    std::string* error) {
  // Write fills this with the objects and assets that lie beyond the written tree, and Build needs
  // it to connect them again. Write therefore has to run first, and outside is not to be read
  // after the move below.
  TemplateBuilder::Outside outside;
  Template written("copy of '" + original.Name() + "'", TemplateBuilder::Write(original, outside));
  // parent must not be null here, since the scene to build in is taken from it.
  std::vector<SceneObject*> built = TemplateBuilder::Build(written, parent->Owner().GetScene(),
                                                           parent, error, std::move(outside));
  // An empty list means the build failed, with the reason in error.
  return built.empty() ? nullptr : built.front();
}

TEST_F(TemplateTest, ACopyIsWhatItsWrittenFormBuilds) {
  SceneObject* outside = CreateObject("Outside");
  outside->AddComponent<Probe>();
  // The values differ from Probe's defaults, so one that the copy drops shows in the comparison.
  // The disabled component, the inactive child and the two Probes on one object are there for the
  // same reason.
  SceneObject* original = Build(R"({"name": "Enemy", "tag": "Foe", "layer": "Enemy",
      "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [2, 2, 2],
      "components": [{"type": "Probe", "speed": 4.25, "count": -3, "label": "boss", "mood": 1,
                      "path": [[0, 1, 2], [3, 4, 5]], "target": {"ref": "head"},
                      "peer": {"ref": "head"}, "volume": 0.5, "enabled": false}],
      "children": [{"id": "head", "name": "Head", "active": false,
                    "components": [{"type": "Probe", "label": "head"}, {"type": "Probe"}]}]})");
  ASSERT_NE(original, nullptr) << (errors.empty() ? "" : errors.front());
  auto* probe = original->GetComponent<Probe>();
  probe->mesh = std::make_shared<Mesh>();
  // Gives the copies a reference to an object outside the tree, set on the second Probe of Head to
  // check that components of the same type are kept apart.
  original->GetTransform().Find("Head")->Owner().GetComponents<Probe>()[1]->peer =
      Handle<Probe>(outside->GetComponent<Probe>());
  SceneObject* holder = CreateObject("Holder");

  // Both copies go under holder and not under the original, so the first is not part of what the
  // second one copies.
  SceneObject* copy = Instantiate(*original, &holder->GetTransform());
  std::string error;
  SceneObject* expected = CopyThroughWrittenForm(*original, &holder->GetTransform(), &error);
  ASSERT_NE(copy, nullptr) << (errors.empty() ? "" : errors.front());
  ASSERT_NE(expected, nullptr) << error;
  TemplateBuilder::Outside copyOutside;
  TemplateBuilder::Outside expectedOutside;
  // Writing both copies out again compares the whole tree in one check. What leads outside the
  // tree is collected separately, so it is compared on its own below.
  EXPECT_EQ(TemplateBuilder::Write(*copy, copyOutside).dump(2),
            TemplateBuilder::Write(*expected, expectedOutside).dump(2));
  EXPECT_EQ(copyOutside.objects, expectedOutside.objects);
  // The one asset is the mesh made by code, and both copies must share it.
  ASSERT_EQ(copyOutside.assets.size(), 1u);
  EXPECT_EQ(copyOutside.assets[0].asset, expectedOutside.assets[0].asset);
  // A direct copy that wrote volume_ without the setter would have the right value but a lower
  // count.
  EXPECT_EQ(copy->GetComponent<Probe>()->volumeSets, expected->GetComponent<Probe>()->volumeSets);
  // The ref names an object, and a Probe handle gets that object's Probe. It has to be the Head of
  // the copy, not the original's.
  EXPECT_EQ(copy->GetComponent<Probe>()->peer.Get(),
            copy->GetTransform().Find("Head")->Owner().GetComponent<Probe>());
}

TEST_F(TemplateTest, ACopyFailsAsItsWrittenFormWouldAndLeavesNothing) {
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    // Spoils the live object after a good build, because JSON has no way to write NaN or infinity.
    std::function<void(SceneObject&)> spoil;
    const char* expected;
  };
  // NaN and infinity are both reported as out of range. The indexes in the paths count from 0, so
  // path[1] is the second point and children[0] is B.
  const Case cases[] = {
      {[](SceneObject& o) { o.GetComponent<Probe>()->speed = std::nanf(""); },
       "copy of 'A': components[0].speed: the number is out of range"},
      {[&](SceneObject& o) {
         o.GetComponent<Probe>()->path = {{0, 0, 0}, {0, infinity, 0}};
       },
       "copy of 'A': components[0].path[1]: expected an array of 3 numbers in range"},
      {[&](SceneObject& o) {
         o.GetTransform().Children()[0]->SetLocalPosition({infinity, 0, 0});
       },
       "copy of 'A': children[0].position: expected an array of 3 numbers in range"},
  };
  SceneObject* holder = CreateObject("Holder");
  for (const Case& c : cases) {
    SceneObject* original = Build(R"({"name": "A", "components": [{"type": "Probe"}],
        "children": [{"name": "B", "components": [{"type": "Probe", "target": {"ref": "a"}}]},
                     {"id": "a", "name": "C"}]})");
    ASSERT_NE(original, nullptr);
    c.spoil(*original);
    // Drops anything logged while building the original, so that only the copy's errors are
    // counted.
    errors.clear();
    const int before = engine.ActiveScene().ObjectCount();
    EXPECT_EQ(Instantiate(*original, &holder->GetTransform()), nullptr) << c.expected;
    ASSERT_EQ(errors.size(), 1u) << c.expected;
    // The whole message is compared here, so the direct copy must word its error just as the
    // written form does.
    EXPECT_EQ(errors[0], c.expected);
    std::string written;
    EXPECT_EQ(CopyThroughWrittenForm(*original, &holder->GetTransform(), &written), nullptr);
    EXPECT_EQ(written, c.expected);
    // Checked after both attempts, so a leftover from either one would show.
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), before) << c.expected;
  }
}

TEST_F(TemplateTest, ACopyPlacedInsideItsOriginalDoesNotCopyItself) {
  SceneObject* original =
      Build(R"({"name": "A", "children": [{"name": "B"}, {"name": "C", "children": [{}]}]})");
  ASSERT_NE(original, nullptr);
  // The copy's parent is C, which is itself a part of the tree being copied.
  Transform& inner = original->GetTransform().Find("C")->Owner().GetTransform();
  // If the new copy were attached before C's children had been read, it would turn up among them
  // and be copied into itself.
  SceneObject* copy = Instantiate(*original, &inner);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Children().size(), 2u);
  // The copy's C holds only the unnamed child, while the original's C now holds that child and the
  // copy, which makes 2.
  EXPECT_EQ(copy->GetTransform().Find("C")->Children().size(), 1u);
  EXPECT_EQ(inner.Children().size(), 2u);
}

TEST_F(TemplateTest, MethodsAreCalledByName) {
  SceneObject* object = Build(R"({"name": "A", "components": [{"type": "Probe"}]})");
  auto* probe = object->GetComponent<Probe>();
  // count starts at 0 and Hit adds its argument, so a count of 4 shows that the argument arrived.
  EXPECT_TRUE(ComponentRegistry::Instance().Invoke(*probe, "Hit", 4));
  EXPECT_EQ(probe->count, 4);
  // An unknown name and a string given for an int parameter are both answered with false.
  EXPECT_FALSE(ComponentRegistry::Instance().Invoke(*probe, "Explode"));
  EXPECT_FALSE(ComponentRegistry::Instance().Invoke(*probe, "Hit", "four"));
}

TEST_F(TemplateTest, ABrokenSceneLeavesTheCurrentOneInPlace) {
  ASSERT_TRUE(engine.Get().Scenes().LoadSceneNow("Demo"));
  // Loaded while Demo is active, so the name check that follows shows that the failed load did not
  // replace it.
  EXPECT_FALSE(engine.Get().Scenes().LoadSceneNow("Broken"));
  EXPECT_EQ(engine.ActiveScene().Name(), "Demo");
  ASSERT_FALSE(errors.empty());
  // In a scene file the path starts at the objects array: this is the first component of the
  // second object.
  EXPECT_NE(errors.back().find("Broken.json: objects[1].components[0]: unknown component type"),
            std::string::npos)
      << errors.back();
}

TEST_F(TemplateTest, BackgroundLoadHoldsUntilActivationIsAllowed) {
  auto load = engine.Get().Scenes().LoadSceneAsync("Demo");
  load->SetAllowSceneActivation(false);
  // While activation is held back, progress stops at 0.9. The limit of 200 steps keeps a load that
  // does not get that far from hanging the test.
  for (int i = 0; i < 200 && load->Progress() < 0.9f; ++i) engine.Step();
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  // A few more frames show that the scene stays held and is not merely late.
  engine.Step(5);
  EXPECT_NE(engine.ActiveScene().Name(), "Demo");
  load->SetAllowSceneActivation(true);
  // Once activation is allowed, a single frame must be enough to finish the load and switch
  // scenes.
  engine.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(engine.ActiveScene().Name(), "Demo");
}

}  // namespace
}  // namespace engine
