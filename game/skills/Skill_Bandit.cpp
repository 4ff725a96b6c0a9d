#include "game/skills/Skill_Bandit.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_Bandit::Awake() {
  AnimationSkill::Awake();
  if (auto* u = GetComponentInParent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { brace.Interrupt(*this, kStaggerResistance); });
}

void Skill_Bandit::SkillD() {
  brace.Start(*this);
  if (UnitBase* u = Unit()) u->TakeStatus(GiveStatus{"DamageReduce", kReduce, kDuration});
}

void Skill_Bandit::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SkillFinish") brace.End(*this, kStaggerResistance);
}

void Skill_Bandit::SkillInterupted() {
  // Replaces the base interruption: only a running brace is broken.
  if (!brace.Interrupt(*this, kStaggerResistance)) return;
  if (UnitBase* u = Unit()) u->TakeStatus(GiveStatus{"ResetDamageReduce", 0.0f, 0.0f});
}

SIDEBRAWL_COMPONENT(Skill_Bandit);

}  // namespace game
