#include "game/camera/OutScreenIndicator.h"

#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/IndicatorArrow.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Fighter;

TEST(OutScreenIndicatorClampTest, ArrowsStayInsideTheScreenEdges) {
  // An arrow's centre stays half its size from the edges: 64 / 2 = 32, so x runs from 32 to 1280 -
  // 32 = 1248 and y from 32 to 720 - 32 = 688. Each axis is clamped separately, which puts a
  // diagonal target in the corner.
  const engine::Vec2 view{1280, 720}, size{64, 64};
  struct Case {
    engine::Vec2 seen, at;
  } cases[] = {
      {{-900, 360}, {32, 360}},     // far left, level with the centre
      {{3000, 360}, {1248, 360}},   // far right
      {{640, 5000}, {640, 688}},    // high above
      {{2000, -400}, {1248, 32}},   // below and right: the corner
      {{500, 300}, {500, 300}},     // inside already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seen.x << ", " << c.seen.y);
    const engine::Vec2 at = OutScreenIndicator::Clamp(c.seen, size, view);
    EXPECT_FLOAT_EQ(at.x, c.at.x);
    EXPECT_FLOAT_EQ(at.y, c.at.y);
  }
  // The kind is an index into indicatorPrefab, and an unrecognised name falls back to 0.
  EXPECT_EQ(OutScreenIndicator::KindOf("Defeat"), 1);
  EXPECT_EQ(OutScreenIndicator::KindOf("Protect"), 2);
  EXPECT_EQ(OutScreenIndicator::KindOf("something else"), 0);
}

// The shipped arrows on a camera at the origin; fighters register with the registry,
// which hands the arrows their targets.
class OutScreenIndicatorTest : public testing::Test {
 protected:
  kit::Arena arena{"Indicator arena"};
  OutScreenIndicator* arrows = nullptr;

  void SetUp() override {
    arena.Floor(-60, 60);
    engine::GameObject* cam = arena.scene().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3});
    cam->AddComponent<engine::Camera2D>()->orthographicSize = 4.0f;
    engine::GameObject* g =
        engine::Instantiate(engine::Assets::LoadTemplate("templates/hud/OutScreenIndicator.json"), arena.scene());
    ASSERT_NE(g, nullptr);
    arrows = g->GetComponent<OutScreenIndicator>();
    arena.Spawn(kit::kDarerodIro, 0, {.player = true});
  }
  // Throws when there is no entry i, and returns null when the entry has no arrow.
  engine::RectTransform* Arrow(size_t i) { return arrows->targetIndicators.at(i).rectTransform.Get(); }
};

TEST_F(OutScreenIndicatorTest, AnEliteFarToTheRightGetsAnEnemyArrowAtTheRightEdge) {
  Fighter elite = arena.Spawn(kit::kEnforcerElite, 30, {.side = Faction::enemy, .type = UnitType::elite, .facing = -1});
  Fighter near = arena.Spawn(kit::kGrunt, 2, {.side = Faction::enemy, .type = UnitType::mob, .facing = -1});
  arena.Step(0.1f);
  // Two enemies give two entries; the player spawned in SetUp gets none. The elite was spawned
  // first, so it is entry 0.
  ASSERT_EQ(arrows->targetIndicators.size(), 2u);
  engine::RectTransform* far = Arrow(0);
  ASSERT_NE(far, nullptr);
  EXPECT_TRUE(far->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(far->anchoredPosition.x, 1280.0f - 32.0f);
  EXPECT_GT(far->anchoredPosition.y, 32.0f);
  EXPECT_LT(far->anchoredPosition.y, 720.0f - 32.0f);
  auto* look = far->gameObject().GetComponent<IndicatorArrow>();
  EXPECT_GT(look->direction.x, 0.9f);
  EXPECT_EQ(look->mark, IndicatorMark::Enemy);
  // The one in view shows no arrow.
  EXPECT_FALSE(Arrow(1)->gameObject().activeSelf());
  // Walked into view, its arrow goes; the unit itself is untouched.
  elite.go->transform().SetPosition({4, 0.02f});
  arena.Frames(1);
  EXPECT_FALSE(far->gameObject().activeSelf());
  EXPECT_TRUE(elite.go->activeSelf());
}

TEST_F(OutScreenIndicatorTest, AKindWithoutAnArrowGetsNoneAndOthersAreUntouched) {
  Fighter a = arena.Spawn(kit::kGrunt, -30, {.side = Faction::enemy, .type = UnitType::mob});
  arena.Step(0.1f);
  ASSERT_EQ(arrows->targetIndicators.size(), 1u);
  engine::Transform* first = arrows->targetIndicators[0].indicatorUI.Get();
  // Kinds 0 and 1 keep their prefabs while kind 2 now lies past the end of the list, so looking it
  // up has to be checked against the size.
  arrows->indicatorPrefab.resize(2);  // no "Protect" arrow
  Fighter b = arena.Spawn(kit::kGrunt, -35, {.side = Faction::enemy, .type = UnitType::mob});
  arrows->AddTarget(b.go, "Protect");
  ASSERT_EQ(arrows->targetIndicators.size(), 2u);
  EXPECT_EQ(arrows->targetIndicators[0].indicatorUI.Get(), first);
  EXPECT_FALSE(arrows->targetIndicators[1].indicatorUI);
  // This frame passes over an entry with an empty indicatorUI, and the arrow of the entry before
  // it must still be updated.
  arena.Frames(1);
  // Far left, level with the view: at the left edge, pointing left.
  EXPECT_FLOAT_EQ(Arrow(0)->anchoredPosition.x, 32.0f);
  EXPECT_LT(Arrow(0)->gameObject().GetComponent<IndicatorArrow>()->direction.x, -0.9f);
}

TEST_F(OutScreenIndicatorTest, TwoTargetsGoneInOneFrameBothLoseTheirArrows) {
  Fighter a = arena.Spawn(kit::kGrunt, -30, {.side = Faction::enemy, .type = UnitType::mob});
  Fighter b = arena.Spawn(kit::kGrunt, -34, {.side = Faction::enemy, .type = UnitType::mob});
  Fighter c = arena.Spawn(kit::kGrunt, 30, {.side = Faction::enemy, .type = UnitType::mob});
  arena.Step(0.1f);
  ASSERT_EQ(arrows->targetIndicators.size(), 3u);
  // The two doomed targets hold neighbouring entries, 0 and 1. A removal loop that erased entry 0
  // and then moved on to index 1 would skip the second one, which has just slid into slot 0.
  engine::Component::Destroy(a.go);
  engine::Component::Destroy(b.go);
  arena.Frames(2);
  ASSERT_EQ(arrows->targetIndicators.size(), 1u);
  EXPECT_EQ(arrows->targetIndicators[0].target.Get(), &c.go->transform());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(OutScreenIndicatorTest, ArrowsTowardUnitsStandingTogetherLineUpInsteadOfCovering) {
  Fighter a = arena.Spawn(kit::kGrunt, 30, {.side = Faction::enemy, .type = UnitType::mob, .facing = -1});
  Fighter b = arena.Spawn(kit::kGrunt, 30.5f, {.side = Faction::enemy, .type = UnitType::mob, .facing = -1});
  Fighter c = arena.Spawn(kit::kEnforcerElite, 31, {.side = Faction::enemy, .type = UnitType::elite, .facing = -1});
  arena.Step(0.1f);
  ASSERT_EQ(arrows->targetIndicators.size(), 3u);
  std::vector<engine::Vec2> at;
  for (size_t i = 0; i < 3; ++i) {
    engine::RectTransform* r = Arrow(i);
    ASSERT_TRUE(r && r->gameObject().activeSelf());
    const engine::Vec2 p = r->anchoredPosition;
    EXPECT_FLOAT_EQ(p.x, 1280.0f - 32.0f) << "all on the right edge";
    EXPECT_GE(p.y, 32.0f);
    EXPECT_LE(p.y, 720.0f - 32.0f);
    for (engine::Vec2 o : at) EXPECT_GE(std::abs(o.y - p.y), 64.0f) << "no two arrows overlap";
    at.push_back(p);
    EXPECT_GT(r->gameObject().GetComponent<IndicatorArrow>()->direction.x, 0.0f) << "each still points at its unit";
  }
  // Table of the rule itself: a free spot stays, a taken one steps toward the edge's middle.
  const engine::Vec2 size{64, 64}, view{1280, 720};
  EXPECT_EQ(OutScreenIndicator::Unstack({1248, 500}, size, {}, view), engine::Vec2(1248, 500));
  EXPECT_EQ(OutScreenIndicator::Unstack({1248, 500}, size, {{1248, 500}}, view), engine::Vec2(1248, 432));
  EXPECT_EQ(OutScreenIndicator::Unstack({1248, 100}, size, {{1248, 100}}, view), engine::Vec2(1248, 168));
  EXPECT_EQ(OutScreenIndicator::Unstack({600, 688}, size, {{600, 688}}, view), engine::Vec2(668, 688));
  EXPECT_EQ(OutScreenIndicator::Unstack({900, 688}, size, {{900, 688}}, view), engine::Vec2(832, 688));
  // The HUD's bars block like arrows do: one landing on a bar steps past it.
  const std::vector<engine::Rect> hudBar{{820, 505, 440, 96}};
  EXPECT_EQ(OutScreenIndicator::Unstack({1248, 550}, size, {}, view, hudBar), engine::Vec2(1248, 414));
  EXPECT_EQ(OutScreenIndicator::Unstack({1248, 400}, size, {}, view, hudBar), engine::Vec2(1248, 400));
}

}  // namespace
}  // namespace game
