#include "game/skills/Skill_MercFiresword.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_MercFiresword::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_MercFiresword::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_MercFiresword);

}  // namespace game
