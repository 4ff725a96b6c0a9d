// The mecha-tron on its shipped template: skill A aims at the brain's target, the arm
// follows it until "Steady", and the shell flies to the point aimed at and bursts there;
// with no target the shell flies along the barrel. Its basic cannon, fired from a hover,
// turns down to the foe below; knocked down in the air it falls.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterCombat.h"
#include "game/skills/Bullet_HitSplash_InAngle.h"
#include "game/skills/Skill_MehcaTron.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kMehca = "templates/fighters/MehcaTron.json";

TEST(MehcaTronTest, AimsAtTheBrainsTargetAndTheShellBurstsOnThePointAimedAt) {
  for (bool withTarget : {true, false}) {
    SCOPED_TRACE(withTarget ? "target" : "no target");
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter f = arena.Spawn(kMehca, 0.0f, {.side = Faction::player, .facing = 1.0f});
    arena.Frames(2);
    auto* s = dynamic_cast<Skill_MehcaTron*>(f.skills);
    ASSERT_NE(s, nullptr);
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy({6.0f, 3.0f}, Faction::enemy);  // up on a ledge
    if (withTarget) f.go->GetComponent<AI_Basic>()->target = &foe->gameObject();
    s->SkillA();
    EXPECT_EQ(s->isAiming, withTarget);
    arena.Frames(2);
    if (withTarget) {
      EXPECT_TRUE(f.anim->GetBool("IsAiming"));
      EXPECT_LT(f.anim->GetFloat("AimDirection"), 90.0f) << "aims up at the ledge";
    }
    s->ActionSkill("Steady");
    EXPECT_FALSE(s->isAiming);
    s->ActionSkill("LaunchBullet");
    Bullet_HitSplash_InAngle* shell = nullptr;
    for (auto* b : arena.scene().FindObjectsOfType<Bullet_HitSplash_InAngle>())
      if (b->gameObject().activeInHierarchy()) shell = b;
    ASSERT_NE(shell, nullptr);
    const engine::Vec2 v = shell->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0.0f);
    EXPECT_EQ(v.y > 1.0f, withTarget) << "toward the foe, or along the barrel";
    EXPECT_NEAR(shell->hit.amount, f.skills->CurrentDamage() * Skill_MehcaTron::kShellDamageShare, 0.01f);
    arena.Step(1.5f);
    EXPECT_EQ(testing::ArenaDummies::Damage(foe) > 0.0f, withTarget);
  }
}

TEST(MehcaTronTest, ItsCannonFiredFromAHoverMeetsAFoeBelowIt) {
  constexpr float kHover = 5.0f;
  for (float ahead : {0.5f, 2.5f, 5.0f}) {
    SCOPED_TRACE(ahead);
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter f = arena.Spawn(kMehca, 0.0f, {.side = Faction::player, .facing = 1.0f, .y = kHover});
    f.rb->SetGravityScale(0.0f);
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy({ahead, 1.0f}, Faction::enemy);
    arena.Frames(2);
    CharacterCombat* gun = f.hub->combat.Get();
    ASSERT_TRUE(gun && gun->bulletDirection);
    const engine::Vec2 rest = gun->bulletDirection->localPosition();
    f.go->GetComponent<AI_Basic>()->target = &foe->gameObject();
    arena.Frames(2);
    gun->LaunchBullet(false);
    arena.Step(1.0f);
    EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f);
    f.go->GetComponent<AI_Basic>()->target.Reset();
    arena.Frames(1);
    EXPECT_NEAR(gun->bulletDirection->localPosition().x, rest.x, 1e-4f) << "the barrel back as authored";
    EXPECT_NEAR(gun->bulletDirection->localPosition().y, rest.y, 1e-4f);
  }
}

// Afloat only while it hunts: knocked down, or with a target it neither chases nor fights
// (a foe falling down a pit), it comes down to the street.
TEST(MehcaTronTest, KnockedDownOrNotHuntingItFallsInsteadOfDriftingAway) {
  enum class Case { KnockedDown, Idle };
  for (Case c : {Case::KnockedDown, Case::Idle}) {
    SCOPED_TRACE(c == Case::KnockedDown ? "knocked down" : "idle with a target");
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter f = arena.Spawn(kMehca, 0.0f, {.side = Faction::player, .brain = true});
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy({3.0f, 1.0f}, Faction::enemy);
    auto* brain = f.go->GetComponent<AI_Basic>();
    arena.StepUntil([&] {
      brain->target = &foe->gameObject();
      return f.position().y > 3.0f;
    }, 4.0f);
    ASSERT_GT(f.position().y, 3.0f) << "afloat over its target";
    if (c == Case::KnockedDown) {
      Hit blow;
      blow.hitSource = &foe->gameObject();
      blow.amount = 1.0f;
      blow.isKnockdownHit = true;
      blow.hitType = AttackType::Skill;
      blow.force = {0.0f, 10.0f};
      blow.ApplyHitUnitBase(f.go);
      ASSERT_TRUE(f.unit->isKnockdown);
    }
    const float landed = arena.StepUntil([&] {
      brain->target = &foe->gameObject();
      if (c == Case::Idle) brain->currentState = AI_Basic::State::idle;
      return f.position().y < 0.5f;
    }, 4.0f);
    EXPECT_LT(landed, 4.0f) << "it came down to the street";
  }
}

}  // namespace
}  // namespace game
