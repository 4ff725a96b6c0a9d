#include "game/skills/Skill_AgentAmazon.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_AgentAmazon::Start() {
  AnimationSkill::Start();
  skillBuffLayerTarget = blocks::OwnSideLayer(*this);
}

void Skill_AgentAmazon::SkillD() { blocks::SkillDStartWithoutInvulnerability(*this); }

void Skill_AgentAmazon::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Buff")
    blocks::AllyBuffPulse(*this, skillBuffLayerTarget, skillDPoint.Get(), GiveStatus{"DamageReduce", kBuffAmount, kBuffDuration}, enemiesHit,
                          {}, "buff_guard");
  else if (a == "Buff Damage Increase")
    blocks::AllyBuffPulse(*this, skillBuffLayerTarget, skillDPoint.Get(), GiveStatus{"DamageIncrease", kBuffAmount, kBuffDuration}, buffDmg,
                          {}, "buff_power");
}

void Skill_AgentAmazon::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA, kKnockHit);
}

void Skill_AgentAmazon::SkillMove() { kCharge.Move(*this); }

SIDEBRAWL_COMPONENT(Skill_AgentAmazon);

}  // namespace game
