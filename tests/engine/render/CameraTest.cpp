/*
 * Checks how Camera2D turns world positions into pixels and back, and which camera
 * Camera2D::main() hands out. World points go through the camera to a 1280x720 reference screen,
 * or through Viewport's letterbox to the real window, and the tests follow both paths there and
 * back. Each test gets a fresh Scene, but the clock and the window size are shared by the process,
 * so the fixture resets the clock before a test and the window size after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Viewport.h"
#include "engine/render/Camera2D.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Viewport::SetWindowSize(1280, 720); }
  Scene scene{"Camera"};
  Camera2D* MakeCamera(Vec2 at, float size) {
    auto* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(at);
    auto* cam = go->AddComponent<Camera2D>();
    // Half the view's height in world units: 5 shows 10 units from bottom to top.
    cam->orthographicSize = size;
    return cam;
  }
};

TEST_F(CameraTest, WorldToScreenPutsTheViewOnTheReferenceScreen) {
  Camera2D* cam = MakeCamera({10, 5}, 5);
  struct Case {
    Vec2 world, screen;
  };
  // Half the view's width, 8.89 units. World y points up and screen y down, so the top-left corner
  // has the larger world y.
  const float hw = 5 * 16.0f / 9.0f;
  const Case cases[] = {
      {{10, 5}, {640, 360}},               // the centre
      {{10 - hw, 10}, {0, 0}},             // top-left
      {{10 + hw, 0}, {1280, 720}},         // bottom-right
      {{11, 5}, {640 + 72, 360}},          // 72 reference pixels a unit at size 5
  };
  for (const Case& c : cases) {
    Vec2 s = cam->WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    Vec2 back = cam->ScreenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
  EXPECT_EQ(Camera2D::main(), cam);
}

// Through the letterbox: world -> window pixels -> reference -> world lands where it began,
// and the view fills exactly the 16:9 area, with bars on the long sides.
TEST_F(CameraTest, RoundTripThroughTheLetterboxAtSeveralWindowSizes) {
  Camera2D* cam = MakeCamera({-3, 2}, 7);
  struct Case {
    int width, height;
    Rect area;  // window pixels, x, y top-left
  };
  const Case cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {1000, 1000, {0, 218.75f, 1000, 562.5f}},  // bars above and below
      {2400, 900, {400, 0, 1600, 900}},          // bars left and right
  };
  for (const Case& c : cases) {
    Viewport::SetWindowSize(c.width, c.height);
    Rect a = Viewport::area();
    EXPECT_NEAR(a.x, c.area.x, 0.01f);
    EXPECT_NEAR(a.y, c.area.y, 0.01f);
    EXPECT_NEAR(a.width, c.area.width, 0.01f);
    EXPECT_NEAR(a.height, c.area.height, 0.01f);
    // Taken anew for each window because it includes the letterbox. At 1000x1000 the area is 1000
    // * 9 / 16 = 562.5 high, which leaves (1000 - 562.5) / 2 = 218.75 above it.
    Affine2 toWindow = cam->WorldToWindow();
    Rect view = cam->ViewRect();
    // The view's y is its bottom edge, so the top is at y + height.
    Vec2 topLeft = toWindow.Apply({view.x, view.y + view.height});
    Vec2 bottomRight = toWindow.Apply({view.x + view.width, view.y});
    EXPECT_NEAR(topLeft.x, a.x, 0.05f);
    EXPECT_NEAR(topLeft.y, a.y, 0.05f);
    EXPECT_NEAR(bottomRight.x, a.x + a.width, 0.05f);
    EXPECT_NEAR(bottomRight.y, a.y + a.height, 0.05f);
    for (Vec2 w : {Vec2{-3, 2}, Vec2{0.5f, -1.25f}, Vec2{-12, 8}}) {
      Vec2 back = cam->ScreenToWorld(Viewport::WindowToReference(toWindow.Apply(w)));
      EXPECT_NEAR(back.x, w.x, 1e-3f) << c.width << "x" << c.height;
      EXPECT_NEAR(back.y, w.y, 1e-3f) << c.width << "x" << c.height;
    }
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  auto* other = scene.CreateGameObject("Other")->AddComponent<Camera2D>();
  EXPECT_EQ(Camera2D::main(), other);
  Camera2D* tagged = MakeCamera({}, 5);
  EXPECT_EQ(Camera2D::main(), tagged);
  // A camera on an inactive object no longer counts, so the untagged one takes over again. Once
  // that is destroyed too, main() must give null, not a stale pointer.
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera2D::main(), other);
  scene.DestroyImmediate(&other->gameObject());
  EXPECT_EQ(Camera2D::main(), nullptr);
}

}  // namespace
