#include "game/skills/Skill_NinjaShuriken.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/BulletActivated.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {

Bullet* TakeProjectile(const engine::Template* t, HitBox* point, const AnimationSkill& s) {
  EffectPooler* pool = EffectPooler::instance;
  if (!pool || !t) return nullptr;
  const engine::Vec2 at = point ? point->transform().position() : s.FighterTransform()->position();
  engine::GameObject* g = pool->Generate(t->name(), at);
  Bullet* b = g ? g->GetComponent<Bullet>() : nullptr;
  if (!b) return nullptr;
  UnitBase* u = s.Unit();
  b->side = u ? u->unitFaction : Faction::player;
  return b;
}

}  // namespace

void Skill_NinjaShuriken::Describe(engine::Fields<Skill_NinjaShuriken>& f) {
  AnimationSkill::Describe(f);
  f.Field("speedBlink", &Skill_NinjaShuriken::speedBlink).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("prefabShuriken", &Skill_NinjaShuriken::prefabShuriken).Required()
      .Field("shurikenSpeed", &Skill_NinjaShuriken::shurikenSpeed).Range(0, engine::Limits::kSpeed);
}

void Skill_NinjaShuriken::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_NinjaShuriken::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_NinjaShuriken::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (blocks::Blink(*this, actionName, {-speedBlink, 0.0f})) return;
  if (actionName == "LaunchShuriken") LaunchShuriken();
  else if (actionName == "LaunchOrb") LaunchOrb(skillAPoint.Get(), kOrbSpeed);
  else if (actionName == "DropOrb") LaunchOrb(skillDPoint.Get(), 0.0f);
}

Bullet* Skill_NinjaShuriken::LaunchShuriken() {
  Bullet* b = TakeProjectile(prefabShuriken, skillAPoint.Get(), *this);
  if (!b) return nullptr;
  const float facing = FacingScale();
  b->speed = shurikenSpeed;
  b->hit = hitSkillA;
  b->hit.hitSource = Fighter();
  b->hit.force.x = facing * std::fabs(hitSkillA.force.x);
  b->Launch(facing, {1.0f, 1.0f});
  return b;
}

Bullet* Skill_NinjaShuriken::LaunchOrb(HitBox* point, float speed) {
  Bullet* b = TakeProjectile(prefabShuriken, point, *this);
  if (!b) return nullptr;
  const float facing = FacingScale();
  const float damage = CurrentDamage();
  b->speed = speed;
  Hit& h = b->hit;
  h.hitSource = Fighter();
  h.atkValue = hitSkillA.atkValue;
  h.intensity = hitSkillA.intensity;
  h.direction = hitSkillA.direction;
  h.staggerGive = hitSkillA.staggerGive;
  h.stunDuration = hitSkillA.stunDuration;
  h.force = speed == 0.0f ? engine::Vec2{} : hitSkillA.force;
  h.color = hitSkillA.color;
  h.hitType = hitSkillA.hitType;
  h.amount = damage * kOrbHitShare;
  h.isKnockdownHit = false;
  b->Launch(facing, {1.0f, 1.0f});
  if (auto* armed = b->GetComponent<BulletActivated>()) {
    armed->InitializeVariable(b->side);
    armed->hitActive = hitSkillA;
    armed->hitActive.hitSource = Fighter();
    armed->hitActive.amount = damage * kOrbBlastShare;
    armed->hitActive.isKnockdownHit = true;
  }
  return b;
}

SIDEBRAWL_COMPONENT(Skill_NinjaShuriken);

}  // namespace game
