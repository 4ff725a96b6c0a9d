#include "game/skills/Skill_BanditBad.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_BanditBad::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

SIDEBRAWL_COMPONENT(Skill_BanditBad);

}  // namespace game
