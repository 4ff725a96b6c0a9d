#include "game/skills/Skill_Defender.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_TakeHit.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Defender::Awake() {
  AnimationSkill::Awake();
  if (auto* u = GetComponentInParent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { brace.Interrupt(*this, defaultStaggerResistance); });
}

void Skill_Defender::Start() {
  AnimationSkill::Start();
  if (auto* t = GetComponentInParent<Character_TakeHit>()) defaultStaggerResistance = OwnStaggerResistance(*t);
}

void Skill_Defender::SkillD() { brace.Start(*this); }

void Skill_Defender::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SkillFinish") brace.End(*this, defaultStaggerResistance);
}

// Replaces the base interruption.
void Skill_Defender::SkillInterupted() { brace.Interrupt(*this, defaultStaggerResistance); }

SIDEBRAWL_COMPONENT(Skill_Defender);

}  // namespace game
