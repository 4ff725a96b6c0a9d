#include "game/skills/Skill_Sniper_NEW.h"


#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/GameObject.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Sniper_NEW::Describe(engine::Fields<Skill_Sniper_NEW>& f) {
  AnimationSkill::Describe(f);
  f.Field("aimStart", &Skill_Sniper_NEW::aimStart)
      .Field("aimExtension", &Skill_Sniper_NEW::aimExtension)
      .Field("prefabSniperBullet", &Skill_Sniper_NEW::prefabSniperBullet)
      .Field("effectAim", &Skill_Sniper_NEW::effectAim)
      .Field("skillRetreat", &Skill_Sniper_NEW::skillRetreat);
}

void Skill_Sniper_NEW::Awake() {
  AnimationSkill::Awake();
  animTakeEvent = GetComponent<AnimationTakeEvent>();
  if (engine::GameObject* marker = effectAim.Get()) {
    animEffectAim = marker->GetComponentInChildren<engine::Animator>(true);
    marker->SetActive(false);
  }
}

void Skill_Sniper_NEW::Start() {
  AnimationSkill::Start();
  // D waits for a hit (the any-hit handler below).
  if (CharacterSkill* s = skill.Get()) s->requirementSkillDReady = false;
  if (UnitBase* u = Unit())
    Listen(u->OnTakeAnyHit, [this](const Hit*, engine::GameObject*) {
      if (CharacterSkill* sk = skill.Get(); sk && sk->cdSkillDReady) sk->requirementSkillDReady = true;
    });
  if (AI_Basic* brain = GetComponentInParent<AI_Basic>(true)) tmpLayerDetection = brain->targetDetectionLayer;
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("EffectAimSet"), [this](const engine::AnimationEvent& e) { EffectAimSet(e.intParameter); });
}

void Skill_Sniper_NEW::UnitBase_OnTakeHit(const Hit* hit) {
  if (hit && (hit->isKnockdownHit || hit->stunDuration > 0.0f)) SkillInterupted();
}

engine::Vec2 Skill_Sniper_NEW::AimFrom() const { return aimStart ? aimStart->position() : transform().position(); }

float Skill_Sniper_NEW::CalculateAimDirection(const engine::Transform& target) const {
  return blocks::AngleFromUp(AimFrom(), blocks::AimPoint(target));
}

int Skill_Sniper_NEW::CheckTargetNextToUnit(const engine::Transform& target, float margin) const {
  return blocks::SideOf(transform(), target, margin);
}

void Skill_Sniper_NEW::FacingDirection(float index) { blocks::FaceToward(*this, index); }

void Skill_Sniper_NEW::ShowMarker(bool show) {
  if (engine::GameObject* marker = effectAim.Get()) marker->SetActive(show);
}

void Skill_Sniper_NEW::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
  lockedAim_.reset();
  AI_Basic* brain = GetComponentInParent<AI_Basic>(true);
  if (brain && brain->target) {
    targetToAim = brain->target;
    isAiming = true;
    ShowMarker(true);
  }
}

void Skill_Sniper_NEW::Update() {
  AnimationSkill::Update();
  if (!isAiming) return;
  engine::GameObject* t = targetToAim.Get();
  if (!t) return;
  blocks::FollowWithArm(*this, animTakeEvent.Get(), AimFrom(), t->transform());
  if (engine::GameObject* marker = effectAim.Get()) marker->transform().SetPosition(blocks::AimPoint(t->transform()));
}

std::optional<engine::Vec2> Skill_Sniper_NEW::LaserAimPoint() const {
  if (lockedAim_) return lockedAim_;
  const engine::GameObject* t = targetToAim.Get();
  if (!t) return std::nullopt;
  return blocks::AimPoint(t->transform());
}

void Skill_Sniper_NEW::EffectAimSet(int state) {
  engine::Animator* a = animEffectAim.Get();
  if (state == 2) {
    if (a) a->SetTrigger("Hit");
    Invoke("DisableFx", kMarkerHideDelay, [this] { ShowMarker(false); });
  } else if (state == 1) {
    if (a) a->SetTrigger("Destroy");
  }
}

void Skill_Sniper_NEW::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Steady") {
    // The arm is drawn by poses, not a bone the shot could follow: the shot keeps the
    // point aimed at when the aim froze.
    if (engine::GameObject* t = targetToAim.Get(); isAiming && t) lockedAim_ = blocks::AimPoint(t->transform());
    isAiming = false;
  } else if (a == "Retreat") {
    blocks::RetreatUnderCloak(*this, skillRetreat.Get(), tmpLayerDetection, kRetreatInvulnerableTime);
  } else if (a == "SkillFinish") {
    targetToAim.Reset();
    lockedAim_.reset();
    if (AnimationTakeEvent* take = animTakeEvent.Get()) take->SetAimDirection(false, 90.0f);
  }
}

void Skill_Sniper_NEW::LaunchBullet() {
  EffectPooler* pool = EffectPooler::instance;
  if (!IsAlive() || !pool || !prefabSniperBullet || !skillAPoint) return;
  const engine::Vec2 from = skillAPoint->transform().position();
  engine::GameObject* g = pool->Generate(prefabSniperBullet->name(), from);
  Bullet* shot = g ? g->GetComponent<Bullet>() : nullptr;
  if (!shot) return;
  const UnitBase* u = Unit();
  shot->side = u ? u->unitFaction : Faction::enemy;
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  blocks::FillShotHit(*this, shot->hit, hitSkillA, hitSkillA.amount * CurrentDamage(), facing);
  blocks::LaunchAlong(*shot, facing, blocks::ShotDirection(from, lockedAim_, aimExtension.Get(), facing));
}

void Skill_Sniper_NEW::SkillD() {
  AnimationSkill::SkillD();
  // Used up: the next hit it takes allows it again.
  if (CharacterSkill* s = skill.Get()) s->requirementSkillDReady = false;
}


void Skill_Sniper_NEW::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  isAiming = false;
  lockedAim_.reset();
  targetToAim.Reset();
  ShowMarker(false);
  if (AnimationTakeEvent* take = animTakeEvent.Get()) take->SetAimDirection(false, 90.0f);
}

SIDEBRAWL_COMPONENT(Skill_Sniper_NEW);

}  // namespace game
