// The lifecycle order that every game component relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CreateFindDestroy.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/LiveComponents.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

std::vector<std::string> events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label(std::move(label)) {}
  std::string label;
  void Awake() override { events.push_back(label + ".Awake"); }
  void OnEnable() override { events.push_back(label + ".OnEnable"); }
  void Start() override { events.push_back(label + ".Start"); }
  void FixedUpdate() override { events.push_back(label + ".FixedUpdate"); }
  void Update() override { events.push_back(label + ".Update"); }
  void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

Recorder* AddRecorder(SceneObject& object, const std::string& label) {
  return object.AddComponent<Recorder>(label);
}

size_t IndexOf(const std::string& event) {
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == event) return i;
  }
  return events.size();
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  testing::HeadlessEngine engine{1, testing::HeadlessEngine::SourcePath("tests/data/assets")};
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  SceneObject* object = CreateObject("A");
  AddRecorder(*object, "a");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step();
  ASSERT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
  // One frame of 1/60 s holds one 0.015 s fixed step, which runs after Start.
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.FixedUpdate"));
  EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
}

TEST_F(LifecycleTest, EveryObjectOfATemplateAwakesBeforeAnyStart) {
  nlohmann::json node = {{"name", "Root"},
                         {"children", {{{"name", "Child"}}, {{"name", "Other"}}}}};
  Template source("batch.json", node);
  SceneObject* root = nullptr;
  // Components added inside a batch wait for it to close, as a template's do.
  Lifecycle& lifecycle = engine.Get().Lifecycles();
  lifecycle.BeginBatch();
  root = Instantiate(source);
  ASSERT_NE(root, nullptr);
  AddRecorder(*root, "root");
  AddRecorder(root->GetTransform().Find("Child")->Owner(), "child");
  AddRecorder(root->GetTransform().Find("Other")->Owner(), "other");
  EXPECT_TRUE(events.empty());
  lifecycle.AddBatchRoot(*root);
  lifecycle.EndBatch();
  engine.Step();
  const size_t firstStart =
      std::min({IndexOf("root.Start"), IndexOf("child.Start"), IndexOf("other.Start")});
  for (const char* awake : {"root.Awake", "child.Awake", "other.Awake"}) {
    EXPECT_LT(IndexOf(awake), firstStart) << awake;
  }
}

TEST_F(LifecycleTest, DeactivatingDisablesAndReactivatingEnablesWithoutSecondStart) {
  SceneObject* parent = CreateObject("Parent");
  SceneObject* child = CreateObject("Child", &parent->GetTransform());
  AddRecorder(*child, "c");
  engine.Step();
  events.clear();
  parent->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
  engine.Step();
  EXPECT_EQ(IndexOf("c.Update"), events.size()) << "an inactive branch gets no updates";
  parent->SetActive(true);
  engine.Step();
  EXPECT_EQ(IndexOf("c.Start"), events.size()) << "Start runs once in a component's life";
  EXPECT_LT(IndexOf("c.OnEnable"), IndexOf("c.Update"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenHandlesGoMissing) {
  SceneObject* object = CreateObject("Doomed");
  SceneObject* child = CreateObject("Child", &object->GetTransform());
  Recorder* recorder = AddRecorder(*object, "d");
  AddRecorder(*child, "k");
  Handle<SceneObject> handle(object);
  Handle<Recorder> componentHandle(recorder);
  Handle<SceneObject> childHandle(child);
  engine.Step();

  Destroy(object);
  EXPECT_TRUE(handle) << "destroy is deferred";
  EXPECT_TRUE(object->IsBeingDestroyed());
  events.clear();
  engine.Step();
  // The doomed object still updates in the frame of the call, then goes at its end.
  EXPECT_LT(IndexOf("d.Update"), IndexOf("d.OnDestroy"));
  EXPECT_LT(IndexOf("d.OnDisable"), IndexOf("d.OnDestroy"));
  EXPECT_LT(IndexOf("k.OnDisable"), IndexOf("d.OnDestroy"));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(componentHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0);
}

TEST_F(LifecycleTest, FindsSkipInactiveAndDoomedObjects) {
  SceneObject* a = CreateObject("A");
  a->SetTag("Enemy");
  SceneObject* b = CreateObject("B");
  b->SetTag("Enemy");
  SceneObject* c = CreateObject("C");
  c->SetTag("Enemy");
  c->SetActive(false);
  AddRecorder(*a, "a");
  AddRecorder(*c, "c");
  EXPECT_EQ(FindObjectsWithTag("Enemy"), (std::vector<SceneObject*>{a, b}));
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  Destroy(b);
  EXPECT_EQ(FindObjectsWithTag("Enemy"), (std::vector<SceneObject*>{a}));
}

// The live list of a type follows its components through every way of coming and going, and
// agrees with a search of the scenes at each step.
TEST_F(LifecycleTest, LiveListsFollowComponentsAsTheyComeAndGo) {
  SceneObject* parent = CreateObject("Parent");
  Recorder* early = AddRecorder(*parent, "early");
  const std::vector<Recorder*>& live = LiveComponents::Of<Recorder>();  // starts with what lives
  SceneObject* child = CreateObject("Child", &parent->GetTransform());
  Recorder* late = AddRecorder(*child, "late");
  SceneObject* other = CreateObject("Other");
  Recorder* third = AddRecorder(*other, "third");
  using List = std::vector<Recorder*>;
  EXPECT_EQ(live, (List{early, late, third}));

  const struct {
    const char* step;
    std::function<void()> change;
    List expected;
  } steps[] = {
      {"disable", [&] { late->SetEnabled(false); }, {early, third}},
      {"deactivate the parent", [&] { parent->SetActive(false); }, {third}},
      {"enable under an inactive parent", [&] { late->SetEnabled(true); }, {third}},
      {"reactivate", [&] { parent->SetActive(true); }, {third, early, late}},
      {"destroy an object",
       [&] {
         Destroy(other);
         engine.Step();
       },
       {early, late}},
      {"destroy a component",
       [&] {
         Destroy(early);
         engine.Step();
       },
       {late}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.change();
    EXPECT_EQ(live, step.expected);
    List found = FindObjectsOfType<Recorder>();
    std::sort(found.begin(), found.end());
    List sorted = live;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, found);
  }
}

// A touch that slows time down, with a step shortened in proportion (as a hold does), gets the
// fixed steps of the slow time in its own frame: one, not the capped eight of the short step
// over a frame measured at full speed; letting go brings back one step of the normal length.
TEST_F(LifecycleTest, ATouchThatChangesTheTimeScaleSetsItsOwnFramesSteps) {
  class SlowMotionOnTouch : public EngineSystem {
   public:
    void OnFrameStart() override {
      if (!slow) return;
      Time::SetTimeScale(*slow ? 0.1f : 1.0f);
      Time::SetFixedDeltaTime(*slow ? 0.0015f : 0.015f);
      slow.reset();
    }
    std::optional<bool> slow;
  };
  auto* touch = engine.Get().AddSystem(std::make_unique<SlowMotionOnTouch>());
  AddRecorder(*CreateObject("Body"), "body");
  engine.Step(9);  // 0.15 s: ten whole steps, nothing left over
  auto stepsOfOneFrame = [&] {
    events.clear();
    engine.Step();
    return std::count(events.begin(), events.end(), "body.FixedUpdate");
  };
  touch->slow = true;
  EXPECT_EQ(stepsOfOneFrame(), 1);
  EXPECT_NEAR(Time::DeltaTime(), 0.1f / 60.0f, 1e-6f);
  EXPECT_EQ(stepsOfOneFrame(), 1);
  touch->slow = false;
  EXPECT_EQ(stepsOfOneFrame(), 1);
  EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(LifecycleTest, SurvivorsOfASceneLoadKeepRunning) {
  SceneObject* keeper = CreateObject("Keeper");
  SceneObject* local = CreateObject("Local");
  Handle<SceneObject> keeperHandle(keeper), localHandle(local);
  engine.Get().Scenes().DontDestroyOnLoad(*keeper);
  ASSERT_TRUE(engine.Get().Scenes().LoadSceneNow("Demo"));
  EXPECT_EQ(engine.ActiveScene().Name(), "Demo");
  EXPECT_TRUE(keeperHandle);
  EXPECT_FALSE(localHandle);
}

// The frame's walks skip the step callbacks a class does not override; one overridden higher
// up the hierarchy, or only lower down, must still run.
class UpdatesInBase : public Component {
 public:
  void Update() override { events.push_back(Owner().Name() + ".Update"); }
};
class LateInDerived : public UpdatesInBase {
 public:
  void LateUpdate() override { events.push_back(Owner().Name() + ".LateUpdate"); }
};

TEST_F(LifecycleTest, StepCallbacksRunWhereverTheHierarchyOverridesThem) {
  ComponentRegistry::Instance().Register<LateInDerived>("LateInDerived");
  const ComponentType* type = ComponentRegistry::Instance().Find("LateInDerived");
  ASSERT_TRUE(type && type->create);
  CreateObject("Built")->AddComponent<LateInDerived>();
  CreateObject("Loaded")->AddComponent(type->create());
  engine.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"Built.Update", "Loaded.Update", "Built.LateUpdate",
                                              "Loaded.LateUpdate"}));
}

TEST_F(LifecycleTest, StepCallbacksFollowComponentsThroughACompaction) {
  // Enough destroyed at once for the lists to be compacted at the end of the frame, and made
  // before First, so that First moves down the lists.
  const size_t doomedCount = Lifecycle::Of().ComponentCount() + 100;
  std::vector<SceneObject*> doomed;
  for (size_t i = 0; i < doomedCount; ++i) doomed.push_back(CreateObject("Doomed"));
  for (SceneObject* object : doomed) object->AddComponent<LateInDerived>();
  SceneObject* first = CreateObject("First");
  first->AddComponent<UpdatesInBase>();
  for (SceneObject* object : doomed) Destroy(object);
  engine.Step();
  // Newcomers fill the lists past First's old place; leaving now, First must empty its own
  // slot (a stale one would leave it in the walks after it is freed, which the sanitized run
  // reports) and no newcomer's.
  for (size_t i = 0; i < doomedCount + 10; ++i) {
    CreateObject("Later")->AddComponent<UpdatesInBase>();
  }
  Destroy(first);
  engine.Step();
  events.clear();
  engine.Step();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Later.Update"),
            static_cast<std::ptrdiff_t>(doomedCount + 10));
  EXPECT_EQ(std::count(events.begin(), events.end(), "First.Update"), 0);
}

}  // namespace
}  // namespace engine
