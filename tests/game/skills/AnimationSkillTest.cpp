// The skill bridge on the shipped leads: their own clips, fired through the skill slots
// as a press would, on a stepped floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/BattleState.h"
#include "game/skills/AnimationSkill.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

class AnimationSkillTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    arena.Floor(-40, 40);
    f = arena.Spawn(GetParam(), 0.0f, {.player = true});
    ASSERT_TRUE(f && f.skills) << GetParam();
    arena.Step(0.3f);
  }
  void Press(const char* action) { f.hub->actionQueue = action; }

  kit::Arena arena;
  kit::Fighter f;
};

// Skill A hovers where it starts. Used at the top of a jump the fighter must come down
// once the skill is over, and jump normally afterwards.
TEST_P(AnimationSkillTest, SkillAAtTheTopOfAJumpLandsAgain) {
  f.hub->Jump(1.0f);
  arena.StepUntil([&] { return f.position().y > 1.0f && f.velocity().y <= 0.0f; }, 2.0f);
  ASSERT_GT(f.position().y, 1.0f) << "reached the top of the jump";
  Press(CharacterMainController::kSkillA);
  arena.Frames(2);
  ASSERT_TRUE(f.stats->isUsingSkill) << "the skill started in the air";
  const float took = arena.StepUntil([&] { return f.stats->onGround && !f.stats->isUsingSkill; }, 3.0f);
  EXPECT_LT(took, 2.0f);
  EXPECT_FLOAT_EQ(f.rb->gravityScale(), 1.0f);

  arena.Step(1.0f);  // the jump cooldown
  f.hub->Jump(1.0f);
  float apex = 0.0f;
  arena.StepUntil([&] {
    apex = std::max(apex, f.position().y);
    return f.stats->onGround && f.velocity().y <= 0.0f && apex > 0.5f;
  }, 3.0f);
  EXPECT_GT(apex, 1.0f);
  EXPECT_LT(apex, 6.0f) << "a later jump comes down";
  EXPECT_TRUE(f.stats->onGround);
}

// The leads' skill A asks for a knock-down in its template; their clip sends "KnockHit".
TEST_P(AnimationSkillTest, SkillAKnocksDownWhereItsTemplateAsks) {
  ASSERT_TRUE(f.skills->hitSkillA.isKnockdownHit);
  kit::Fighter foe = arena.Spawn(kit::kGrunt, 1.5f, {.facing = -1.0f});
  arena.Step(0.2f);
  bool knocked = false;
  foe.takeHit->OnKnockdown.Connect([&](const Hit&) { knocked = true; }).Release();
  Press(CharacterMainController::kSkillA);
  arena.StepUntil([&] { return knocked; }, 1.5f);
  EXPECT_TRUE(knocked);
}

// The ultimate's two "SkillUHit" events both land: its hit staggers without knocking
// down, since a knocked-down unit ignores every hit.
TEST_P(AnimationSkillTest, BothHitsOfTheUltimateLand) {
  kit::Fighter foe = arena.Spawn(kit::kDummy, 2.0f, {.facing = -1.0f});
  arena.Step(0.2f);
  int hits = 0;
  foe.unit->OnTakeHit.Connect([&](const Hit*, engine::GameObject*) { ++hits; }).Release();
  f.skill->energySkillU = CharacterSkill::kFullEnergy;
  arena.Frames(1);
  Press(CharacterMainController::kSkillU);
  arena.StepUntil([&] { return !f.stats->isUltimate && !f.stats->isUsingSkill && hits > 0; }, 5.0f);
  EXPECT_EQ(hits, 2);
}

// The ultimate stops the world until its clip says it is done. A clip cut off by another
// state (a hurt taken from a second ultimate, a stun) would keep the whole battle frozen,
// and its caster unable to act.
TEST_P(AnimationSkillTest, AnUltimateCutOffByAHurtGivesTheWorldBack) {
  f.skill->energySkillU = CharacterSkill::kFullEnergy;
  arena.Frames(1);
  Press(CharacterMainController::kSkillU);
  arena.StepUntil([&] { return f.anim->currentStateName() == "SkillU"; }, 1.0f);
  ASSERT_EQ(f.anim->currentStateName(), "SkillU");
  arena.Step(0.2f);
  ASSERT_TRUE(BattleState::IsTimeStopped());
  f.anim->SetTrigger("TakeHit");
  arena.Frames(3);
  EXPECT_NE(f.anim->currentStateName(), "SkillU");
  EXPECT_FALSE(BattleState::IsTimeStopped());
  EXPECT_FALSE(f.stats->isUsingSkill);
  EXPECT_FALSE(f.stats->isUltimate);
  EXPECT_FALSE(f.unit->isFullInvulnerable);
  arena.Step(1.0f);
  EXPECT_TRUE(f.hub->CekStatusCanUse(SkillType::NormalAttack)) << "free to fight again";
}

TEST_P(AnimationSkillTest, HitDirectionToGiveFollowsTheFightersFacing) {
  for (float facing : {1.0f, -1.0f}) {
    f.move->ForceFacingEnemy(facing);
    EXPECT_EQ(f.skills->HitDirectionToGive(1.0f), facing);
    EXPECT_EQ(f.skills->HitDirectionToGive(-1.0f), facing);
    EXPECT_EQ(f.skills->HitDirectionToGive(3.0f), 1.0f) << "heavy directions are absolute";
    EXPECT_EQ(f.skills->HitDirectionToGive(-3.0f), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Leads, AnimationSkillTest, ::testing::Values(kit::kDarerodIro, kit::kReravarPrime),
                         [](const auto& info) {
                           std::string n = info.param;
                           n = n.substr(n.rfind('/') + 1);
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace game
