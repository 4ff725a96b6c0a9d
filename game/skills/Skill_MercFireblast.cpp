#include "game/skills/Skill_MercFireblast.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_MercFireblast::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_MercFireblast::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_MercFireblast);

}  // namespace game
