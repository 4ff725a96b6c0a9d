#include "game/skills/Skill_ThugBetter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_ThugBetter::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_ThugBetter::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_ThugBetter);

}  // namespace game
