#include "game/skills/Skill_ThugbotBetter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_ThugbotBetter::Update() {
  AnimationSkill::Update();
  blocks::GroundRequirement(*this);
}

void Skill_ThugbotBetter::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_ThugbotBetter);

}  // namespace game
