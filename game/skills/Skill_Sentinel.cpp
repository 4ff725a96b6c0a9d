#include "game/skills/Skill_Sentinel.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_Sentinel::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

SIDEBRAWL_COMPONENT(Skill_Sentinel);

}  // namespace game
