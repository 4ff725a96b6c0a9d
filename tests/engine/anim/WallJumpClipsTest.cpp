// The shipped fighter graph's wall jump and aiming: the wall jump fires its two events
// once each and in order whatever the frame rate (a doubled "JumpWall" is a second
// impulse, a missing one leaves the fighter hanging with gravity off), and snipers aim
// the way "AimDirection" says.
#include "engine/assets/SourceDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

const char* const kControllers[] = {"anim/fighter.controller.json", "anim/reravar_prime.controller.json"};

class FighterGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Assets::SetRoot(engine::SourceContentDir().string());
  }
  void TearDown() override { Time::Reset(); }

  Animator* Fighter(const char* controller) {
    actions.clear();
    scene = std::make_unique<Scene>();
    GameObject* root = scene->CreateGameObject("Fighter");
    GameObject* look = scene->CreateGameObject("Animation", &root->transform());
    auto* b = look->AddComponent<RigBuilder>();
    b->rig = Assets::Load<RigDefinition>("rigs/darerod_iro.rig.json");
    b->Rebuild();
    auto* a = look->AddComponent<Animator>();
    a->controller = Assets::Load<AnimatorController>(controller);
    a->Listen(a->OnEvent("Action"), [this](const AnimationEvent& e) { actions.push_back(e.stringParameter); });
    return a;
  }
  // The actions among `names`, in the order they fired.
  std::vector<std::string> Only(std::initializer_list<const char*> names) const {
    std::vector<std::string> out;
    for (const auto& s : actions)
      if (std::find(names.begin(), names.end(), s) != names.end()) out.push_back(s);
    return out;
  }

  std::vector<std::string> actions;
  std::unique_ptr<Scene> scene;
};

// From the cling the jump trigger winds up (gravity off at once), pushes off later, and
// never plays the ground jump's own impulse. The bridge is stood in for by a handler that
// does what the push-off does to the parameters: off the wall, rising.
TEST_F(FighterGraphTest, WallJumpFiresPrepareThenPushOffOnceEach) {
  for (const char* controller : kControllers) {
    for (float dt : {1.0f / 60.0f, 0.25f}) {
      SCOPED_TRACE(std::string(controller) + " dt " + std::to_string(dt));
      Animator* a = Fighter(controller);
      a->Listen(a->OnEvent("Action"), [a](const AnimationEvent& e) {
        if (e.stringParameter != "JumpWall") return;
        a->SetBool("OnWall", false);
        a->SetFloat("ySpeed", 8.0f);
      });
      a->SetBool("OnGround", false);
      a->SetBool("OnWall", true);
      scene->StepFrames(3, dt);
      ASSERT_FALSE(Only({"StickOnWall"}).empty()) << "the cling holds the fighter on the wall";
      actions.clear();

      a->SetTrigger("Jump");
      scene->StepFrames(1, 1.0f / 60.0f);
      EXPECT_EQ(Only({"PreJumpWall", "JumpWall", "Jump"}), std::vector<std::string>{"PreJumpWall"})
          << "the wind-up starts with the trigger; the push-off comes later";

      scene->StepSeconds(0.6f, dt);
      a->SetFloat("ySpeed", -3.0f);
      scene->StepSeconds(0.5f, dt);
      a->SetBool("OnGround", true);
      a->SetFloat("ySpeed", 0.0f);
      scene->StepSeconds(0.5f, dt);

      EXPECT_EQ(Only({"PreJumpWall", "JumpWall", "Jump"}), (std::vector<std::string>{"PreJumpWall", "JumpWall"}));
      // "JumpDone" gives the controls back; it must come after the push-off.
      auto done = Only({"JumpWall", "JumpDone"});
      ASSERT_GE(done.size(), 2u);
      EXPECT_EQ(done[0], "JumpWall");
      EXPECT_EQ(done[1], "JumpDone");
      EXPECT_EQ(a->currentStateName(), "Idle") << "landed";
    }
  }
}

// A hit during the wind-up cuts the clip: no push-off arrives afterwards.
TEST_F(FighterGraphTest, AHitDuringTheWindUpCancelsThePushOff) {
  Animator* a = Fighter("anim/fighter.controller.json");
  a->SetBool("OnGround", false);
  a->SetBool("OnWall", true);
  scene->StepFrames(3);
  a->SetTrigger("Jump");
  scene->StepFrames(2);
  a->SetTrigger("TakeHit");
  a->SetBool("IsHurt", true);
  scene->StepSeconds(1.0f);
  EXPECT_EQ(Only({"PreJumpWall", "JumpWall"}), std::vector<std::string>{"PreJumpWall"});
}

// Aiming picks its pose from the aim angle (0 straight up, 90 ahead, 180 straight down):
// the gun arm points where the bridge says, and the shot fires its bullet once and ends
// the attack.
TEST_F(FighterGraphTest, AimFollowsTheAimAngleAndTheShotFiresOnce) {
  struct Case {
    float aimDirection;
    const char* state;
    const char* shot;
  };
  const Case cases[] = {{20, "AimUp", "ShootUp"}, {90, "AimForward", "ShootForward"}, {160, "AimDown", "ShootDown"}};
  for (const char* controller : kControllers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(controller) + " " + c.state);
      Animator* a = Fighter(controller);
      scene->StepFrames(2);
      a->SetBool("IsAiming", true);
      a->SetFloat("AimDirection", c.aimDirection);
      scene->StepSeconds(0.3f);
      EXPECT_EQ(a->currentStateName(), c.state);

      Transform* forearm = a->transform().Find("Rig/Hips/Chest/ArmUpperR/ArmLowerR");
      ASSERT_NE(forearm, nullptr);
      Vec2 along = forearm->TransformDirection({0, -1});  // bones hang down at rest
      float fromUp = std::acos(std::clamp(along.y, -1.0f, 1.0f)) * 57.29578f;
      EXPECT_NEAR(fromUp, c.aimDirection, 30.0f) << "the gun arm points along the aim";
      EXPECT_GT(along.x, 0.0f) << "towards the target the fighter faces";

      a->SetTrigger("Attack");
      scene->StepFrames(1);
      EXPECT_EQ(a->currentStateName(), c.shot);
      scene->StepSeconds(0.6f);
      EXPECT_EQ(Only({"LaunchBullet", "ResetCombo", "Hit"}), (std::vector<std::string>{"LaunchBullet", "ResetCombo"}));
      // The bridge ends the aim when the attack resets.
      a->SetBool("IsAiming", false);
      scene->StepFrames(1);
      EXPECT_EQ(a->currentStateName(), "Idle");
    }
  }
}

// An aim near a boundary does not flicker between poses.
TEST_F(FighterGraphTest, AimOnABoundaryHoldsItsPose) {
  Animator* a = Fighter("anim/fighter.controller.json");
  scene->StepFrames(2);
  a->SetBool("IsAiming", true);
  a->SetFloat("AimDirection", 50);
  scene->StepFrames(2);
  ASSERT_EQ(a->currentStateName(), "AimUp");
  for (float wobble : {61.0f, 59.0f, 63.0f, 58.0f}) {
    a->SetFloat("AimDirection", wobble);
    scene->StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "AimUp") << wobble;
  }
  a->SetFloat("AimDirection", 90);
  scene->StepFrames(1);
  EXPECT_EQ(a->currentStateName(), "AimForward");
}

}  // namespace
