// The marksman on its shipped template: skill A aims at the brain's target (marker,
// laser and arm follow it), locks on "Steady" and shoots the locked point; skill D waits
// for a hit and runs it to the farthest retreat point under a cloak, blind to foes until
// it arrives. Only knock-downs and stuns break its skills off.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/Character_InvulnerableMask.h"
#include "game/skills/Skill_Sniper_NEW.h"
#include "game/skills/Sniper_LaserStrechToPlayer.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kMarksman = "templates/fighters/Marksman.json";

struct MarksmanArena {
  explicit MarksmanArena(float x = 0.0f, bool brain = false) {
    arena.Floor(-60, 60);
    m = arena.Spawn(kMarksman, x, {.side = Faction::player, .brain = brain});
    arena.Frames(2);
    s = dynamic_cast<Skill_Sniper_NEW*>(m.skills);
    laser = m.go->GetComponentInChildren<Sniper_LaserStrechToPlayer>(true);
  }
  float LaserLength() const { return laser->transform().localScale().x * laser->magicValue; }
  kit::Arena arena;
  kit::Fighter m;
  Skill_Sniper_NEW* s = nullptr;
  Sniper_LaserStrechToPlayer* laser = nullptr;
};

TEST(MarksmanTest, TheAimFollowsTheTargetUntilSteadyAndTheShotFliesToTheLockedPointThroughAWall) {
  MarksmanArena a;
  ASSERT_TRUE(a.s && a.laser);
  testing::ArenaDummies d{a.arena};
  UnitBase* foe = d.Dummy({10.0f, 1.0f}, Faction::enemy);
  a.arena.Block("Wall", {5.0f, 2.0f}, {0.5f, 4.0f});
  a.m.go->GetComponent<AI_Basic>()->target = &foe->gameObject();
  a.s->SkillA();
  ASSERT_TRUE(a.s->isAiming);
  a.arena.Frames(2);
  ASSERT_TRUE(a.s->effectAim->activeInHierarchy());
  EXPECT_NEAR(a.s->effectAim->transform().position().x, 10.0f, 0.01f) << "the marker on the target";
  EXPECT_TRUE(a.m.anim->GetBool("IsAiming"));
  const float toTarget = engine::Vec2::Distance(a.laser->transform().position(), foe->transform().position());
  EXPECT_NEAR(a.LaserLength(), toTarget, 1.5f) << "the laser reaches the target";
  // The target moves off; the aim follows until it is steadied, then stays.
  foe->transform().SetPosition({12.0f, 1.0f});
  a.arena.Frames(2);
  EXPECT_NEAR(a.s->effectAim->transform().position().x, 12.0f, 0.01f);
  a.s->ActionSkill("Steady");
  EXPECT_FALSE(a.s->isAiming);
  foe->transform().SetPosition({12.0f, 1.0f});
  a.s->ActionSkill("LaunchBullet");
  a.arena.Step(1.0f);
  EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f) << "through the wall";
  a.s->ActionSkill("SkillFinish");
  a.arena.Frames(1);
  EXPECT_FLOAT_EQ(a.laser->transform().localScale().x, 1.0f) << "no target: the laser back at scale 1";
}

TEST(MarksmanTest, ASkillHitLeavesTheAimAndAStunBreaksItOff) {
  MarksmanArena a;
  testing::ArenaDummies d{a.arena};
  UnitBase* foe = d.Dummy({8.0f, 1.0f}, Faction::enemy);
  a.m.go->GetComponent<AI_Basic>()->target = &foe->gameObject();
  a.s->SkillA();
  a.arena.Frames(1);
  Hit skillHit;
  skillHit.amount = 1.0f;
  skillHit.hitType = AttackType::Skill;
  a.m.unit->TakeHit(skillHit);
  EXPECT_TRUE(a.s->isAiming) << "a skill hit alone does not interrupt";
  Hit stun = skillHit;
  stun.stunDuration = 1.0f;
  a.m.unit->isHitted = false;
  a.m.unit->TakeHit(stun);
  EXPECT_FALSE(a.s->isAiming);
  EXPECT_FALSE(a.s->effectAim->activeInHierarchy());
  EXPECT_FALSE(a.m.anim->GetBool("IsAiming"));
  EXPECT_FLOAT_EQ(a.m.anim->GetFloat("AimDirection"), 90.0f);
}

TEST(MarksmanTest, SkillDWaitsForAHitThenRetreatsToTheFarthestPointCloakedAndBlind) {
  MarksmanArena a(20.0f, true);
  a.arena.Platform(14.0f, 2.0f, 2.0f);  // 6 away
  a.arena.Platform(36.0f, 2.0f, 2.0f);  // 16 away: the farthest
  testing::ArenaDummies d{a.arena};
  d.Dummy({17.0f, 1.0f}, Faction::enemy);
  CharacterSkill* sk = a.m.skill;
  sk->cdSkillD = 0.0f;  // its cooldown run down
  a.arena.Frames(1);
  ASSERT_TRUE(sk->cdSkillDReady);
  EXPECT_FALSE(sk->requirementSkillDReady) << "not before a hit";
  Hit tap;
  tap.amount = 1.0f;
  tap.hitSource = a.m.go;  // any hit counts
  tap.ApplyHitUnitBase(a.m.go);
  EXPECT_TRUE(sk->requirementSkillDReady);
  a.arena.Step(0.6f);
  a.m.hub->actionQueue = CharacterMainController::kSkillD;
  a.arena.Frames(1);
  ASSERT_TRUE(a.m.stats->isUsingSkill);
  EXPECT_FALSE(sk->requirementSkillDReady) << "used up until the next hit";
  auto* retreat = a.s->skillRetreat.Get();
  ASSERT_NE(retreat, nullptr);
  a.arena.StepUntil([&] { return retreat->isRetreat; }, 1.0f);
  ASSERT_TRUE(retreat->isRetreat) << "the clip's \"Retreat\"";
  auto* brain = a.m.go->GetComponent<AI_Basic>();
  EXPECT_EQ(brain->targetDetectionLayer.bits, 0u) << "it notices no one while it runs";
  auto* mask = a.m.go->GetComponentInChildren<Character_InvulnerableMask>(true);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->isCloacking);
  a.arena.StepUntil([&] { return !retreat->isRetreat; }, 6.0f);
  EXPECT_FALSE(retreat->isRetreat);
  // It runs for the checker's 2.5 s toward the far point (at walking pace it may not
  // reach it), never back past its foe toward the near one.
  EXPECT_GT(a.m.position().x, 26.0f) << "toward the farthest point, away from its foe";
  EXPECT_NE(brain->targetDetectionLayer.bits, 0u) << "eyes back on arrival";
  EXPECT_FALSE(mask->isCloacking);
}

}  // namespace
}  // namespace game
