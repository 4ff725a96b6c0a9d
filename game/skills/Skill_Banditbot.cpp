#include "game/skills/Skill_Banditbot.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Banditbot::Awake() {
  AnimationSkill::Awake();
  if (auto* u = GetComponentInParent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { brace.Interrupt(*this, kStaggerResistance); });
}

void Skill_Banditbot::SkillD() { brace.Start(*this); }

void Skill_Banditbot::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SkillFinish") brace.End(*this, kStaggerResistance);
}

void Skill_Banditbot::SkillInterupted() {
  // Replaces the base interruption.
  engine::Log::Info("TERINTERUPT");
  brace.Interrupt(*this, kStaggerResistance);
}

SIDEBRAWL_COMPONENT(Skill_Banditbot);

}  // namespace game
