// The storm ultimates and the rope on their shipped templates: how many strikes a storm
// drops and where, who a strike hits, who owns the storm overlay, the speedster's push
// side, and the rope's drag, its wall pull and the targets it leaves alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/character/CharacterSkill.h"
#include "game/hud/HUD_EffectScreenUnit.h"
#include "game/hud/HUD_Effect_ChasmActivated.h"
#include "game/props/EffectPooler.h"
#include "game/skills/DebrisStrike.h"
#include "game/skills/Skill_DeadRope.h"
#include "game/skills/Skill_ThunderSpeedster.h"
#include "game/skills/ThunderStrike.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kSpeedster = "templates/fighters/ThunderSpeedster.json";
constexpr const char* kDeadRope = "templates/fighters/DeadRope.json";

class StormTest : public ::testing::Test {
 protected:
  void SetUp() override { arena.Floor(-40, 40); }

  template <class S>
  S* Kind(const char* path, kit::Fighter& f, float x, kit::SpawnOptions o = {}) {
    f = arena.Spawn(path, x, o);
    arena.Frames(2);
    return dynamic_cast<S*>(f.skills);
  }
  // The battle HUD's storm overlay, as the arena has no HUD of its own.
  HUD_EffectScreenUnit* Overlay() {
    engine::GameObject* hud = arena.scene().CreateDormant("Storm HUD");
    engine::GameObject* fx = arena.scene().CreateDormant("Storm Overlay");
    fx->transform().SetParent(&hud->transform());
    fx->AddComponent<engine::CanvasGroup>();
    auto* chasm = fx->AddComponent<HUD_Effect_ChasmActivated>();
    auto* screen = hud->AddComponent<HUD_EffectScreenUnit>();
    screen->chasmFx = chasm;
    arena.scene().FinishBuilding(hud);
    arena.Frames(1);
    return screen;
  }

  kit::Arena arena;
  testing::ArenaDummies dummies{arena};
};

TEST_F(StormTest, AStormDropsAStrikeEverySpawnRateOnTheGroundForItsDurationWithoutEnergy) {
  kit::Fighter f;
  auto* s = Kind<Skill_ThunderSpeedster>(kSpeedster, f, 0.0f);
  ASSERT_NE(s, nullptr);
  s->ActionSkill("ThunderStrikeActivated");
  ASSERT_TRUE(s->isThunderStrikeActive);
  EXPECT_TRUE(f.skill->energyChargeDisable);
  arena.Step(s->thunderStrikeDuration * 0.5f);
  EXPECT_TRUE(f.skill->energyChargeDisable) << "no energy while the storm runs";
  for (ThunderStrike* strike : arena.scene().FindObjectsOfType<ThunderStrike>())
    if (strike->gameObject().activeInHierarchy()) {
      EXPECT_NEAR(strike->transform().position().y, 0.0f, 0.01f) << "on the floor below a spawn point";
      EXPECT_EQ(strike->factionSide, f.unit->unitFaction);
    }
  arena.Step(s->thunderStrikeDuration * 0.5f + 0.5f);
  EXPECT_FALSE(s->isThunderStrikeActive);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  const float frame = 1.0f / 60.0f;
  // One strike per spawn period plus the frame on which the period restarts.
  EXPECT_GE(s->strikesSpawned, static_cast<int>(s->thunderStrikeDuration / (s->thunderStrikeSpawnRate + frame)));
  EXPECT_LE(s->strikesSpawned, static_cast<int>(std::ceil(s->thunderStrikeDuration / s->thunderStrikeSpawnRate)));
}

TEST_F(StormTest, WithNoGroundBelowAnySpawnPointTheStrikeFallsAtTheOrigin) {
  kit::Arena sky;  // no floor at all
  kit::Fighter f = sky.Spawn(kSpeedster, 5.0f, {.y = 20.0f});
  auto* s = dynamic_cast<Skill_ThunderSpeedster*>(f.skills);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FindStrikeSpot(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(StormTest, AStrikeHitsEachOpposingUnitInItsBoxOnceOneMoreAFrame) {
  kit::Fighter f;
  auto* s = Kind<Skill_DeadRope>(kDeadRope, f, -20.0f);  // a villain: its strikes hit the player's side
  ASSERT_NE(s, nullptr);
  UnitBase* a = dummies.Dummy({0.0f, 1.0f}, Faction::player);
  UnitBase* b = dummies.Dummy({0.4f, 1.0f}, Faction::player);
  UnitBase* own = dummies.Dummy({-0.4f, 1.0f}, Faction::enemy);
  engine::GameObject* g = EffectPooler::instance->Generate("debris_strike", {0.0f, 0.0f});
  ASSERT_NE(g, nullptr);
  auto* strike = g->GetComponent<DebrisStrike>();
  ASSERT_NE(strike, nullptr);
  strike->InitializeThunderStrike(Faction::enemy, s->ThunderStrikeHit);
  EXPECT_EQ(s->ThunderStrikeHit.hitSource.Get(), g) << "the shared record names the latest strike";
  strike->Action("HitStart");
  arena.Frames(1);
  EXPECT_EQ((a->currentHealth < testing::ArenaDummies::kDummyHealth) + (b->currentHealth < testing::ArenaDummies::kDummyHealth), 1)
      << "one unit a frame";
  arena.Frames(5);
  EXPECT_NEAR(testing::ArenaDummies::Damage(a), s->ThunderStrikeHit.amount, 0.01f);
  EXPECT_NEAR(testing::ArenaDummies::Damage(b), s->ThunderStrikeHit.amount, 0.01f);
  EXPECT_EQ(testing::ArenaDummies::Damage(own), 0.0f);
  strike->Action("HitFinish");
  arena.Step(ThunderStrike::kSwitchOffDelay + 0.1f);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(StormTest, OneStormEndingLeavesTheOverlayToAStormStillRunning) {
  HUD_EffectScreenUnit* screen = Overlay();
  kit::Fighter hero, villain;
  auto* first = Kind<Skill_ThunderSpeedster>(kSpeedster, hero, -10.0f);
  auto* second = Kind<Skill_DeadRope>(kDeadRope, villain, 10.0f);
  ASSERT_TRUE(first && second);
  first->ActionSkill("ThunderStrikeActivated");
  arena.Step(1.0f);
  second->ActionSkill("ThunderStrikeActivated");
  arena.Frames(1);
  ASSERT_TRUE(screen->ChasmHeld());
  EXPECT_TRUE(screen->chasmFx->active());
  arena.Step(first->thunderStrikeDuration - 0.5f);
  ASSERT_FALSE(first->isThunderStrikeActive);
  ASSERT_TRUE(second->isThunderStrikeActive);
  EXPECT_TRUE(screen->chasmFx->active()) << "the other storm still holds it";
  arena.Step(2.0f);
  EXPECT_FALSE(screen->ChasmHeld());
  EXPECT_FALSE(screen->chasmFx->active());
  EXPECT_EQ(screen->chasmFx->canvasGroup->alpha, 0.0f);
}

TEST_F(StormTest, ASpeedsterBlowPushesToTheSideTheClipChose) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "ForceRight" : "ForceLeft");
    kit::Arena a2;
    a2.Floor(-40, 40);
    kit::Fighter f = a2.Spawn(kSpeedster, 0.0f, {.facing = -1.0f});
    a2.Frames(2);
    auto* s = dynamic_cast<Skill_ThunderSpeedster*>(f.skills);
    ASSERT_NE(s, nullptr);
    testing::ArenaDummies d{a2};
    const engine::Vec2 at = s->skillAPoint->transform().position();
    UnitBase* foe = d.Dummy({at.x, 1.0f}, Faction::enemy);
    const Hit& got = d.Watch(foe);
    s->ActionSkill(side > 0 ? "ForceRight" : "ForceLeft");
    s->HitSkillA();
    // Facing left: "right" pushes along the facing (to -x), "left" toward the back.
    EXPECT_EQ(std::signbit(got.force.x), side > 0) << got.force.x;
    EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f);
  }
}

TEST_F(StormTest, TheRopeDragsItsFirstLivingTargetOrPullsToAWallButLeavesAProtectedOne) {
  struct Case {
    const char* name;
    bool target;
    bool protectedTarget;
    bool goneFirst;
  };
  for (const Case& c : {Case{"drag", true, false, false}, Case{"gone first entry skipped", true, false, true},
                        Case{"no target: wall", false, false, false}, Case{"protected: nothing", true, true, false}}) {
    SCOPED_TRACE(c.name);
    kit::Arena a2;
    a2.Floor(-40, 40);
    a2.Block("Wall", {7.0f, 3.0f}, {1.0f, 6.0f});
    kit::Fighter rope = a2.Spawn(kDeadRope, 0.0f, {.facing = 1.0f});
    kit::Fighter foe = a2.Spawn(kit::kGrunt, 4.0f, {.side = Faction::player, .facing = -1.0f});
    a2.Frames(2);
    auto* s = dynamic_cast<Skill_DeadRope*>(rope.skills);
    ASSERT_NE(s, nullptr);
    if (c.goneFirst) {
      kit::Fighter other = a2.Spawn(kit::kGrunt, 3.0f, {.side = Faction::player});
      rope.combat->enemyTargets.emplace_back(other.go);
      a2.scene().Destroy(other.go);
      a2.Frames(1);
    }
    if (c.target) rope.combat->enemyTargets.emplace_back(foe.go);
    if (c.protectedTarget) foe.unit->isFullInvulnerable = true;
    foe.rb->SetVelocity({0.0f, 0.0f});
    rope.rb->SetVelocity({0.0f, 0.0f});
    s->PullEnemies("PullRelative");
    const bool drags = c.target && !c.protectedTarget;
    EXPECT_EQ(foe.rb->velocity().x < -1.0f, drags) << foe.rb->velocity().x;
    EXPECT_EQ(rope.rb->velocity().x > 1.0f, !c.target) << "the wall pull only without a target";
    EXPECT_EQ(s->LaserAimPoint().has_value(), !c.protectedTarget) << "the rope is drawn when it pulls";
  }
}

}  // namespace
}  // namespace game
