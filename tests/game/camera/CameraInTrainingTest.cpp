// The battle camera on the Training street, fed the wall-jump script the way the
// executable feeds it: the player's whole body stays inside the view on every frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SourceDir.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera2D.h"
#include "game/camera/CameraFollow.h"
#include "game/run/LaunchOptions.h"
#include "game/input/PlayerController.h"
#include "game/character/CharacterMainController.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBodyHeight = 1.8f;  // world units from the feet to the top of the head
constexpr float kLeftWallFace = -13.0f;  // the Training street's left end

class CameraInTrainingTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(0);
    engine::Physics::LoadSettings();
    engine::UseSceneFiles();
    Launch().fighter.clear();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
  }
};

TEST_F(CameraInTrainingTest, ThePlayerStaysInViewThroughWallJumps) {
  engine::InputScript script;
  ASSERT_TRUE(engine::InputScript::LoadFile(
      (engine::SourceDir() / "tests/fixtures/scripts/training_wall_jump.txt").string(), script));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Training"));
  ASSERT_NE(CameraFollow::instance, nullptr);
  double elapsed = 0.0;
  float highest = 0.0f, leftmost = 0.0f;
  int outOfView = 0;
  for (int frame = 0; frame < 330; ++frame) {
    script.Advance(elapsed);
    engine::SceneManager::Step(kFrame);
    elapsed += kFrame;
    auto* hub = PlayerController::instance ? PlayerController::instance->mainControl.Get() : nullptr;
    const engine::Camera2D* cam = engine::Camera2D::main();
    if (!hub || !cam || frame < 6) continue;  // the scene's opening shake
    const engine::Vec2 p = hub->transform().position();
    const engine::Rect v = cam->ViewRect();
    highest = std::max(highest, p.y);
    leftmost = std::min(leftmost, p.x);
    if (p.y < v.y || p.y + kBodyHeight > v.y + v.height || p.x < v.x || p.x > v.x + v.width) {
      ++outOfView;
      ADD_FAILURE() << "frame " << frame << ": player at " << p.x << ", " << p.y << " outside the view from " << v.x
                    << ", " << v.y << " size " << v.width << " x " << v.height;
      if (outOfView > 3) break;
    }
  }
  EXPECT_LT(leftmost, kLeftWallFace + 0.6f) << "the script never reached the wall";
  EXPECT_GT(highest, 6.0f) << "the script never wall-jumped high";
}

}  // namespace
}  // namespace game
