// The spider cyborg's cyber form on its shipped template: the switch (data, look,
// resistances, one jump, no energy) and the way back once the time is up and the cyborg
// is free, the countdown held while the level walks it, and a death in cyber form.
#include <gtest/gtest.h>

#include "engine/anim/Rig.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_TakeHit.h"
#include "game/skills/Skill_SpiderCyborg.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kCyborg = "templates/fighters/SpiderCyborg.json";

class CyberFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arena.Floor(-40, 40);
    f = arena.Spawn(kCyborg, 0.0f);
    arena.Frames(2);
    s = dynamic_cast<Skill_SpiderCyborg*>(f.skills);
    ASSERT_NE(s, nullptr);
    rig = f.go->GetComponentInChildren<engine::RigBuilder>();
  }
  bool InCyberLook() const { return rig->rig == s->charRig[1] && f.anim->controller == s->charAnimator[1]; }

  kit::Arena arena;
  kit::Fighter f;
  Skill_SpiderCyborg* s = nullptr;
  engine::RigBuilder* rig = nullptr;
};

TEST_F(CyberFormTest, CyberformSwitchesDataLookAndRulesAndTheTimeOutChangesBack) {
  f.skill->OnSkillUltimate.Invoke();
  s->ActionSkill("Cyberform");
  EXPECT_TRUE(s->isCyberform);
  EXPECT_EQ(f.unit->unitData, s->charData[1]);
  EXPECT_TRUE(InCyberLook());
  EXPECT_TRUE(f.takeHit->isStaggerSkillHitResist);
  EXPECT_EQ(OwnStaggerResistance(*f.takeHit), s->charData[1]->staggerResist);
  EXPECT_EQ(f.move->maxJumpCount, 1);
  EXPECT_TRUE(f.skill->energyChargeDisable);
  EXPECT_FALSE(f.stats->isUsingSkill) << "the ultimate ends at the switch";
  EXPECT_FALSE(AnimationSkill::IsGamePaused());

  arena.Step(s->cyberFormDuration * 0.5f);
  EXPECT_NEAR(f.skill->percentUltiTimeLeft, 0.5f, 0.02f);
  f.stats->isUsingSkill = true;  // busy when the time runs out
  arena.Step(s->cyberFormDuration * 0.5f + 0.2f);
  EXPECT_TRUE(s->isCyberform) << "waits until the cyborg is free";
  f.stats->isUsingSkill = false;
  arena.Frames(1);
  EXPECT_FALSE(s->isCyberform);
  s->ActionSkill("BackNormal");
  EXPECT_EQ(f.unit->unitData, s->charData[0]);
  EXPECT_FALSE(InCyberLook());
  EXPECT_FALSE(f.takeHit->isStaggerSkillHitResist);
  EXPECT_EQ(f.move->maxJumpCount, 2);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_FALSE(f.skill->isUltimateUse);
}

TEST_F(CyberFormTest, BackNormalWhileStillInCyberFormOnlySetsTheResistanceAndTheLevelHoldsTheClock) {
  s->ActionSkill("Cyberform");
  SetOwnStaggerResistance(*f.takeHit, 0.0f);
  s->ActionSkill("BackNormal");
  EXPECT_TRUE(InCyberLook());
  EXPECT_EQ(OwnStaggerResistance(*f.takeHit), s->charData[1]->staggerResist);
  f.hub->isSimulated = true;
  const float left = s->cyberformTimeLeft;
  arena.Step(1.0f);
  EXPECT_EQ(s->cyberformTimeLeft, left);
}

TEST_F(CyberFormTest, ACyborgDyingInCyberFormLeavesNoFormFlagsBehind) {
  s->ActionSkill("Cyberform");
  arena.Frames(2);
  f.unit->ReceiveInstantDamage(99999.0f, {});
  arena.Frames(2);
  EXPECT_FALSE(s->isCyberform);
  EXPECT_FALSE(f.skill->isUltimateUse);
  EXPECT_FALSE(f.skill->energyChargeDisable);
  EXPECT_EQ(f.skill->percentUltiTimeLeft, 0.0f);
}

}  // namespace
}  // namespace game
