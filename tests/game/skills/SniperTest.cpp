// The old sniper on its shipped template: the aim that follows its mark and then locks,
// the shot through a wall at the locked point, the cancel on a stun, and the cloak
// (now, queued behind the aim, and ended by death) with its shimmer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/Character_InvulnerableMask.h"
#include "game/skills/FX_Aim_Circle_Snipe.h"
#include "game/skills/Skill_Sniper.h"
#include "game/skills/Sniper_LaserStrechToPlayer.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kSniper = "templates/fighters/Sniper.json";

class SniperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arena.Floor(-40, 40);
    sniper = arena.Spawn(kSniper, 0.0f, {.facing = 1.0f});
    arena.Frames(2);
    s = dynamic_cast<Skill_Sniper*>(sniper.skills);
    ASSERT_NE(s, nullptr);
    mask = sniper.go->GetComponent<Character_InvulnerableMask>();
    ASSERT_NE(mask, nullptr);
    ownAlpha = RigAlpha();
  }
  engine::GameObject* Circle() const { return s->fxAiming.Get(); }
  bool Locked() const {
    auto* c = Circle() ? Circle()->GetComponent<FX_Aim_Circle_Snipe>() : nullptr;
    return c && c->aimLocked && c->aimLocked->gameObject().activeSelf() && !c->aiming->gameObject().activeSelf();
  }
  float RigAlpha() const {
    for (auto& sr : mask->spriteToMask)
      if (sr) return sr->color.a;
    return -1.0f;
  }

  kit::Arena arena;
  testing::ArenaDummies dummies{arena};
  kit::Fighter sniper;
  Skill_Sniper* s = nullptr;
  Character_InvulnerableMask* mask = nullptr;
  float ownAlpha = 1.0f;  // the first rig sprite's authored alpha
};

TEST_F(SniperTest, AimFollowsTheMarkThenLocksAndTheShotCrossesAWallToTheLockedPoint) {
  arena.Block("Wall", {4.0f, 2.0f}, {0.6f, 4.0f});
  EXPECT_FALSE(sniper.skill->requirementSkillAReady) << "nobody in reach";
  UnitBase* mark = dummies.Dummy({9.0f, 1.0f}, Faction::player);
  arena.Frames(2);
  ASSERT_TRUE(sniper.skill->requirementSkillAReady);
  EXPECT_EQ(s->targetSnipe.Get(), &mark->gameObject());

  s->SkillA();
  arena.Step(0.3f);
  ASSERT_TRUE(s->isAim);
  ASSERT_NE(Circle(), nullptr);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(sniper.anim->GetBool("IsAiming"));
  mark->transform().SetPosition({10.0f, 1.0f});
  arena.Frames(2);
  EXPECT_NEAR(s->lastAimDirection.x, 10.0f, 0.01f) << "the aim follows while aiming";
  ASSERT_TRUE(s->LaserAimPoint().has_value());
  EXPECT_NEAR(s->LaserAimPoint()->x, 10.0f, 0.01f);
  auto* laser = sniper.go->GetComponentInChildren<Sniper_LaserStrechToPlayer>();
  ASSERT_NE(laser, nullptr);
  const engine::Vec2 beam = *s->LaserAimPoint() - laser->transform().position();
  EXPECT_NEAR(laser->transform().localScale().x * laser->magicValue, std::hypot(beam.x, beam.y), 0.05f)
      << "the beam reaches the mark";
  EXPECT_TRUE(laser->laserSprite->enabled());

  arena.Step(s->aimingTimeAmount);
  ASSERT_TRUE(s->isSteady);
  EXPECT_TRUE(Locked());
  const engine::Vec2 locked = s->lastAimDirection;
  mark->transform().SetPosition({10.5f, 1.0f});
  arena.Frames(5);
  EXPECT_EQ(s->lastAimDirection, locked) << "steady: the mark is no longer followed";
  mark->transform().SetPosition({10.0f, 1.0f});

  arena.Step(s->steadyTimeAmount + 1.0f);
  EXPECT_FALSE(s->isSteady);
  EXPECT_NEAR(testing::ArenaDummies::Damage(mark), s->snipeHit.amount, 0.01f) << "through the wall";
  EXPECT_FALSE(s->LaserAimPoint().has_value()) << "the laser goes out after the shot";
  EXPECT_EQ(laser->transform().localScale(), (engine::Vec2{1.0f, 1.0f}));
  EXPECT_FALSE(laser->laserSprite->enabled());
  EXPECT_FALSE(sniper.anim->GetBool("IsAiming"));
}

TEST_F(SniperTest, AStunCancelsTheAimAndNoShotLeaves) {
  UnitBase* mark = dummies.Dummy({8.0f, 1.0f}, Faction::player);
  arena.Frames(2);
  s->SkillA();
  arena.Step(0.5f);
  engine::GameObject* circle = Circle();
  ASSERT_NE(circle, nullptr);
  sniper.unit->RecieveStun(0.5f);
  arena.Frames(1);
  EXPECT_FALSE(s->isAim);
  EXPECT_TRUE(s->isSkillACanceled);
  EXPECT_FALSE(circle->activeSelf());
  EXPECT_FALSE(sniper.anim->GetBool("IsAiming"));
  s->ActionSkill("LaunchBullet");
  arena.Step(1.5f);
  EXPECT_EQ(testing::ArenaDummies::Damage(mark), 0.0f);
}

TEST_F(SniperTest, AMarkThatDiesOrVanishesWhileAimedKeepsItsLastPoint) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "removed from the scene" : "died");
    UnitBase* mark = dummies.Dummy({7.0f, 1.0f}, Faction::player);
    arena.Frames(2);
    s->SkillA();
    arena.Step(0.3f);
    const engine::Vec2 seen = s->lastAimDirection;
    if (destroyed) arena.scene().Destroy(&mark->gameObject());
    else mark->isAlive = false;
    arena.Step(s->aimingTimeAmount + s->steadyTimeAmount + 1.0f);
    EXPECT_EQ(s->lastAimDirection, seen);
    EXPECT_FALSE(s->isAim || s->isSteady) << "the shot still goes and the skill ends";
    EXPECT_FALSE(sniper.stats->isUsingSkill);
    if (!destroyed) arena.scene().Destroy(&mark->gameObject());
  }
}

TEST_F(SniperTest, CloakNowOrQueuedBehindTheAimAndDeathEndsIt) {
  struct Case {
    const char* name;
    bool aimFirst;
    bool dies;
  };
  for (const Case& c : {Case{"free", false, false}, Case{"pressed while aiming", true, false}, Case{"dies cloaked", false, true}}) {
    SCOPED_TRACE(c.name);
    kit::Arena a2;
    a2.Floor(-40, 40);
    kit::Fighter f = a2.Spawn(kSniper, 0.0f, {.facing = 1.0f});
    a2.Frames(2);
    auto* sk = dynamic_cast<Skill_Sniper*>(f.skills);
    auto* m = f.go->GetComponent<Character_InvulnerableMask>();
    ASSERT_TRUE(sk && m);
    const float own = m->spriteToMask.front()->color.a;
    testing::ArenaDummies d{a2};
    if (c.aimFirst) {
      d.Dummy({8.0f, 1.0f}, Faction::player);
      a2.Frames(2);
      sk->SkillA();
      a2.Frames(2);
    }
    sk->SkillD();
    EXPECT_EQ(sk->isCloak, !c.aimFirst);
    EXPECT_EQ(sk->isCloakInQueue, c.aimFirst);
    if (c.aimFirst) {
      a2.StepUntil([&] { return sk->isCloak; }, sk->aimingTimeAmount + sk->steadyTimeAmount + 2.0f);
      ASSERT_TRUE(sk->isCloak) << "starts once the shot is done";
      EXPECT_FALSE(sk->isAim || sk->isSteady);
    }
    EXPECT_TRUE(f.unit->isFullInvulnerable);
    a2.Frames(30);
    EXPECT_TRUE(m->isCloacking);
    EXPECT_LT(m->spriteToMask.front()->color.a, 0.2f * own) << "shimmering";
    if (c.dies) {
      f.unit->ReceiveInstantDamage(99999.0f, {});
      a2.Frames(2);
    } else {
      a2.Step(sk->cloakInvulnerableTimeAmount);
      EXPECT_FALSE(f.unit->isFullInvulnerable);
    }
    EXPECT_FALSE(sk->isCloak);
    EXPECT_FALSE(m->isCloacking);
    EXPECT_FALSE(m->flagRetreat);
    a2.Frames(2);
    if (c.dies) EXPECT_EQ(m->spriteToMask.front()->color.a, own) << "a dead sniper is drawn whole";
  }
}

TEST_F(SniperTest, AProtectedFighterBlinksAndIsDrawnWholeAfterwards) {
  sniper.unit->isFullInvulnerable = true;
  arena.Frames(3);
  EXPECT_TRUE(mask->flagInvul);
  EXPECT_LT(RigAlpha(), ownAlpha);
  sniper.unit->isFullInvulnerable = false;
  arena.Frames(2);
  EXPECT_FALSE(mask->flagInvul);
  EXPECT_EQ(RigAlpha(), ownAlpha);
}

}  // namespace
}  // namespace game
