#include "game/skills/Skill_FlyingSuperhero.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Skill_FlyingSuperhero::Describe(engine::Fields<Skill_FlyingSuperhero>& f) {
  AnimationSkill::Describe(f);
  f.Field("skillDStunDuration", &Skill_FlyingSuperhero::skillDStunDuration).Range(0, engine::Limits::kDuration);
}

void Skill_FlyingSuperhero::Update() {
  AnimationSkill::Update();
  groundSnap.Update(*this);
}

void Skill_FlyingSuperhero::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_FlyingSuperhero::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_FlyingSuperhero::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_FlyingSuperhero::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "OnGround") groundSnap.OnGround(*this);
}

void Skill_FlyingSuperhero::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA, kKnockHit);
}

void Skill_FlyingSuperhero::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

void Skill_FlyingSuperhero::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::blastHorizontalUp);
}

void Skill_FlyingSuperhero::SkillMove() { kFlight.Move(*this); }

SIDEBRAWL_COMPONENT(Skill_FlyingSuperhero);

}  // namespace game
