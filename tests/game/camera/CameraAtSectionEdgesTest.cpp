// The battle camera at the ends of a shipped section: a fighter standing by the section's
// left wall or by its door stays in view, whatever the section's camera limits say.
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "game/camera/CameraFollow.h"
#include "tests/game/stage/StageKit.h"

namespace stagetest {
namespace {

constexpr float kHalfBody = 0.4f;  // world units from a fighter's middle to its side

class CameraAtSectionEdgesTest : public ArenaTest {
 protected:
  // Drops the player just inside `x`, lets it land and the camera settle, and says where
  // its body lies against the view.
  static void ExpectInViewAt(float x, const std::string& where) {
    SCOPED_TRACE(where);
    engine::GameObject* p = player();
    p->transform().SetPosition({x, generator().sectionEndPoint[0].y + 2.0f});
    if (auto* rb = p->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({});
    Step(0.6f);
    const engine::Camera2D* cam = engine::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    const engine::Rect view = cam->ViewRect();
    const float px = p->transform().position().x;
    EXPECT_GE(px - kHalfBody, view.x) << "player at " << px << ", view from " << view.x;
    EXPECT_LE(px + kHalfBody, view.x + view.width) << "player at " << px << ", view to " << view.x + view.width;
  }
};

// Every shipped campaign stage: its first section's limits are set 0.1 s in, before anyone
// may act, so the player can be put by either end without a fight moving it.
TEST_F(CameraAtSectionEdgesTest, ThePlayerByEitherEndOfTheFirstSectionStaysInView) {
  const std::filesystem::path dir = engine::Assets::root() / "stages/campaign";
  int stages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string stage = "stages/campaign/" + entry.path().filename().string();
    SCOPED_TRACE(stage);
    Load(stage);
    Step(0.2f);
    ASSERT_NE(game::CameraFollow::instance, nullptr);
    ASSERT_NE(player(), nullptr);
    ASSERT_FALSE(generator().sectionEndPoint.empty());
    ExpectInViewAt(generator().sectionEndPoint[0].x + 0.5f, "by the left wall");
    if (!level().stageExitDoor.empty() && level().stageExitDoor[0])
      ExpectInViewAt(level().stageExitDoor[0]->transform().position().x - 0.6f, "by the door");
    engine::SceneManager::Shutdown();
    ++stages;
  }
  EXPECT_GT(stages, 0);
}

}  // namespace
}  // namespace stagetest
