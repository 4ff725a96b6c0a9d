// The frame order and lifecycle every game component relies on, proven with a
// component that writes down each call it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Where Recorder writes. Null outside a LifecycleTest, and then notes are dropped.
std::vector<std::string>* gLog = nullptr;

// Writes one entry per call as tag and name, such as "r.Awake", so a whole frame can be compared
// as a list.
class Recorder : public Component {
 public:
  std::string tag = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) {
    if (gLog) gLog->push_back(tag + "." + what);
  }
};

// Has its own tag, so its entries can be told from those of a plain Recorder.
struct LateRecorder : Recorder {
  LateRecorder() { tag = "late"; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    gLog = &log;
  }
  void TearDown() override {
    gLog = nullptr;
    Time::Reset();
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<std::string> log;
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next step and
// comes ahead of that step's FixedUpdate.
TEST_F(LifecycleTest, FirstFrameRunsInDocumentedOrder) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  g->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  scene.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int frames;
    float dt;
    int expectedFixed;
  };
  // 60 frames of 1/60 s: 50 steps of 0.02 s at scale 1, half at 0.5, none at 0.
  for (Case c : {Case{1.0f, 60, 1.0f / 60, 50}, Case{0.5f, 60, 1.0f / 60, 25}, Case{0.0f, 60, 1.0f / 60, 0},
                 Case{2.0f, 30, 1.0f / 60, 50}}) {
    log.clear();
    // Clears game time left over from the previous case, which could add a fixed step. It comes
    // before SetTimeScale because it would undo the scale. At scale 2, 30 frames are half a second
    // of real time but a full second of game time, hence 50 steps again.
    Time::Reset();
    Scene scene;
    scene.CreateGameObject("A")->AddComponent<Recorder>();
    Time::SetTimeScale(c.timeScale);
    scene.StepFrames(c.frames, c.dt);
    EXPECT_EQ(Count("r.FixedUpdate"), c.expectedFixed) << "time scale " << c.timeScale;
    EXPECT_EQ(Count("r.Update"), c.frames) << "frames run whatever the time scale";
  }
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  // Switched off before the component is added, so even Awake is held back until activation.
  g->SetActive(false);
  g->AddComponent<Recorder>();
  scene.StepFrames(3);
  EXPECT_TRUE(log.empty());
  g->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  scene.Step(0.02f);
  EXPECT_EQ(log[2], "r.Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  auto* r = g->AddComponent<Recorder>();
  // By now AddComponent has already run Awake and OnEnable. Disabling before the first frame holds
  // back Start, which then runs once in the first frame after enabling.
  r->SetEnabled(false);
  scene.StepFrames(2);
  EXPECT_EQ(Count("r.Start"), 0);
  EXPECT_EQ(Count("r.Update"), 0);
  r->SetEnabled(true);
  scene.StepFrames(1);
  EXPECT_EQ(Count("r.Start"), 1);
  EXPECT_EQ(Count("r.Update"), 1);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirRoutines) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("P");
  GameObject* child = scene.CreateGameObject("C", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  int ticks = 0;
  // The captured reference lives in the lambda object and not in the coroutine, so the lambda is
  // kept in a variable while the routine runs. Calling a temporary lambda would leave the routine
  // with a dangling capture.
  auto routine = [&ticks]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  scene.Step(0.02f);
  r->StartCoroutine(routine());
  scene.StepFrames(2);
  int before = ticks;
  parent->SetActive(false);
  // Only the parent was switched off. The child keeps its own flag, which is why it comes back
  // with the parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Count("r.OnDisable"), 1);
  scene.StepFrames(3);
  EXPECT_EQ(ticks, before) << "routines end when the object is deactivated";
  // One step and then two frames came before the parent was switched off; the three after it add
  // none.
  EXPECT_EQ(Count("r.Update"), 3);
  parent->SetActive(true);
  // Coming back repeats OnEnable, while Awake and Start happen once in a component's life.
  EXPECT_EQ(Count("r.OnEnable"), 2);
  EXPECT_EQ(Count("r.Awake"), 1);
  EXPECT_EQ(Count("r.Start"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameThenRefsReadEmpty) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  GameObject* child = scene.CreateGameObject("Child", &g->transform());
  auto* r = g->AddComponent<Recorder>();
  Ref<GameObject> ref(g);
  Ref<GameObject> childRef(child);
  Ref<Recorder> compRef(r);
  // Gets Start out of the way, so the log below holds just the final frame.
  scene.Step(0.02f);
  log.clear();
  scene.Destroy(g);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  scene.Step(0.02f);
  // A destroyed object still gets its whole last frame, and OnDisable comes before OnDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(compRef);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  Ref<GameObject> ref(g);
  scene.Destroy(g, 1.0f);
  scene.StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  // 0.9 s of the delay have passed. The paused second adds nothing, and the last 0.2 s bring the
  // total to 1.1 s, past the limit of 1.
  Time::SetTimeScale(0.0f);
  scene.StepSeconds(1.0f);
  EXPECT_TRUE(ref) << "a paused world does not count down";
  Time::SetTimeScale(1.0f);
  scene.StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

// Removes another object in the middle of the update pass, which must carry on without it. The Ref
// then reads empty, so the later frames destroy nothing and OnDestroy is logged once.
TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      if (auto* v = victim.Get()) scene().DestroyImmediate(v);
    }
  };
  Scene scene;
  GameObject* a = scene.CreateGameObject("A");
  GameObject* b = scene.CreateGameObject("B");
  a->AddComponent<Killer>()->victim = b;
  b->AddComponent<Recorder>();
  scene.StepFrames(3);
  EXPECT_EQ(Count("r.OnDestroy"), 1);
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeStartsBeforeItsFirstUpdate) {
  struct Adder : Component {
    void Update() override {
      // Update runs every frame, so the flag keeps this to a single component.
      if (!added) {
        added = true;
        gameObject().AddComponent<LateRecorder>();
      }
    }
    bool added = false;
  };
  Scene scene;
  scene.CreateGameObject("A")->AddComponent<Adder>();
  // Shorter than a fixed step of 0.02 s. The component was added during Update and gets Awake and
  // OnEnable at once, but not even this frame's LateUpdate.
  scene.Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  // Long enough for a fixed step, so finding Start third shows that it comes before FixedUpdate
  // too.
  scene.Step(0.02f);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2], "late.Start");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  Scene scene;
  GameObject* g = scene.CreateGameObject("A");
  auto* r = g->AddComponent<Recorder>();
  scene.Destroy(r);
  EXPECT_EQ(g->GetComponent<Recorder>(), r) << "still there until the frame ends";
  scene.Step(0.02f);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Count("r.OnDestroy"), 1);
  EXPECT_EQ(scene.objectCount(), 1u);
  // The transform isn't counted among the components, so the list is empty although the object
  // lives on.
  EXPECT_TRUE(g->components().empty());
}

TEST_F(LifecycleTest, ApplicationNotificationsReachActiveComponents) {
  struct Listener : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  };
  Scene scene;
  auto* on = scene.CreateGameObject("On")->AddComponent<Listener>();
  GameObject* offObj = scene.CreateGameObject("Off");
  auto* off = offObj->AddComponent<Listener>();
  // Switched off after the component was added, so it is awake and is passed over only because its
  // object is inactive.
  offObj->SetActive(false);
  scene.SendApplicationPause(true);
  scene.SendApplicationFocus(false);
  EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "blur"}));
  EXPECT_TRUE(off->seen.empty());
}

}  // namespace
