// The mecha-tron on its shipped template: skill A aims at the brain's target, the arm
// follows it until "Steady", and the shell flies to the point aimed at and bursts there;
// with no target the shell flies along the barrel.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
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

}  // namespace
}  // namespace game
