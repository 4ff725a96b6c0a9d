// The stagger armour on the shipped elite enforcer, whose data asks for a stagger bar:
// how hits wear it down and break it, how it refills, what it resists, and its look.
#include "game/character/Character_StaggerBar.h"

#include <gtest/gtest.h>

#include "game/character/Fx_StaggerResistArmor.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

Hit Blow(float staggerGive, bool knock = false, AttackType type = AttackType::Normal) {
  Hit h;
  h.amount = 1.0f;
  h.hitType = type;
  h.staggerGive = staggerGive;
  h.isKnockdownHit = knock;
  h.force = {1.0f, 0.0f};
  return h;
}

class Character_StaggerBarTest : public testing::Test {
 protected:
  kit::Arena arena{"Stagger arena"};
  kit::Fighter elite;
  Character_StaggerBar* bar = nullptr;
  std::vector<std::pair<std::string, float>> events;

  void SetUp() override {
    arena.Floor(-20, 20);
    elite = arena.Spawn(kit::kEnforcerElite, 0.0f, {.side = Faction::enemy, .type = UnitType::elite});
    arena.Frames(2);
    bar = elite.go->GetComponent<Character_StaggerBar>();
    ASSERT_NE(bar, nullptr) << "the elite's data asks for a stagger bar";
    bar->staggerBarMax = 10.0f;
    bar->currentStaggerBar = 10.0f;
    bar->staggerBarRegenSpeed = 4.0f;
    bar->staggerBarChargeTimeSpace = 1.0f;
    for (auto [name, e] : {std::pair{"charge", &bar->OnCharge}, {"decrease", &bar->OnDecrease},
                           {"empty", &bar->OnEmpty}, {"full", &bar->OnFull}})
      e->Connect([this, n = std::string(name)](float p) { events.emplace_back(n, p); }).Release();
  }
  void Take(const Hit& h) { elite.unit->TakeHit(h); }
};

TEST_F(Character_StaggerBarTest, HitsWearTheBarDownAndTheHitAfterItEmptiesBreaksIt) {
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, Character_StaggerBar::kBasicResistance);
  EXPECT_TRUE(elite.takeHit->isStaggerKnockdownNormalResist);
  const float left[] = {6.0f, 2.0f, -2.0f};
  for (float expected : left) {
    Take(Blow(4.0f));
    EXPECT_FLOAT_EQ(bar->currentStaggerBar, expected);
    EXPECT_TRUE(bar->isStaggerActive) << "the hit that empties the bar does not yet break it";
    EXPECT_FALSE(elite.unit->isHitted) << "a plain hit under the resistance does not stagger";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "decrease");
    EXPECT_FLOAT_EQ(events.back().second, expected / 10.0f);
  }
  Take(Blow(4.0f));
  EXPECT_FALSE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 0.0f);
  EXPECT_EQ(events.back(), (std::pair<std::string, float>{"empty", 0.0f}));
  // The broken armour gives the fighter its own resistances back.
  const float own = elite.unit->unitData->staggerResist;
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, own);
  EXPECT_FALSE(elite.takeHit->isStaggerKnockdownNormalResist);
  Take(Blow(own + 1.0f));
  EXPECT_TRUE(elite.unit->isHitted) << "now a plain hit staggers";
}

TEST_F(Character_StaggerBarTest, AKnockDownThatGetsThroughBreaksTheArmourAtOnce) {
  struct Case {
    const char* name;
    Hit hit;
  };
  const Case cases[] = {
      {"skill knock-down (not resisted)", Blow(1.0f, true, AttackType::Skill)},
      {"normal knock-down with the resistance lifted", Blow(1.0f, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->isStaggerActive = true;
    bar->currentStaggerBar = 10.0f;
    arena.Frames(1);
    if (c.hit.hitType == AttackType::Normal) elite.takeHit->isStaggerKnockdownNormalResist = false;
    elite.unit->isKnockdown = false;
    Take(c.hit);
    EXPECT_FALSE(bar->isStaggerActive);
    EXPECT_FLOAT_EQ(bar->currentStaggerBar, 0.0f);
    EXPECT_EQ(events.back().first, "empty");
  }
  // A normal knock-down the up armour resists leaves the bar standing.
  elite.unit->isKnockdown = false;
  bar->isStaggerActive = true;
  bar->currentStaggerBar = 10.0f;
  arena.Frames(1);
  EXPECT_TRUE(elite.takeHit->isStaggerKnockdownNormalResist);
  Take(Blow(1.0f, true));
  EXPECT_TRUE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 9.0f);
}

TEST_F(Character_StaggerBarTest, ABrokenBarRefillsAtOnceAndAnUpOneWaitsAfterAHit) {
  // Broken: 4 a second from nothing, up again when full, 2.5 s later.
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  ASSERT_FALSE(bar->isStaggerActive);
  arena.Step(1.0f);
  EXPECT_NEAR(bar->currentStaggerBar, 4.0f, 0.1f);
  EXPECT_FALSE(bar->isStaggerActive);
  arena.Step(1.6f);
  EXPECT_TRUE(bar->isStaggerActive);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 10.0f);
  EXPECT_EQ(events.back(), (std::pair<std::string, float>{"full", 1.0f}));
  // Up: a hit holds the recharge back for the authored 1 s.
  Take(Blow(4.0f));
  arena.Step(0.9f);
  EXPECT_FLOAT_EQ(bar->currentStaggerBar, 6.0f);
  arena.Step(0.6f);
  EXPECT_GT(bar->currentStaggerBar, 7.0f);
  EXPECT_LT(bar->currentStaggerBar, 9.0f);
}

TEST_F(Character_StaggerBarTest, TheArmourShowsFlashesAndBurstsOffThenReturnsWithTheBar) {
  engine::GameObject* fx = bar->fxStagger.Get();
  ASSERT_NE(fx, nullptr);
  auto* look = fx->GetComponent<Fx_StaggerResistArmor>();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(fx->activeSelf());
  Take(Blow(4.0f));
  arena.Frames(1);
  EXPECT_STREQ(look->state(), "Hit");
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  arena.Frames(1);
  EXPECT_STREQ(look->state(), "Destroy");
  arena.Step(Fx_StaggerResistArmor::kBreakTime + 0.1f);
  EXPECT_FALSE(fx->activeSelf()) << "the burst switches the armour's look off";
  arena.StepUntil([&] { return bar->isStaggerActive; }, 5.0f);
  arena.Frames(1);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_STREQ(look->state(), "Idle");
}

TEST_F(Character_StaggerBarTest, ABracingSkillsResistanceOutlivesTheArmour) {
  bar->SetOwnStaggerResistance(10.0f);
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, Character_StaggerBar::kBasicResistance)
      << "the up armour keeps its own figure";
  Take(Blow(10.0f));
  Take(Blow(1.0f));
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, 10.0f) << "the broken armour hands back the skill's";
  arena.Frames(3);
  EXPECT_FLOAT_EQ(elite.takeHit->staggerResistance, 10.0f) << "and no frame writes over it";
}

}  // namespace
}  // namespace game
