#include "game/skills/Skill_ThunderSpeedster.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/Stats.h"

namespace game {

void Skill_ThunderSpeedster::Describe(engine::Fields<Skill_ThunderSpeedster>& f) {
  LightningStormSkill::Describe(f);
  f.Field("skillDBlinkForce", &Skill_ThunderSpeedster::skillDBlinkForce).Range(-engine::Limits::kForce, engine::Limits::kForce);
}

void Skill_ThunderSpeedster::UnitCollider(bool on) {
  blocks::SetUnitCollider(*this, on);
  isColliderOff_ = !on;
}

void Skill_ThunderSpeedster::Update() {
  LightningStormSkill::Update();
  snap.Update(*this);
  // A dash or blink cut short by death or a lost clip never leaves the body untouchable.
  Stats* st = FighterStats();
  if (isColliderOff_ && (!IsAlive() || !st || !st->isUsingSkill)) UnitCollider(true);
}

void Skill_ThunderSpeedster::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_ThunderSpeedster::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_ThunderSpeedster::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
  ChargeOffForUltimate();
}

void Skill_ThunderSpeedster::HitSkillA() {
  AnimationSkill::HitSkillA();
  const float facing = FacingScale();
  const float knock = isKnockHit ? 2.0f : 1.0f;
  useHitSkillA.force = {hitSkillA.force.x * knock * isRight * facing, hitSkillA.force.y * knock};
  useHitSkillA.amount = hitSkillA.amount * CurrentDamage() * knock;
  useHitSkillA.isKnockdownHit = isKnockHit;
  if (engine::GameObject* g = skillBlast.Skill(enemiesHit, SkillDirection::origin, skillAPoint ? &skillAPoint->transform() : nullptr,
                                               skillAPoint.Get(), useHitSkillA, skillLayerMask))
    enemiesHit.emplace_back(g);
}

void Skill_ThunderSpeedster::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

void Skill_ThunderSpeedster::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::forward);
}

void Skill_ThunderSpeedster::SkillMove() {
  if (!isColliderOff_) UnitCollider(false);
  kDash.Move(*this);
}

void Skill_ThunderSpeedster::ActionSkill(std::string_view a) {
  LightningStormSkill::ActionSkill(a);
  if (blocks::Blink(*this, a, skillDBlinkForce)) {
    isColliderOff_ = a == "MoveStartOverride";
    return;
  }
  engine::Rigidbody2D* rb = Body();
  if (a == "ForceRight") isRight = 1.0f;
  else if (a == "ForceLeft") isRight = -1.0f;
  else if (a == "Break Move 1" && rb) rb->SetVelocity(rb->velocity() * 0.5f);
  else if (a == "Break Move Stop") StopBody();
  else if (a == "MoveFinish") UnitCollider(true);
  else if (a == "OnGround") snap.OnGround(*this);
}

void Skill_ThunderSpeedster::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  UnitCollider(true);
}

SIDEBRAWL_COMPONENT(Skill_ThunderSpeedster);

}  // namespace game
