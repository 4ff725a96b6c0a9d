#include "game/skills/Skill_AgentScout.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/CharacterSkill.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_AgentScout::Describe(engine::Fields<Skill_AgentScout>& f) {
  AnimationSkill::Describe(f);
  f.Field("skillDBlinkForce", &Skill_AgentScout::skillDBlinkForce).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("skillRetreat", &Skill_AgentScout::skillRetreat);
}

void Skill_AgentScout::Start() {
  AnimationSkill::Start();
  CharacterSkill* s = skill.Get();
  if (s) s->requirementSkillDReady = false;
  if (UnitBase* u = Unit())
    Listen(u->OnTakeAnyHit, [this](const Hit*, engine::GameObject*) {
      if (CharacterSkill* sk = skill.Get(); sk && sk->cdSkillDReady) sk->requirementSkillDReady = true;
    });
  if (AI_Basic* brain = GetComponentInParent<AI_Basic>(true)) tmpLayerDetection = brain->targetDetectionLayer;
}

void Skill_AgentScout::UnitBase_OnTakeHit(const Hit* hit) {
  if (hit && (hit->isKnockdownHit || hit->stunDuration > 0.0f)) SkillInterupted();
}

void Skill_AgentScout::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_AgentScout::SkillD() {
  AnimationSkill::SkillD();
  // Used up: the next hit she takes allows it again.
  if (CharacterSkill* s = skill.Get()) s->requirementSkillDReady = false;
}

void Skill_AgentScout::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillAPoint.Get(), useHitSkillA);
}

void Skill_AgentScout::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (blocks::Blink(*this, a, skillDBlinkForce)) return;
  if (a == "Retreat") blocks::RetreatUnderCloak(*this, skillRetreat.Get(), tmpLayerDetection, kRetreatInvulnerableTime);
}

void Skill_AgentScout::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  // A blink cut off between its two actions must not leave her without a collider.
  blocks::SetUnitCollider(*this, true);
}

SIDEBRAWL_COMPONENT(Skill_AgentScout);

}  // namespace game
