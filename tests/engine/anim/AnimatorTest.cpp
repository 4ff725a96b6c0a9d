// The animator as fighters use it: parameters drive transitions, triggers are spent
// once, exit times and events follow clip time exactly at any speed and frame length,
// unscaled animators run through a frozen world, and a new controller shows at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Clips and controllers built in code, owned by the fixture.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  // Builds a clip whose events all call "Mark", with the given name as the string parameter, so
  // one listener can record them. The fixture keeps ownership; the returned pointer stays good as
  // clips grows, because the vector holds unique_ptrs.
  AnimationClip* Clip(float length, std::vector<std::pair<float, std::string>> events = {},
                      std::vector<AnimationTrack> tracks = {}) {
    auto c = std::make_unique<AnimationClip>();
    c->length = length;
    for (auto& [t, name] : events) c->events.push_back({t, "Mark", name, 0, 0});
    c->tracks = std::move(tracks);
    c->Prepare();
    clips.push_back(std::move(c));
    return clips.back().get();
  }
  // Keys are pairs of time and angle. Rotation needs one value, so it goes in the first of a key's
  // four slots and the rest stay 0.
  static AnimationTrack Rotation(std::string path, std::vector<std::pair<float, float>> keys,
                                 Interpolation interp = Interpolation::linear) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = AnimatedProperty::rotation;
    t.interpolation = interp;
    for (auto [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}, 1});
    return t;
  }
  AnimatorController* Controller(std::vector<AnimatorParameter> params, std::vector<AnimatorState> states,
                                 std::vector<AnimatorTransition> any = {}) {
    auto c = std::make_unique<AnimatorController>();
    c->parameters = std::move(params);
    c->states = std::move(states);
    c->anyStateTransitions = std::move(any);
    controllers.push_back(std::move(c));
    return controllers.back().get();
  }
  static AnimatorState State(std::string name, AnimationClip* clip, bool loop = true,
                             std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = clip;
    s.loop = loop;
    s.transitions = std::move(transitions);
    return s;
  }
  static AnimatorTransition When(std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
  }
  // exitTime is a share of the clip, not seconds: 0.5 on a 0.5 s clip is reached after 0.25 s at
  // speed 1, and 2 means two full loops.
  static AnimatorTransition AtExit(std::string to, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition t = When(std::move(to), std::move(conditions));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
  }
  // An animator on a fresh object that writes every "Mark" event into `marks`.
  Animator* Make(AnimatorController* c, std::string name = "Fighter") {
    GameObject* g = S().CreateGameObject(std::move(name));
    Animator* a = g->AddComponent<Animator>();
    a->controller = c;
    // Added before any frame runs, so an event at clip time 0 is recorded too.
    a->Listen(a->OnEvent("Mark"), [this](const AnimationEvent& e) { marks.push_back(e.stringParameter); });
    return a;
  }
  int Marks(const std::string& m) const { return static_cast<int>(std::count(marks.begin(), marks.end(), m)); }

  // A fresh scene per case of a table, so earlier cases' animators stay out of it.
  Scene& S() { return *scene_; }
  // Destroys the old scene, so Animator pointers from an earlier case must not be used afterwards.
  // marks is emptied after that; clips and controllers are kept until the fixture ends.
  void Fresh() {
    scene_ = std::make_unique<Scene>();
    marks.clear();
    Time::Reset();
  }
  std::vector<std::string> marks;
  // Controllers point at these clips with plain pointers, so the clips are declared first and
  // destroyed after the controllers.
  std::vector<std::unique_ptr<AnimationClip>> clips;
  std::vector<std::unique_ptr<AnimatorController>> controllers;
  // Declared last so it goes first: its animators still read their controllers on the way out.
  std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
};

TEST_F(AnimatorTest, EachParameterKindDrivesItsConditions) {
  struct Case {
    Type type;
    Mode mode;
    float threshold;
    float value;  // written with the setter of the type
    bool moves;
  };
  // Each condition appears once holding and once not. Greater and Less are strict, which the
  // boundary rows show: 0.1 is not Greater than 0.1, and 0 is not Less than 0.
  const Case cases[] = {
      {Type::Bool, Mode::If, 0, 1, true},         {Type::Bool, Mode::If, 0, 0, false},
      {Type::Bool, Mode::IfNot, 0, 0, true},      {Type::Bool, Mode::IfNot, 0, 1, false},
      {Type::Trigger, Mode::If, 0, 1, true},      {Type::Trigger, Mode::If, 0, 0, false},
      {Type::Float, Mode::Greater, 0.1f, 0.5f, true}, {Type::Float, Mode::Greater, 0.1f, 0.1f, false},
      {Type::Float, Mode::Less, -0.1f, -0.5f, true},  {Type::Float, Mode::Less, -0.1f, 0.0f, false},
      {Type::Int, Mode::Greater, 1, 2, true},     {Type::Int, Mode::Greater, 1, 1, false},
      {Type::Int, Mode::Less, 0, -3, true},       {Type::Int, Mode::Less, 0, 0, false},
      {Type::Int, Mode::Equals, -3, -3, true},    {Type::Int, Mode::Equals, -3, 3, false},
      {Type::Int, Mode::NotEqual, 0, 1, true},    {Type::Int, Mode::NotEqual, 0, 0, false},
  };
  for (const Case& c : cases) {
    Fresh();
    AnimatorParameter p{"P", c.type};
    auto* ctrl = Controller({p}, {State("Idle", Clip(1)), State("Next", Clip(1))}, {});
    ctrl->states[0].transitions.push_back(When("Next", {{"P", c.mode, c.threshold}}));
    Animator* a = Make(ctrl);
    switch (c.type) {
      case Type::Bool: a->SetBool("P", c.value != 0); break;
      case Type::Trigger: if (c.value != 0) a->SetTrigger("P"); break;
      case Type::Float: a->SetFloat("P", c.value); break;
      case Type::Int: a->SetInteger("P", static_cast<int>(c.value)); break;
    }
    S().StepFrames(1);
    EXPECT_EQ(a->currentStateName(), c.moves ? "Next" : "Idle")
        << "type " << int(c.type) << " mode " << int(c.mode) << " threshold " << c.threshold << " value " << c.value;
  }
}

TEST_F(AnimatorTest, TriggerIsSpentByOneTransitionAndCanBeWithdrawn) {
  // Attack plays once per trigger: Idle -> Attack on the trigger, back at the clip's end.
  auto* ctrl = Controller({{"Attack", Type::Trigger}},
                          {State("Idle", Clip(1), true, {When("Attack", {{"Attack", Mode::If}})}),
                           State("Attack", Clip(0.25f, {{0, "swing"}}), false, {AtExit("Idle", 1)})});
  Animator* a = Make(ctrl);
  a->SetTrigger("Attack");
  // Much longer than the 0.25 s clip: a trigger that stayed set would start Attack again from Idle
  // and give a second swing.
  S().StepFrames(60);
  EXPECT_EQ(Marks("swing"), 1);
  EXPECT_FALSE(a->GetBool("Attack")) << "spent by the transition";
  EXPECT_EQ(a->currentStateName(), "Idle");

  a->SetTrigger("Attack");
  a->ResetTrigger("Attack");
  S().StepFrames(30);
  EXPECT_EQ(Marks("swing"), 1) << "a withdrawn trigger starts nothing";
}

TEST_F(AnimatorTest, ExitTimesFollowClipTime) {
  struct Case {
    bool loop;
    float exitTime;
    float openAt;  // seconds after which the condition holds
    float speed;
    float leavesBy;  // seconds of play after which the state must have changed
    float staysUntil;  // ... and before which it must not have
  };
  // Frames of 1/64 s so every boundary is exact. Clip length 0.5 s.
  const Case cases[] = {
      {false, 1.0f, 0.0f, 1, 0.5f, 0.5f - 1.0f / 64},     // leaves at the clip's end
      {false, 0.5f, 0.0f, 2, 0.125f, 0.125f - 1.0f / 64},  // half the clip at double speed
      {false, 1.0f, 0.75f, 1, 0.75f + 1.0f / 64, 0.75f},  // condition late: leaves as soon as it holds
      {true, 0.5f, 0.3f, 1, 0.75f, 0.75f - 1.0f / 64},    // looping: waits for the next crossing of 50%
      {true, 2.0f, 0.0f, 1, 1.0f, 1.0f - 1.0f / 64},      // looping: after two full loops
  };
  // Second row: 0.25 s of clip at speed 2 takes 0.125 s. Fourth row: 50% of the clip is passed at
  // 0.25 s and again at 0.75 s; the condition opens at 0.3 s, so the first pass is missed and the
  // exit waits for the second. Fifth row: an exit time of 2 on a 0.5 s clip is 1 s.
  for (const Case& c : cases) {
    Fresh();
    auto* ctrl = Controller({{"Open", Type::Bool}},
                            {State("S", Clip(0.5f), c.loop, {AtExit("T", c.exitTime, {{"Open", Mode::If}})}),
                             State("T", Clip(1))});
    ctrl->states[0].speed = c.speed;
    Animator* a = Make(ctrl);
    const float dt = 1.0f / 64;
    int frames = 0;
    // Steps until the given total time. frames carries over between calls, so the second call adds
    // just the one remaining frame. The margin of 1e-6 keeps rounding from adding or dropping a
    // frame.
    auto runTo = [&](float seconds) {
      while (frames * dt < seconds - 1e-6f) {
        // Open is set before the step that begins at openAt. With openAt 0.75 that is after 48
        // frames, so the state is still S at 0.75 s and leaves in the 49th frame.
        if (frames * dt >= c.openAt - 1e-6f) a->SetBool("Open", true);
        S().Step(dt);
        ++frames;
      }
    };
    runTo(c.staysUntil);
    EXPECT_EQ(a->currentStateName(), "S") << "loop " << c.loop << " exit " << c.exitTime << " at " << c.staysUntil;
    runTo(c.leavesBy);
    EXPECT_EQ(a->currentStateName(), "T") << "loop " << c.loop << " exit " << c.exitTime << " by " << c.leavesBy;
  }
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnySpeedAndFrameLength) {
  struct Case {
    float speed;
    int frames;  // of 0.25 s
  };
  // A 1 s looping clip with events at its start, middle and end. Clip time played =
  // speed * 0.25 * frames; at speed 10 one frame covers 2.5 loops.
  const Case cases[] = {{0.5f, 16}, {1, 10}, {3, 4}, {10, 1}, {10, 3}};
  for (const Case& c : cases) {
    Fresh();
    auto* ctrl = Controller({}, {State("Loop", Clip(1, {{0, "start"}, {0.5f, "mid"}, {1, "end"}}))});
    Animator* a = Make(ctrl);
    a->speed = c.speed;
    S().StepFrames(c.frames, 0.25f);
    // Worked through for speed 10 and 3 frames: 7.5 s of clip are played, so 7 loops are done.
    // start fires at 0 and at each wrap, 8 times; end fires 7 times; mid fires at 0.5, 1.5 and so
    // on up to 7.5, 8 times.
    const double played = c.speed * 0.25 * c.frames;
    const int loopsDone = static_cast<int>(std::floor(played));
    EXPECT_EQ(Marks("start"), 1 + loopsDone) << "speed " << c.speed << " frames " << c.frames;
    EXPECT_EQ(Marks("end"), loopsDone) << "speed " << c.speed << " frames " << c.frames;
    EXPECT_EQ(Marks("mid"), static_cast<int>(std::floor(played - 0.5)) + 1) << "speed " << c.speed;
  }
  // Within a long frame the events still come in clip order.
  EXPECT_EQ(marks, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end", "start", "mid", "end",
                                             "start", "mid", "end", "start", "mid", "end", "start", "mid", "end",
                                             "start", "mid", "end", "start", "mid"}));
}

// Far from zero a step of one loop no longer changes a double: the frame must still end,
// with a bounded number of events, however fast the clip is played.
TEST_F(AnimatorTest, AbsurdSpeedStillEndsTheFrameWithBoundedEvents) {
  // One frame at any of these speeds covers millions of loops or more, too many to play out, and
  // the last speed is near the largest float.
  for (float speed : {1e9f, 1e30f, 3e38f}) {
    Fresh();
    Animator* a = Make(Controller({}, {State("Loop", Clip(1, {{0.5f, "mid"}}))}));
    a->speed = speed;
    S().StepFrames(3);
    EXPECT_GT(Marks("mid"), 0) << "speed " << speed;
    // At most 65 events a frame over the 3 frames, which makes 195; the check above makes sure
    // that limiting them does not silence the clip.
    EXPECT_LE(Marks("mid"), 3 * 65) << "speed " << speed;
  }
}

TEST_F(AnimatorTest, OneShotClipFiresEachEventOnceHoweverLongItHolds) {
  // At speed 0.5 the clip takes 1 s and at speed 40 it takes 0.0125 s; after that it holds its end
  // for the rest of the 90 frames without firing again.
  for (float speed : {0.5f, 1.0f, 3.0f, 40.0f}) {
    Fresh();
    auto* ctrl = Controller({}, {State("Once", Clip(0.5f, {{0, "start"}, {0.25f, "mid"}, {0.5f, "end"}}), false)});
    Animator* a = Make(ctrl);
    a->speed = speed;
    S().StepFrames(90);
    EXPECT_EQ(marks, (std::vector<std::string>{"start", "mid", "end"})) << "speed " << speed;
  }
}

TEST_F(AnimatorTest, TimeLeftOverAtAnExitCarriesIntoTheNextState) {
  // A 0.25 s clip and frames of 0.3125 s: the exit lands inside a frame, and the next
  // state's event at 0.0625 s must fire in that same frame.
  auto* ctrl = Controller({}, {State("A", Clip(0.25f, {{0.25f, "a-end"}}), false, {AtExit("B", 1)}),
                               State("B", Clip(1, {{0, "b-start"}, {0.0625f, "b-early"}, {0.5f, "b-mid"}}))});
  Make(ctrl);
  // The clip of A uses 0.25 s and leaves 0.0625 s for B, which reaches b-early exactly; both
  // numbers are exact in binary. b-mid, at 0.5 s, is not due yet.
  S().Step(0.3125f);
  EXPECT_EQ(marks, (std::vector<std::string>{"a-end", "b-start", "b-early"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeIsFrozen) {
  // The empty path makes the track turn the animator's own object, so each rotation shows whether
  // that animator ran. Both share one controller but keep their own time.
  auto* ctrl = Controller({}, {State("Loop", Clip(0.5f, {{0.25f, "tick"}}, {Rotation("", {{0, 0}, {0.5f, 90}})}))});
  Animator* scaled = Make(ctrl, "World");
  Animator* unscaled = Make(ctrl, "Caster");
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  std::vector<std::string> who;
  scaled->Listen(scaled->OnEvent("Mark"), [&](const AnimationEvent&) { who.push_back("world"); });
  unscaled->Listen(unscaled->OnEvent("Mark"), [&](const AnimationEvent&) { who.push_back("caster"); });
  Time::SetTimeScale(0);
  S().StepFrames(60);
  EXPECT_EQ(std::count(who.begin(), who.end(), "caster"), 2);
  EXPECT_EQ(std::count(who.begin(), who.end(), "world"), 0);
  EXPECT_FLOAT_EQ(scaled->transform().localRotation(), 0.0f);
  EXPECT_NE(unscaled->transform().localRotation(), 0.0f);
}

TEST_F(AnimatorTest, NewControllerPosesAtOnceAndRestoresWhatItNoLongerMoves) {
  GameObject* root = S().CreateGameObject("Look");
  GameObject* arm = S().CreateGameObject("Arm", &root->transform());
  GameObject* cape = S().CreateGameObject("Cape", &root->transform());
  // Set before any animator exists, so 5 is the rest angle that must come back once no track moves
  // the cape.
  cape->transform().SetLocalRotation(5);
  // A track with one key holds its value at all times, so the angles are 10 and 30 whichever frame
  // is read.
  auto* normal = Controller({}, {State("Idle", Clip(1, {}, {Rotation("Arm", {{0, 10}}), Rotation("Cape", {{0, 30}})}))});
  auto* cyber = Controller({}, {State("Form", Clip(1, {{0, "form"}}, {Rotation("Arm", {{0, 45}})}))});
  Animator* a = root->AddComponent<Animator>();
  a->controller = normal;
  a->Listen(a->OnEvent("Mark"), [this](const AnimationEvent& e) { marks.push_back(e.stringParameter); });
  S().StepFrames(2);
  ASSERT_FLOAT_EQ(arm->transform().localRotation(), 10);
  ASSERT_FLOAT_EQ(cape->transform().localRotation(), 30);

  // Unlike assigning the field, the call itself poses the objects and fires the new state's event
  // at time 0, as the checks right after it show.
  a->SetController(cyber);  // no frame runs
  EXPECT_FLOAT_EQ(arm->transform().localRotation(), 45);
  EXPECT_FLOAT_EQ(cape->transform().localRotation(), 5) << "back to where it rested before any controller";
  EXPECT_EQ(marks, (std::vector<std::string>{"form"}));
  S().StepFrames(1);
  EXPECT_EQ(marks.size(), 1u) << "the first state's start event fires once";
}

TEST_F(AnimatorTest, StateChangesLeaveUnkeyedBonesAtRestAndSpeedParameterScales) {
  GameObject* root = S().CreateGameObject("Look");
  GameObject* arm = S().CreateGameObject("Arm", &root->transform());
  GameObject* leg = S().CreateGameObject("Leg", &root->transform());
  AnimatorState walk = State("Walk", Clip(1, {}, {Rotation("Leg", {{0, 0}, {1, 100}})}), true,
                             {When("Punch", {{"Punch", Mode::If}})});
  walk.speedParameter = "xSpeed";
  auto* ctrl = Controller({{"Punch", Type::Trigger}, {"xSpeed", Type::Float, 1}},
                          {walk, State("Punch", Clip(1, {}, {Rotation("Arm", {{0, 90}})}))});
  Animator* a = root->AddComponent<Animator>();
  a->controller = ctrl;
  a->SetFloat("xSpeed", 2);
  S().StepFrames(4, 0.0625f);  // 0.25 s at double speed
  // 0.25 s at speed 2 is 0.5 s of clip, halfway from 0 to 100.
  EXPECT_NEAR(leg->transform().localRotation(), 50, 1e-3);
  a->SetTrigger("Punch");
  S().StepFrames(1);
  EXPECT_FLOAT_EQ(arm->transform().localRotation(), 90);
  EXPECT_FLOAT_EQ(leg->transform().localRotation(), 0) << "the punch does not key the leg";
}

TEST_F(AnimatorTest, SwitchedOffAndOnRestartsFromTheDefaultState) {
  auto* ctrl = Controller({{"Go", Type::Bool}}, {State("A", Clip(1, {{0, "a"}}), true, {When("B", {{"Go", Mode::If}})}),
                                                 State("B", Clip(1))});
  Animator* a = Make(ctrl);
  a->SetBool("Go", true);
  // Go is already true, so A starts, fires its event at time 0 and gives way to B within these
  // frames.
  S().StepFrames(3);
  ASSERT_EQ(a->currentStateName(), "B");
  a->SetEnabled(false);
  S().StepFrames(3);
  EXPECT_EQ(Marks("a"), 1) << "a switched-off animator does not run";
  a->SetEnabled(true);
  S().StepFrames(1);
  // Switching back on also resets the parameters. Had Go stayed true, the animator would have
  // moved on to B again.
  EXPECT_EQ(a->currentStateName(), "A");
  EXPECT_FALSE(a->GetBool("Go"));
  EXPECT_EQ(Marks("a"), 2);
}

TEST_F(AnimatorTest, HandlerThatReplacesTheStateStopsTheOldClipsEvents) {
  auto* ctrl = Controller({}, {State("A", Clip(1, {{0.25f, "first"}, {0.5f, "second"}})), State("B", Clip(1))});
  Animator* a = Make(ctrl);
  // Play is called from inside the event dispatch, at 0.25 s of the clip, so the animator's state
  // changes while its frame is still being worked through.
  a->Listen(a->OnEvent("Mark"), [a](const AnimationEvent& e) {
    if (e.stringParameter == "first") a->Play("B");
  });
  S().Step(0.3f);
  // A would be at 0.6 s after this step, past "second" at 0.5 s, so that mark's absence shows that
  // A's clip was dropped.
  S().Step(0.3f);
  EXPECT_EQ(marks, (std::vector<std::string>{"first"}));
  EXPECT_EQ(a->currentStateName(), "B");
}

TEST_F(AnimatorTest, TracksInterpolateLinearStepAndSmooth) {
  struct Case {
    Interpolation interp;
    float at;
    float expected;
  };
  // Smooth eases by 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, so 15.625 of 100. Step
  // keeps a key's value until the next key is reached, 0 at 0.99 and 100 at 1. Times outside the
  // keys take the nearest end: -1 gives 0 and 5 gives 100.
  const Case cases[] = {{Interpolation::linear, 0.25f, 25},  {Interpolation::step, 0.99f, 0},
                        {Interpolation::step, 1.0f, 100},    {Interpolation::smooth, 0.25f, 15.625f},
                        {Interpolation::smooth, 0.5f, 50},   {Interpolation::linear, -1, 0},
                        {Interpolation::linear, 5, 100}};
  for (const Case& c : cases) {
    AnimationTrack t = Rotation("", {{0, 0}, {1, 100}}, c.interp);
    // Rotation() sets the mode on the track alone. Sample runs here on a track that no clip has
    // prepared, so the keys are given the mode directly.
    for (auto& k : t.keys) k.interpolation = c.interp;
    float v[4];
    t.Sample(c.at, v);
    EXPECT_NEAR(v[0], c.expected, 1e-3) << "interpolation " << int(c.interp) << " at " << c.at;
  }
}

}  // namespace
