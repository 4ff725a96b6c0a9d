#include "game/skills/Skill_Medic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/CharacterSkill.h"
#include "game/character/HitBox.h"
#include "game/skills/AreaQuery.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_Medic::Describe(engine::Fields<Skill_Medic>& f) {
  AnimationSkill::Describe(f);
  f.Field("areaDetector", &Skill_Medic::areaDetector);
}

void Skill_Medic::Start() {
  AnimationSkill::Start();
  skillBuffLayerTarget = blocks::OwnSideLayer(*this);
  // Nobody to heal until the detector has looked.
  if (CharacterSkill* s = skill.Get()) s->requirementSkillAReady = false;
}

bool Skill_Medic::AllyInReach() const {
  const HitBox* box = areaDetector.Get();
  if (!box) return false;
  // Her own colliders sit on that layer too; counting them would make the skill always
  // ready and a lone medic would heal into the void.
  for (UnitBase* u : area::UnitsIn(*box, skillBuffLayerTarget))
    if (&u->gameObject() != Fighter() && u->isAlive && !blocks::IsBuilding(*u)) return true;
  return false;
}

void Skill_Medic::Update() {
  AnimationSkill::Update();
  if (CharacterSkill* s = skill.Get()) s->requirementSkillAReady = AllyInReach();
}

void Skill_Medic::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_Medic::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Heal")
    blocks::AllyBuffPulse(*this, skillBuffLayerTarget, skillAPoint.Get(), GiveStatus{"GetHeal", CurrentDamage() * kHealOfDamage, kHealDuration},
                          healed_, blocks::IsBuilding, "buff_heal");
}

SIDEBRAWL_COMPONENT(Skill_Medic);

}  // namespace game
