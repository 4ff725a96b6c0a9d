// The camera's frame colliders, the units' own visibility and the world-space marker
// that stands on the frame toward an enemy out of view, on shipped fighters.
#include "game/camera/OutFrameIndicator.h"

#include <gtest/gtest.h>

#include "engine/physics/Colliders2D.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraFrameColliders.h"
#include "game/camera/ObjectGameViewVisibility.h"
#include "game/hud/SetWorldPosBasedOnUiElement.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Fighter;

class OutFrameIndicatorTest : public testing::Test {
 protected:
  kit::Arena arena{"Frame arena"};
  CameraFrameColliders* frame = nullptr;
  Fighter player;
  static constexpr float kHalfH = 4.0f;
  const float halfW = kHalfH * engine::Camera2D::kAspect;

  void SetUp() override {
    arena.Floor(-60, 60);
    engine::GameObject* rig = arena.scene().CreateGameObject("Camera Rig");
    rig->transform().SetPosition({0, 3});
    engine::GameObject* cam = arena.scene().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetParent(&rig->transform(), false);
    cam->AddComponent<engine::Camera2D>()->orthographicSize = kHalfH;
    frame = rig->AddComponent<CameraFrameColliders>();
    player = arena.Spawn(kit::kDarerodIro, 0, {.player = true});
    arena.Step(0.1f);
  }

  // A marker object under the unit, driven by an OutFrameIndicator beside it.
  std::pair<OutFrameIndicator*, engine::GameObject*> Mark(Fighter& f) {
    engine::GameObject* holder = arena.scene().CreateGameObject("Out Frame");
    holder->transform().SetParent(&f.go->transform(), false);
    holder->transform().SetLocalPosition({0, 1});
    engine::GameObject* marker = arena.scene().CreateGameObject("Marker");
    auto* ind = holder->AddComponent<OutFrameIndicator>();
    ind->indicator = marker;
    return {ind, marker};
  }
};

TEST_F(OutFrameIndicatorTest, TheFrameLinesTheViewOnTheCameraLayer) {
  const int layer = engine::Layers::NameToLayer("Camera");
  ASSERT_GE(layer, 0);
  for (int i = 0; i < 4; ++i) {
    engine::BoxCollider2D* edge = frame->Edge(i);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->gameObject().layer(), layer);
    EXPECT_TRUE(edge->isTrigger());
  }
  // Right edge inside the view's right side, top edge inside its top.
  EXPECT_NEAR(frame->Edge(1)->transform().position().x + frame->thickness * 0.5f, halfW, 1e-3f);
  EXPECT_NEAR(frame->Edge(3)->transform().position().y + frame->thickness * 0.5f, 3 + kHalfH, 1e-3f);
  // It travels with the rig.
  frame->transform().SetPosition({10, 3});
  EXPECT_NEAR(frame->Edge(0)->transform().position().x, 10 - halfW + frame->thickness * 0.5f, 1e-3f);
}

TEST_F(OutFrameIndicatorTest, AnEnemyOutOfViewIsMarkedOnTheFrameTowardThePlayer) {
  Fighter enemy = arena.Spawn(kit::kGrunt, 30, {.side = Faction::enemy, .type = UnitType::mob, .facing = -1});
  auto [ind, marker] = Mark(enemy);
  arena.Step(0.1f);
  EXPECT_FALSE(ind->isVisible);
  ASSERT_TRUE(marker->activeSelf());
  EXPECT_NEAR(marker->transform().position().x, halfW, 0.01f) << "on the right edge's outer face";
  EXPECT_GT(marker->transform().position().y, 0.0f);
  EXPECT_LT(marker->transform().position().y, 3 + kHalfH);
  // Walked into view: the marker goes, the unit is untouched.
  enemy.go->transform().SetPosition({3, 0.02f});
  arena.Step(0.1f);
  EXPECT_TRUE(ind->isVisible);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_TRUE(ind->gameObject().activeSelf());
}

TEST_F(OutFrameIndicatorTest, OnAnAllyTheIndicatorSwitchesItselfOff) {
  Fighter ally = arena.Spawn(kit::kGrunt, -30, {.side = Faction::player, .type = UnitType::mob});
  auto [ind, marker] = Mark(ally);
  arena.Frames(1);
  EXPECT_FALSE(ind->gameObject().activeSelf());
  EXPECT_TRUE(ally.go->activeSelf());
  EXPECT_FALSE(marker->activeSelf() && marker->transform().position().x != 0.0f);
}

TEST_F(OutFrameIndicatorTest, AUnitIsSeenWhileAnyDrawnPartOverlapsTheView) {
  Fighter enemy = arena.Spawn(kit::kGrunt, 30, {.side = Faction::enemy, .type = UnitType::mob});
  auto* seen = enemy.go->AddComponent<ObjectGameViewVisibility>();
  EXPECT_EQ(enemy.unit->onScreenVisibilityIndex.Get(), seen);
  struct Case {
    float x;
    bool visible;
  } cases[] = {{30, false}, {-30, false}, {0, true}, {halfW + 0.2f, true} /* its near arm still shows */, {halfW + 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    enemy.go->transform().SetPosition({c.x, 0.02f});
    arena.Frames(1);
    EXPECT_EQ(seen->isVisible, c.visible);
  }
}

TEST_F(OutFrameIndicatorTest, AWorldObjectPinnedToAnInterfaceRectangleStandsUnderIt) {
  engine::GameObject* canvas = arena.scene().CreateGameObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  engine::GameObject* box = arena.scene().CreateGameObject("Box");
  box->transform().SetParent(&canvas->transform(), false);
  auto* rt = box->AddComponent<engine::RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->sizeDelta = {200, 100};
  rt->anchoredPosition = {0, 0};
  engine::GameObject* pin = arena.scene().CreateGameObject("Pin");
  pin->AddComponent<SetWorldPosBasedOnUiElement>()->rectRefrence = rt;
  arena.Frames(1);
  // The box's middle is 100 px left of and 50 px below the top-right corner of the view.
  const float perPixel = 2 * kHalfH / 720.0f;
  EXPECT_NEAR(pin->transform().position().x, halfW - 100 * perPixel, 0.02f);
  EXPECT_NEAR(pin->transform().position().y, 3 + kHalfH - 50 * perPixel, 0.02f);
}

}  // namespace
}  // namespace game
