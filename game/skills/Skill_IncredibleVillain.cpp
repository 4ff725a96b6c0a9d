#include "game/skills/Skill_IncredibleVillain.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Skill_IncredibleVillain::Describe(engine::Fields<Skill_IncredibleVillain>& f) {
  AnimationSkill::Describe(f);
  f.Field("skillDStunDuration", &Skill_IncredibleVillain::skillDStunDuration).Range(0, engine::Limits::kDuration)
      .Field("skillDStunColor", &Skill_IncredibleVillain::skillDStunColor);
}

void Skill_IncredibleVillain::Update() {
  AnimationSkill::Update();
  groundSnap.Update(*this);
}

void Skill_IncredibleVillain::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_IncredibleVillain::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_IncredibleVillain::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_IncredibleVillain::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "OnGround") groundSnap.OnGround(*this);
}

void Skill_IncredibleVillain::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

void Skill_IncredibleVillain::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorinzontal, skillDPoint.Get(), useHitSkillD);
}

void Skill_IncredibleVillain::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::blastHorizontalUp);
}

SIDEBRAWL_COMPONENT(Skill_IncredibleVillain);

}  // namespace game
