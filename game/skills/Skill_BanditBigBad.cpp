#include "game/skills/Skill_BanditBigBad.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"

namespace game {

void Skill_BanditBigBad::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

SIDEBRAWL_COMPONENT(Skill_BanditBigBad);

}  // namespace game
