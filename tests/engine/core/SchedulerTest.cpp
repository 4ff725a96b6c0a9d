// Delayed calls by name and timed routines on game time and real time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Gives its calls a record to check. Start queues the delayed call, so each test that adds a Base
// or Derived also gets one DelayRegist entry in calls after 0.1 s, apart from whatever the test
// queues itself.
class Base : public Component {
 public:
  virtual void DelayRegist() { calls.push_back("base"); }
  void Start() override {
    // The string is only the label that IsInvoking and CancelInvoke look up. What runs is the
    // lambda, and its call to DelayRegist is virtual, so a Derived records "derived" although Base
    // queued it.
    Invoke("DelayRegist", 0.1f, [this] { DelayRegist(); });
  }
  std::vector<std::string> calls;
};

class Derived : public Base {
 public:
  void DelayRegist() override { calls.push_back("derived"); }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // The clock and its time scale are global, so a scale of 0 set by one test would stop game time
  // in the next one without these resets.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  Scene scene;
};

TEST_F(SchedulerTest, DelayedCallReachesTheOverride) {
  auto* d = scene.CreateGameObject("A")->AddComponent<Derived>();
  scene.StepSeconds(0.05f);
  EXPECT_TRUE(d->IsInvoking("DelayRegist"));
  EXPECT_TRUE(d->calls.empty());
  // The two steps add up to 0.15 s, past the 0.1 s delay that the first 0.05 s did not reach.
  scene.StepSeconds(0.1f);
  EXPECT_EQ(d->calls, (std::vector<std::string>{"derived"}));
  EXPECT_FALSE(d->IsInvoking("DelayRegist"));
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherCalls) {
  auto* c = scene.CreateGameObject("A")->AddComponent<Base>();
  int a = 0, b = 0;
  c->Invoke("A", 0.5f, [&] { ++a; });
  c->Invoke("B", 0.5f, [&] { ++b; });
  // A second call under the same name, due later: if the cancel dropped just one "A", the other
  // would leave a at 1 by the end of the 1.0 s step.
  c->Invoke("A", 0.7f, [&] { ++a; });
  c->CancelInvoke("A");
  EXPECT_FALSE(c->IsInvoking("A"));
  EXPECT_TRUE(c->IsInvoking("B"));
  scene.StepSeconds(1.0f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, RepeatingCallAndDestroyedOwner) {
  GameObject* g = scene.CreateGameObject("A");
  auto* c = g->AddComponent<Base>();
  int n = 0;
  c->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++n; });
  // The extra 0.01 s gets past the call due at 1.0 s, and the next one is not due until 1.25 s.
  scene.StepSeconds(1.01f);
  EXPECT_EQ(n, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
  scene.Destroy(g);
  scene.StepSeconds(1.0f);
  EXPECT_EQ(n, 5) << "a destroyed owner's calls are gone";
}

TEST_F(SchedulerTest, RoutinesWaitOnTheirClocks) {
  auto* c = scene.CreateGameObject("A")->AddComponent<Base>();
  std::vector<std::string> seen;
  // The routine's body reaches seen through the lambda object, not through a copy in the
  // coroutine, so the lambda must stay alive until the routine ends. Keep these as named locals;
  // calling a temporary lambda here would leave the resumed body with a dangling capture.
  auto scaled = [&]() -> Routine {
    co_await WaitForSeconds(1.0f);
    seen.push_back("scaled");
  };
  auto realtime = [&]() -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    seen.push_back("realtime");
  };
  scene.Step(1.0f / 60);
  c->StartCoroutine(scaled());
  c->StartCoroutine(realtime());
  Time::SetTimeScale(0.0f);
  // These 1.5 s cover the whole real-time wait but add nothing to the scaled one, which still
  // needs its full second after the scale goes back to 1.
  scene.StepSeconds(1.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"realtime"})) << "a stopped world still counts real time";
  Time::SetTimeScale(1.0f);
  scene.StepSeconds(1.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(SchedulerTest, FirstPartRunsAtOnceAndNestedRoutinesComplete) {
  auto* c = scene.CreateGameObject("A")->AddComponent<Base>();
  std::vector<std::string> seen;
  auto inner = [&]() -> Routine {
    seen.push_back("inner-start");
    co_await WaitForSeconds(0.5f);
    seen.push_back("inner-end");
  };
  auto outer = [&]() -> Routine {
    seen.push_back("outer-start");
    // Awaiting a routine runs its first part at once, still inside StartCoroutine, and holds outer
    // back until inner has finished.
    co_await inner();
    seen.push_back("outer-end");
  };
  scene.Step(1.0f / 60);
  RoutineHandle h = c->StartCoroutine(outer());
  EXPECT_EQ(seen, (std::vector<std::string>{"outer-start", "inner-start"}));
  EXPECT_TRUE(c->IsRoutineRunning(h));
  scene.StepSeconds(0.6f);
  EXPECT_EQ(seen.back(), "outer-end");
  EXPECT_FALSE(c->IsRoutineRunning(h));
}

TEST_F(SchedulerTest, EndOfFrameAndFixedUpdateWaits) {
  struct Probe : Component {
    // Has no default value, so it must be set before the first step calls FixedUpdate or
    // LateUpdate.
    std::vector<std::string>* seen;
    void FixedUpdate() override { seen->push_back("FixedUpdate"); }
    void LateUpdate() override { seen->push_back("LateUpdate"); }
  };
  auto* p = scene.CreateGameObject("A")->AddComponent<Probe>();
  std::vector<std::string> seen;
  p->seen = &seen;
  scene.Step(1.0f / 60);
  // Drops what the warm-up frame logged, so the searches below find only entries made after this
  // point.
  seen.clear();
  auto r = [&]() -> Routine {
    co_await WaitForEndOfFrame{};
    seen.push_back("EndOfFrame");
    co_await WaitForFixedUpdate{};
    seen.push_back("AfterFixed");
  };
  p->StartCoroutine(r());
  scene.Step(0.02f);  // not this frame's end: the routine was started outside a frame
  scene.Step(0.02f);
  auto at = [&](const char* s) { return std::find(seen.begin(), seen.end(), s) - seen.begin(); };
  EXPECT_LT(at("LateUpdate"), at("EndOfFrame"));
  EXPECT_LT(at("FixedUpdate"), at("AfterFixed"));
}

TEST_F(SchedulerTest, StopCoroutineFromInsideItselfIsSafe) {
  auto* c = scene.CreateGameObject("A")->AddComponent<Base>();
  int n = 0;
  // Captured by reference because the handle exists only once StartCoroutine returns. The body
  // reaches its first co_await before that and reads self only after resuming, when it has been
  // assigned.
  RoutineHandle self;
  auto r = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      // The stop comes while the body is still running. The body then goes on to the next co_await
      // and must not be resumed from there, so n stays at 2 through the remaining frames.
      if (++n == 2) c->StopCoroutine(self);
    }
  };
  scene.Step(1.0f / 60);
  self = c->StartCoroutine(r());
  scene.StepFrames(5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(scene.scheduler().RoutineCount(), 0u);
}

TEST_F(SchedulerTest, WaitUntilChecksEachFrame) {
  auto* c = scene.CreateGameObject("A")->AddComponent<Base>();
  bool flag = false, done = false;
  auto r = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    done = true;
  };
  scene.Step(1.0f / 60);
  c->StartCoroutine(r());
  scene.StepFrames(3);
  EXPECT_FALSE(done);
  // The predicate holds a reference to flag, so the change is seen at the next check and one frame
  // is enough to finish.
  flag = true;
  scene.StepFrames(1);
  EXPECT_TRUE(done);
}

}  // namespace
