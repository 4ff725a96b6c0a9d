#include "game/skills/Skill_Speedtron.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/character/CharacterSkill.h"
#include "game/units/Stats.h"

namespace game {

void Skill_Speedtron::Describe(engine::Fields<Skill_Speedtron>& f) {
  AnimationSkill::Describe(f);
  f.Field("skillDBlinkForce", &Skill_Speedtron::skillDBlinkForce).Range(-engine::Limits::kForce, engine::Limits::kForce);
}

void Skill_Speedtron::UnitCollider(bool on) {
  blocks::SetUnitCollider(*this, on);
  isColliderOff_ = !on;
}

void Skill_Speedtron::Update() {
  AnimationSkill::Update();
  // A dash or blink cut short by death or a lost clip never leaves the body untouchable.
  Stats* st = FighterStats();
  if (isColliderOff_ && (!IsAlive() || !st || !st->isUsingSkill)) UnitCollider(true);
}

void Skill_Speedtron::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_Speedtron::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_Speedtron::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA, kKnock);
}

void Skill_Speedtron::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (blocks::Blink(*this, actionName, {-skillDBlinkForce.x, skillDBlinkForce.y})) {
    isColliderOff_ = actionName == "MoveStartOverride";
  } else if (actionName == "MoveStart") {
    UnitCollider(false);
  } else if (actionName == "MoveFinish") {
    UnitCollider(true);
    StopBody();
  } else if (actionName == "ReCharge") {
    if (CharacterSkill* sk = skill.Get()) sk->cdSkillA = 0.0f;
  }
}

void Skill_Speedtron::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  UnitCollider(true);
}

SIDEBRAWL_COMPONENT(Skill_Speedtron);

}  // namespace game
