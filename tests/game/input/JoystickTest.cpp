#include "game/input/Joystick.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {

using game::AxisOptions;

// A stick deflected at `degrees` clockwise from straight up, magnitude 0.9.
engine::Vec2 At(float degrees) {
  float r = degrees * engine::kDeg2Rad;
  return {0.9f * std::sin(r), 0.9f * std::cos(r)};
}

class JoystickTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  game::Joystick* stick = nullptr;
  void SetUp() override { stick = scene.CreateGameObject("Stick")->AddComponent<game::Joystick>(); }
  // Drags to `input` on a background of radius 100 centred at (200, 200).
  void Deflect(engine::Vec2 input) { stick->Drag(engine::Vec2{200, 200} + input * 100.0f, {200, 200}, {100, 100}, 1.0f); }
};

TEST_F(JoystickTest, SnappedReadingsByAngleWithBothAxes) {
  struct Case {
    float degrees;
    float h, v;
  };
  // A jump wants the stick within 30 degrees of straight up; a walk is lost only
  // within 22.5 degrees of vertical.
  const Case cases[] = {
      {0, 0, 1},    {10, 0, 1},    {25, 1, 1},    {40, 1, 0},     {90, 1, 0},   {140, 1, 0},
      {160, 0, -1}, {180, 0, -1},  {-25, -1, 1},  {-90, -1, 0},   {-155, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Deflect(At(c.degrees));
    EXPECT_EQ(stick->Horizontal(), c.h);
    EXPECT_EQ(stick->Vertical(), c.v);
  }
}

TEST_F(JoystickTest, SingleAxisSticksSnapBySignAndZeroTheOtherAxis) {
  stick->axisOptions = AxisOptions::Horizontal;
  Deflect(At(10));
  EXPECT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  stick->axisOptions = AxisOptions::Vertical;
  Deflect(At(100));
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), -1.0f);
}

TEST_F(JoystickTest, DeadZoneAndClampToTheUnitCircle) {
  stick->deadZone = 0.3f;
  stick->Start();
  Deflect({0.0f, 0.2f});  // a resting thumb
  EXPECT_EQ(stick->input, engine::Vec2{});
  Deflect({3.0f, 0.0f});  // far past the rim
  EXPECT_NEAR(stick->input.Length(), 1.0f, 1e-5f);
  // While walking the dead zone drops to 0.1, so a small wobble upwards still counts.
  EXPECT_FLOAT_EQ(stick->deadZone, 0.1f);
  Deflect({0.0f, 0.2f});
  EXPECT_FLOAT_EQ(stick->deadZone, 0.3f);
  stick->Release();
  EXPECT_EQ(stick->Direction(), engine::Vec2{});
}

TEST_F(JoystickTest, UnsnappedReadingsPassThrough) {
  stick->snapX = stick->snapY = false;
  Deflect({0.5f, -0.25f});
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), -0.25f);
}

}  // namespace
