#include "game/skills/Skill_Blademaster.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Skill_Blademaster::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_Blademaster::SkillMove() { kBackstep.Move(*this); }

SIDEBRAWL_COMPONENT(Skill_Blademaster);

}  // namespace game
