#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Records what a component sees of one key, per frame and per physics step.
class KeyProbe : public Component {
 public:
  std::string key = "Right";
  int framesDown = 0, framesUp = 0, framesHeld = 0;
  int stepsDown = 0, stepsUp = 0, stepsHeld = 0;
  void Update() override {
    framesDown += Input::GetKeyDown(key);
    framesUp += Input::GetKeyUp(key);
    framesHeld += Input::GetKey(key);
  }
  void FixedUpdate() override {
    stepsDown += Input::GetKeyDown(key);
    stepsUp += Input::GetKeyUp(key);
    stepsHeld += Input::GetKey(key);
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    probe = scene.CreateGameObject("Probe")->AddComponent<KeyProbe>();
  }
  void TearDown() override { Input::Reset(); }
  Scene scene;
  KeyProbe* probe = nullptr;
};

TEST_F(InputTest, KeyNamesResolveLikeSdl) {
  EXPECT_EQ(Input::KeyFromName("Right"), SDLK_RIGHT);
  EXPECT_EQ(Input::KeyFromName("D"), SDLK_d);
  EXPECT_EQ(Input::KeyFromName("Space"), SDLK_SPACE);
  EXPECT_EQ(Input::KeyFromName("Left Shift"), SDLK_LSHIFT);
  EXPECT_EQ(Input::KeyFromName("NoSuchKey"), SDLK_UNKNOWN);
  Input::KeyDown(SDLK_d);
  scene.StepFrames(1);
  EXPECT_TRUE(Input::GetKey("D"));
  EXPECT_TRUE(Input::GetKey(SDLK_d));
  EXPECT_FALSE(Input::GetKey("NoSuchKey"));
}

// A press seen by Update once, and by exactly one physics step, whatever the number of
// steps per frame: frame time 1/120 s runs a step every other frame, 1/50 s one a frame,
// 1/25 s two a frame.
struct StepCase {
  const char* name;
  float frameDt;
};
class KeyEdgesPerStep : public InputTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(KeyEdgesPerStep, PressAndReleaseAreSeenOncePerFrameAndOncePerStep) {
  const float dt = GetParam().frameDt;
  scene.StepFrames(3, dt);  // so the press does not land on a boundary by accident
  Input::KeyDown(SDLK_RIGHT);
  scene.StepFrames(1, dt);
  EXPECT_EQ(probe->framesDown, 1);
  EXPECT_EQ(probe->framesHeld, 1);
  scene.StepFrames(5, dt);
  EXPECT_EQ(probe->framesDown, 1) << "the frame edge lasts one frame";
  EXPECT_EQ(probe->stepsDown, 1) << "the step edge lasts one physics step, taken by the first one";
  EXPECT_EQ(probe->framesHeld, 6);
  EXPECT_GT(probe->stepsHeld, 0);

  Input::KeyUp(SDLK_RIGHT);
  scene.StepFrames(6, dt);
  EXPECT_EQ(probe->framesUp, 1);
  EXPECT_EQ(probe->stepsUp, 1);
  EXPECT_EQ(probe->framesHeld, 6);
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyEdgesPerStep,
                         ::testing::Values(StepCase{"ZeroOrOne", 1.0f / 120.0f}, StepCase{"One", 1.0f / 50.0f},
                                           StepCase{"Two", 1.0f / 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, FrameWithoutPhysicsStepKeepsTheStepEdgeForTheNextStep) {
  Time::SetTimeScale(0.0f);  // no physics steps at all
  Input::KeyDown(SDLK_RIGHT);
  scene.StepFrames(3);
  EXPECT_EQ(probe->framesDown, 1);
  EXPECT_EQ(probe->stepsDown, 0);
  Time::SetTimeScale(1.0f);
  scene.StepFrames(1, 1.0f / 25.0f);  // two steps
  EXPECT_EQ(probe->stepsDown, 1);
  EXPECT_EQ(probe->stepsHeld, 2);
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdgesAndNoHold) {
  Input::KeyDown(SDLK_RIGHT);
  Input::KeyUp(SDLK_RIGHT);
  scene.StepFrames(1, 1.0f / 50.0f);
  EXPECT_EQ(probe->framesDown, 1);
  EXPECT_EQ(probe->framesUp, 1);
  EXPECT_EQ(probe->stepsDown, 1);
  EXPECT_EQ(probe->framesHeld, 0);
}

TEST_F(InputTest, KeyHeldBySeveralSourcesReleasesWithTheLast) {
  Input::KeyDown(SDLK_RIGHT, InputSource::Keyboard);
  Input::KeyDown(SDLK_RIGHT, InputSource::Controller);
  scene.StepFrames(1);
  Input::KeyUp(SDLK_RIGHT, InputSource::Controller);
  scene.StepFrames(1);
  EXPECT_TRUE(Input::GetKey("Right"));
  EXPECT_EQ(probe->framesUp, 0);
  EXPECT_EQ(probe->framesDown, 1) << "a second source does not press again";
  Input::ReleaseAll();
  scene.StepFrames(1);
  EXPECT_FALSE(Input::GetKey("Right"));
  EXPECT_EQ(probe->framesUp, 1);
}

TEST_F(InputTest, PointersTakeTheLowestFreeIdAndEndAfterTheirUpEdge) {
  int a = Input::PointerDown(101, {100, 100});
  int b = Input::PointerDown(202, {900, 100});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  scene.StepFrames(1);
  EXPECT_TRUE(Input::GetPointerDown(0));
  EXPECT_EQ(Input::primaryPointer()->id, 0);
  EXPECT_TRUE(Input::GetPrimaryPointerDown());
  scene.StepFrames(1);
  EXPECT_FALSE(Input::GetPrimaryPointerDown());

  Input::PointerUp(101, {110, 90});
  scene.StepFrames(1);
  EXPECT_TRUE(Input::GetPointerUp(0));
  EXPECT_EQ(Input::GetPointer(0)->position, (Vec2{110, 90})) << "a released pointer still reads where it left";
  EXPECT_EQ(Input::primaryPointer()->id, 1) << "a held pointer is primary over one that ended";
  EXPECT_EQ(Input::primaryPosition(), (Vec2{900, 100}));

  int c = Input::PointerDown(303, {500, 500});
  EXPECT_EQ(c, 0) << "the freed id is reused";
  EXPECT_EQ(Input::PointerDown(202, {905, 100}), 1) << "a repeated down of a held finger is a move";
  EXPECT_EQ(Input::GetPointer(1)->position, (Vec2{905, 100}));
}

// Thousands of fingers keep the id rules: freed ids come back lowest first, and every
// held finger is still found by its device.
TEST_F(InputTest, ManyPointersKeepTheLowestFreeIdRule) {
  constexpr int kFingers = 5000;
  for (int i = 0; i < kFingers; ++i) ASSERT_EQ(Input::PointerDown(1000 + i, {float(i % 1280), 10}), i);
  for (int i = 1; i < kFingers; i += 2) Input::PointerUp(1000 + i, {0, 0});
  scene.StepFrames(3);  // the released ones settle and are forgotten at the next press
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Input::PointerDown(90000 + k, {1, 1}), 1 + 2 * k);
  EXPECT_EQ(Input::pointers().size(), size_t(kFingers / 2 + 3));
  Input::PointerMove(1000 + 4998, {7, 8});
  EXPECT_EQ(Input::GetPointer(4998)->position, (Vec2{7, 8}));
  EXPECT_EQ(Input::primaryPointer()->id, 0);
  // A tap under a just-freed id, in the same frame, takes the id and is the one read.
  Input::PointerUp(1000, {0, 0});
  EXPECT_EQ(Input::PointerDown(777, {3, 3}), 0);
  EXPECT_EQ(Input::GetPointer(0)->source, 777);
}

TEST_F(InputTest, PointerEventsArriveInOrderWithDeltas) {
  std::vector<std::string> seen;
  auto c = Input::pointerEvents().Connect([&](const PointerEvent& e) {
    const char* k = e.kind == PointerEvent::Kind::Down ? "down" : e.kind == PointerEvent::Kind::Move ? "move" : "up";
    seen.push_back(std::string(k) + " " + std::to_string(e.pointerId) + " " + std::to_string(int(e.delta.x)));
  });
  Input::PointerDown(Input::kMouseSource, {10, 10}, true);
  Input::MouseMove({25, 10});
  Input::PointerUp(Input::kMouseSource, {25, 10});
  Input::MouseMove({40, 10});  // hovering: no pointer
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0 0", "move 0 15", "up 0 0"}));
  EXPECT_EQ(Input::mousePosition(), (Vec2{40, 10}));
}

}  // namespace
