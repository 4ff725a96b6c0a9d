/*
 * Drives the player's fighter through simulated touches and keys and checks what arrives at its
 * hub: a direction code, a queued action or a held block. ControlledWorld makes the fighter first
 * and the controls second, then joins them and lets the scene settle. Input goes in through the
 * engine's shared input state, and frames must then be stepped for the controller to read it and
 * pass it on. That state outlives a world, so it is cleared both when a world is built and when it
 * is destroyed.
 */
#include "game/input/PlayerController.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/flow/GameManager.h"
#include "game/input/PlayerControls.h"
#include "game/input/PlayerController_InputButton.h"
#include "tests/game/character/CharacterCombatTestKit.h"

namespace {

using combattest::Fighter;
using combattest::World;

// The player's fighter with the touch controls wired to it.
struct ControlledWorld : World {
  Fighter* hero = nullptr;
  game::PlayerControls controls;

  explicit ControlledWorld(bool keyboard = false) {
    // Without this, a key or finger left down by an earlier test would act on the new controls.
    engine::Input::Reset();
    engine::UI::ResetPointers();
    hero = &MakeFighter({"Hero", game::Faction::player, game::UnitType::bos, {0, 0}, 1.0f, MakeData()});
    Ground(*hero);
    controls = game::BuildPlayerControls(scene, keyboard);
    // The controller acts on whichever hub is set here, so the link is made before the first frame
    // runs.
    controls.controller->mainControl = hero->hub;
    scene.StepSeconds(0.3f);
  }
  ~ControlledWorld() {
    engine::Input::Reset();
    engine::UI::ResetPointers();
  }
  // Gives the stick's centre in the same screen space as the pointer positions, so a test can add
  // a pixel offset to it.
  engine::Vec2 StickCentre() const { return controls.joystick->BackgroundCentre(); }
  static engine::Vec2 Centre(engine::Button* b) {
    return b->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  }
  void Key(const char* name, bool down) {
    if (down) engine::Input::KeyDown(engine::Input::KeyFromName(name));
    else engine::Input::KeyUp(engine::Input::KeyFromName(name));
  }
};

class PlayerControllerTest : public combattest::Arena {};

TEST_F(PlayerControllerTest, StickPositionsGiveTheDirectionCodes) {
  struct Case {
    const char* name;
    float degrees;  // clockwise from straight up; < 0 leaves the stick released
    int code;
  };
  // Codes are 1 and -1 for right and left, 3 and -3 for up and down. At 25 degrees the stick also
  // leans right, yet the upward code wins; at 40 degrees only the walk is left.
  const Case cases[] = {
      {"right", 90, 1}, {"left", -90, -1}, {"up", 0, 3}, {"down", 180, -3},
      {"40 degrees walks", 40, 1}, {"25 degrees jumps", 25, 3}, {"released", -1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlledWorld w;
    // No direction uses 99, so even the expected 0 proves that the controller wrote a value.
    w.hero->hub->joyStickIndex = 99;
    // Only -1000 leaves the stick untouched. The -90 row is a real drag: sine -1 and cosine 0 put
    // the finger 80 pixels to the left.
    if (c.degrees > -1000) {
      float r = c.degrees * engine::kDeg2Rad;
      w.controls.joystick->DragTo(w.StickCentre() + engine::Vec2{std::sin(r), std::cos(r)} * 80.0f);
    }
    w.scene.StepFrames(2);
    EXPECT_EQ(w.hero->hub->joyStickIndex, c.code);
  }
}

TEST_F(PlayerControllerTest, TwoTouchesDriveTheStickAndAButtonTogether) {
  ControlledWorld w;
  // Separate pointer ids let the stick and the button each keep hold of their own finger.
  const int64_t thumb = 101, finger = 102;
  engine::Input::PointerDown(thumb, w.StickCentre() + engine::Vec2{70, 0});
  engine::Input::PointerDown(finger, ControlledWorld::Centre(w.controls.attack));
  w.scene.StepFrames(2);
  EXPECT_EQ(w.hero->hub->joyStickIndex, 1);
  EXPECT_GT(w.controls.joystick->Horizontal(), 0.0f);
  EXPECT_EQ(w.hero->clip->starts, 1) << "the attack press reached the fighter";
  EXPECT_TRUE(w.controls.attack->isPressed());

  engine::Input::PointerUp(finger, ControlledWorld::Centre(w.controls.attack));
  // The stick's finger crosses to the other side in the same frame as the button's is lifted, so a
  // mix-up between the two would show.
  engine::Input::PointerMove(thumb, w.StickCentre() + engine::Vec2{-70, 0});
  w.scene.StepFrames(2);
  EXPECT_FALSE(w.controls.attack->isPressed());
  EXPECT_EQ(w.hero->hub->joyStickIndex, -1) << "the stick still follows its own finger";

  engine::Input::PointerUp(thumb, w.StickCentre());
  w.scene.StepFrames(2);
  EXPECT_EQ(w.hero->hub->joyStickIndex, 0);
}

TEST_F(PlayerControllerTest, KeysQueueOneActionAFrameInTheirOrder) {
  struct Case {
    std::vector<const char*> keys;
    const char* action;
  };
  // Q alone gives Skill U, but with A down as well the frame queues Skill A; A in turn gives way
  // to S and to D. Only one action is kept, not a list.
  const Case cases[] = {
      {{"A", "D"}, "Normal Attack"}, {{"A", "S"}, "Skill D"}, {{"Q", "A"}, "Skill A"}, {{"Q"}, "Skill U"},
  };
  for (const Case& c : cases) {
    // Keyboard mode is off here, so the action keys work without it.
    ControlledWorld w;
    for (const char* k : c.keys) w.Key(k, true);
    // The fighter was made before the controls, so its hub runs first in a frame and
    // reads the queue only on the next one.
    w.scene.StepFrames(1);
    EXPECT_EQ(w.hero->hub->actionQueue, c.action);
  }
}

TEST_F(PlayerControllerTest, HeldArrowsPreferRightAndUp) {
  struct Case {
    std::vector<const char*> keys;
    int code;
  };
  // Opposite keys do not cancel out: Left with Right gives 1, and Up with Down gives 3. With no
  // key held the code must return to 0.
  const Case cases[] = {{{"Left", "Right"}, 1}, {{"Up", "Down"}, 3}, {{"Left"}, -1}, {{"Down"}, -3}, {{}, 0}};
  for (const Case& c : cases) {
    ControlledWorld w(true);
    w.hero->hub->joyStickIndex = 99;
    for (const char* k : c.keys) w.Key(k, true);
    w.scene.StepFrames(2);
    EXPECT_EQ(w.hero->hub->joyStickIndex, c.code);
  }
}

TEST_F(PlayerControllerTest, AFingerOnTheStickLeavesKeyboardModeAndTheMouseDoesNot) {
  ControlledWorld w(true);
  engine::Input::PointerDown(engine::Input::kMouseSource, w.StickCentre() + engine::Vec2{70, 0}, true);
  w.scene.StepFrames(2);
  EXPECT_TRUE(w.controls.controller->isUsingKeyboard);
  // The mouse is lifted first so that the touch below is the only pointer on the stick.
  engine::Input::PointerUp(engine::Input::kMouseSource, w.StickCentre() + engine::Vec2{70, 0});
  w.scene.StepFrames(2);

  engine::Input::PointerDown(101, w.StickCentre() + engine::Vec2{70, 0});
  w.scene.StepFrames(3);
  EXPECT_FALSE(w.controls.controller->isUsingKeyboard);
  EXPECT_EQ(w.hero->hub->joyStickIndex, 1);  // the same touch already walks
}

TEST_F(PlayerControllerTest, ButtonIndexOutsideTheTableOrScriptedControlQueuesNothing) {
  ControlledWorld w;
  w.controls.controller->ButtonInput(4);
  w.controls.controller->ButtonInput(-1);
  EXPECT_TRUE(w.hero->hub->actionQueue.empty());
  // Index 0 is used for a normal press, so it is the scripted-control flag that keeps the queue
  // empty this time.
  w.hero->hub->isSimulated = true;
  w.controls.controller->ButtonInput(0);
  EXPECT_TRUE(w.hero->hub->actionQueue.empty());
}

TEST_F(PlayerControllerTest, BlockButtonHoldsTheBlockOnlyWhileTheBattleRuns) {
  for (bool inTransition : {false, true}) {
    SCOPED_TRACE(inTransition ? "in transition" : "battle running");
    ControlledWorld w;
    auto* gm = w.scene.CreateGameObject("Game")->AddComponent<game::GameManager>();
    // The game is ready in both passes, which leaves the transition flag as the only difference
    // between them.
    gm->isGameReady = true;
    gm->isGameInTransition = inTransition;
    engine::Input::PointerDown(7, ControlledWorld::Centre(w.controls.block));
    w.scene.StepFrames(3);
    EXPECT_EQ(w.hero->unit->isBlocking, !inTransition);
    engine::Input::PointerUp(7, ControlledWorld::Centre(w.controls.block));
    w.scene.StepFrames(3);
    // Lifting the finger must end the block; in the transition pass this also shows that the press
    // was not kept for later.
    EXPECT_FALSE(w.hero->unit->isBlocking);
  }
}

}  // namespace
