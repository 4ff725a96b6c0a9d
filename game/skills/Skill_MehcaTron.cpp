#include "game/skills/Skill_MehcaTron.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ai/AI_Basic.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"

namespace game {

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

engine::Vec2 Skill_MehcaTron::AimFrom() const { return aimStart ? aimStart->position() : transform().position(); }

float Skill_MehcaTron::CalculateAimDirection(const engine::Transform& target) const {
  return blocks::AngleFromUp(AimFrom(), blocks::AimPoint(target));
}

int Skill_MehcaTron::CheckTargetNextToUnit(const engine::Transform& target, float margin) const {
  return blocks::SideOf(transform(), target, margin);
}

void Skill_MehcaTron::FacingDirection(float index) { blocks::FaceToward(*this, index); }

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

void Skill_MehcaTron::Start() {
  AnimationSkill::Start();
  CharacterMainController* hub = mainControll.Get();
  CharacterCombat* combat = hub ? hub->combat.Get() : nullptr;
  if (engine::Transform* aim = combat ? combat->bulletDirection.Get() : nullptr) cannonAimRest_ = aim->localPosition();
}

void Skill_MehcaTron::AimCannon() {
  CharacterMainController* hub = mainControll.Get();
  CharacterCombat* combat = hub ? hub->combat.Get() : nullptr;
  engine::Transform* muzzle = combat ? combat->bulletSpawnPoint.Get() : nullptr;
  engine::Transform* aim = combat ? combat->bulletDirection.Get() : nullptr;
  if (!muzzle || !aim || !cannonAimRest_) return;
  // A fixed barrel misses from a hover: the brain keeps it nearly over its target.
  AI_Basic* brain = hub->GetComponent<AI_Basic>();
  engine::GameObject* t = brain ? brain->target.Get() : nullptr;
  UnitBase* u = t ? t->GetComponentInParent<UnitBase>() : nullptr;
  if (!t || (u && !u->isAlive)) {
    aim->SetLocalPosition(*cannonAimRest_);
    return;
  }
  const engine::Vec2 from = muzzle->position();
  engine::Vec2 d = blocks::AimPoint(t->transform()) - from;
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  if (d.x * facing < 0.0f) d.x = 0.0f;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0.0f) return;
  const engine::Vec2 rest = aim->parent() ? aim->parent()->TransformPoint(*cannonAimRest_) - from : engine::Vec2{1.0f, 0.0f};
  const float reach = std::sqrt(rest.x * rest.x + rest.y * rest.y);
  aim->SetPosition(from + d * (reach / len));
}

void Skill_MehcaTron::Update() {
  AnimationSkill::Update();
  AimCannon();
  if (!isAiming) return;
  engine::GameObject* t = targetToAim.Get();
  UnitBase* u = t ? t->GetComponentInParent<UnitBase>() : nullptr;
  // A mark that is gone or dead leaves the arm where it was; the shell flies along it.
  if (!t || (u && !u->isAlive)) return;
  blocks::FollowWithArm(*this, animTakeEvent.Get(), AimFrom(), t->transform());
}

void Skill_MehcaTron::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Steady") {
    // The arm is drawn by poses, not by a bone the shell could follow: the shell keeps
    // the point aimed at when the aim froze.
    if (engine::GameObject* t = targetToAim.Get(); isAiming && t) lockedAim_ = blocks::AimPoint(t->transform());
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
  blocks::FillShotHit(*this, shell->hit, hitSkillA, CurrentDamage() * kShellDamageShare, hitSkillA.intensity);
  const float facing = FacingScale();
  const engine::Vec2 dir = blocks::ShotDirection(from, lockedAim_, aimExtension.Get(), facing);
  lockedAim_.reset();
  blocks::LaunchAlong(*shell, facing, dir);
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
