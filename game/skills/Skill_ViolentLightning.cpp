#include "game/skills/Skill_ViolentLightning.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_ViolentLightning::Describe(engine::Fields<Skill_ViolentLightning>& f) {
  AnimationSkill::Describe(f);
  f.Field("prefabSkillABullet", &Skill_ViolentLightning::prefabSkillABullet).Required()
      .Field("skillABulletSpawner", &Skill_ViolentLightning::skillABulletSpawner)
      .Field("skillDBlinkForce", &Skill_ViolentLightning::skillDBlinkForce).Range(-engine::Limits::kForce, engine::Limits::kForce);
}

void Skill_ViolentLightning::Update() {
  AnimationSkill::Update();
  // A blink cut short by death or a lost clip never leaves the body untouchable.
  Stats* st = FighterStats();
  if (isColliderOff_ && (!IsAlive() || !st || !st->isUsingSkill)) {
    blocks::SetUnitCollider(*this, true);
    isColliderOff_ = false;
  }
}

void Skill_ViolentLightning::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_ViolentLightning::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_ViolentLightning::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_ViolentLightning::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_ViolentLightning::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::forward);
}

void Skill_ViolentLightning::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (blocks::Blink(*this, actionName, skillDBlinkForce)) isColliderOff_ = actionName == "MoveStartOverride";
  else if (actionName == "SkillASpawn") SpawnBolt();
}

Bullet* Skill_ViolentLightning::SpawnBolt() {
  EffectPooler* pool = EffectPooler::instance;
  if (!pool || !prefabSkillABullet) return nullptr;
  const engine::Vec2 at = skillABulletSpawner ? skillABulletSpawner->position() : FighterTransform()->position();
  engine::GameObject* g = pool->Generate(prefabSkillABullet->name(), at);
  Bullet* bolt = g ? g->GetComponent<Bullet>() : nullptr;
  if (!bolt) return nullptr;
  const float facing = FacingScale();
  // The bolt's picture faces its flight; it flares by its own fade component where it has one.
  bolt->speed = kBoltSpeed;
  UnitBase* u = Unit();
  bolt->side = u ? u->unitFaction : Faction::enemy;
  bolt->hit = hitSkillA;
  bolt->hit.hitSource = Fighter();
  bolt->hit.amount = CurrentDamage() * kBoltDamageShare;
  bolt->Launch(facing, {});
  return bolt;
}

void Skill_ViolentLightning::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  blocks::SetUnitCollider(*this, true);
  isColliderOff_ = false;
}

SIDEBRAWL_COMPONENT(Skill_ViolentLightning);

}  // namespace game
