#include "game/skills/Skill_ThugBest.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_ThugBest::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_ThugBest::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_ThugBest);

}  // namespace game
