#include "game/skills/Skill_Guardian.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_Guardian::Start() {
  AnimationSkill::Start();
  skillBuffLayerTarget = blocks::OwnSideLayer(*this);
}

void Skill_Guardian::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Buff")
    blocks::AllyBuffPulse(*this, skillBuffLayerTarget, skillAPoint.Get(), GiveStatus{"DamageReduce", kReduce, kDuration}, enemiesHit, {},
                          "buff_guard");
}

SIDEBRAWL_COMPONENT(Skill_Guardian);

}  // namespace game
