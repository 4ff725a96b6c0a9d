#include "game/skills/Skill_MehcaTron.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ai/AI_Basic.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265f;
}

void Skill_MehcaTron::Describe(engine::Fields<Skill_MehcaTron>& f) {
  AnimationSkill::Describe(f);
  f.Field("aimStart", &Skill_MehcaTron::aimStart)
      .Field("aimExtension", &Skill_MehcaTron::aimExtension)
      .Field("prefabSniperBullet", &Skill_MehcaTron::prefabSniperBullet).Required();
}

void Skill_MehcaTron::Awake() {
  AnimationSkill::Awake();
  animTakeEvent = GetComponent<AnimationTakeEvent>();
}

float Skill_MehcaTron::CalculateAimDirection(const engine::Transform& target) const {
  const engine::Vec2 from = aimStart ? aimStart->position() : transform().position();
  // The middle of the target's body, not its feet.
  const engine::Vec2 v = target.position() + engine::Vec2{0.0f, 1.0f} - from;
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.0f ? std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * kRadToDeg : 90.0f;
}

int Skill_MehcaTron::CheckTargetNextToUnit(const engine::Transform& target, float margin) const {
  return target.position().x > transform().position().x + margin ? 1 : -1;
}

void Skill_MehcaTron::FacingDirection(float index) {
  if (CharacterMainController* hub = mainControll.Get())
    if (CharacterMovement* mv = hub->move.Get()) mv->ForceFacingEnemy(index);
}

void Skill_MehcaTron::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
  AI_Basic* brain = GetComponentInParent<AI_Basic>(true);
  lockedAim_.reset();
  if (brain && brain->target) {
    targetToAim = brain->target;
    isAiming = true;
  }
}

void Skill_MehcaTron::Update() {
  AnimationSkill::Update();
  if (!isAiming) return;
  engine::GameObject* t = targetToAim.Get();
  UnitBase* u = t ? t->GetComponentInParent<UnitBase>() : nullptr;
  // A mark that is gone or dead leaves the arm where it was; the shell flies along it.
  if (!t || (u && !u->isAlive)) return;
  if (AnimationTakeEvent* take = animTakeEvent.Get()) take->SetAimDirection(true, CalculateAimDirection(t->transform()));
  FacingDirection(static_cast<float>(CheckTargetNextToUnit(t->transform(), 0.0f)));
}

void Skill_MehcaTron::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Steady") {
    // The arm is drawn by poses, not by a bone the shell could follow: the shell keeps
    // the point aimed at when the aim froze.
    if (engine::GameObject* t = targetToAim.Get(); isAiming && t) lockedAim_ = t->transform().position() + engine::Vec2{0.0f, 1.0f};
    isAiming = false;
  }
  else if (a == "SkillFinish" && animTakeEvent) animTakeEvent->SetAimDirection(false, 90.0f);
}

void Skill_MehcaTron::LaunchBullet() {
  EffectPooler* pool = EffectPooler::instance;
  if (!pool || !prefabSniperBullet || !skillAPoint) return;
  const engine::Vec2 from = skillAPoint->transform().position();
  engine::GameObject* g = pool->Generate(prefabSniperBullet->name(), from);
  Bullet* shell = g ? g->GetComponent<Bullet>() : nullptr;
  if (!shell) return;
  UnitBase* u = Unit();
  shell->side = u ? u->unitFaction : Faction::enemy;
  const Hit& t = hitSkillA;
  shell->hit.hitSource = t.hitSource ? t.hitSource : engine::Ref<engine::GameObject>(Fighter());
  shell->hit.atkValue = t.atkValue;
  shell->hit.amount = CurrentDamage() * kShellDamageShare;
  shell->hit.intensity = t.intensity;
  shell->hit.direction = t.direction;
  shell->hit.staggerGive = t.staggerGive;
  shell->hit.stunDuration = t.stunDuration;
  shell->hit.isKnockdownHit = t.isKnockdownHit;
  shell->hit.hitType = t.hitType;
  shell->hit.force = t.force;
  shell->hit.color = t.color;
  const float facing = FacingScale();
  engine::Vec2 dir = lockedAim_ ? *lockedAim_ - from : aimExtension ? aimExtension->position() - from : engine::Vec2{facing, 0.0f};
  lockedAim_.reset();
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 0.0f ? dir * (1.0f / len) : engine::Vec2{facing, 0.0f};
  g->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
  shell->Launch(facing, g->transform().right());
}

void Skill_MehcaTron::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_MehcaTron::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastAllAxis, skillDPoint.Get(), useHitSkillD);
}

void Skill_MehcaTron::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  isAiming = false;
  if (AnimationTakeEvent* take = animTakeEvent.Get()) take->SetAimDirection(false, 90.0f);
}

SIDEBRAWL_COMPONENT(Skill_MehcaTron);

}  // namespace game
