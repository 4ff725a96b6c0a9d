#include "game/skills/Skill_Mutant.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterSkill.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Mutant::Describe(engine::Fields<Skill_Mutant>& f) {
  AnimationSkill::Describe(f);
  f.Field("slamForce", &Skill_Mutant::slamForce).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("parasite", &Skill_Mutant::parasite)
      .Field("gremlinGunPrefab", &Skill_Mutant::gremlinGunPrefab).Required()
      .Field("throwerPoint", &Skill_Mutant::throwerPoint);
}

void Skill_Mutant::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_Mutant::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_Mutant::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

void Skill_Mutant::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (actionName == "Slam") Slam();
  else if (actionName == "ThrowParasite") ThrowParasite();
}

void Skill_Mutant::Slam() {
  Stats* st = FighterStats();
  engine::Rigidbody2D* rb = Body();
  if (!st || !rb || st->onGround) return;
  rb->AddForce({0.0f, -slamForce}, engine::ForceMode2D::Impulse);
  engine::Log::Info("SLAM MUTANT");
}

void Skill_Mutant::ThrowParasite() {
  // Once only: a second throw event (or a D queued before the switch-off) has no parasite left.
  if (isThrown_) return;
  isThrown_ = true;
  if (CharacterSkill* sk = skill.Get()) sk->isSkillDOn = false;
  if (engine::GameObject* p = parasite.Get()) p->SetActive(false);
  if (!gremlinGunPrefab) return;
  const engine::Vec2 at = throwerPoint ? throwerPoint->position() : FighterTransform()->position();
  engine::GameObject* g = engine::Instantiate(gremlinGunPrefab, scene(), at);
  if (!g) return;
  if (auto* st = g->GetComponent<Stats>()) st->isNotCountAsEnemy = true;
  if (auto* gu = g->GetComponent<UnitBase>()) {
    UnitBase* u = Unit();
    gu->unitFaction = u ? u->unitFaction : Faction::enemy;
    // Its side's layer too, or the thrower's own allies would be the ones hitting it.
    if (int layer = engine::Layers::NameToLayer(gu->unitFaction == Faction::player ? "Player" : "Enemy"); layer >= 0)
      g->SetLayer(layer);
  }
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  const engine::Vec2 s = g->transform().localScale();
  g->transform().SetLocalScale({std::abs(s.x) * facing, s.y});
  if (auto* rb = g->GetComponent<engine::Rigidbody2D>())
    rb->AddForce({facing * kThrowImpulse.x, kThrowImpulse.y}, engine::ForceMode2D::Impulse);
  thrownParasite = g;
}

SIDEBRAWL_COMPONENT(Skill_Mutant);

}  // namespace game
