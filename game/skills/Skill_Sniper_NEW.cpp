#include "game/skills/Skill_Sniper_NEW.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/GameObject.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Hit.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265f;
const engine::Vec2 kBodyMiddle{0.0f, 1.0f};  // above a fighter's feet
}  // namespace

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

float Skill_Sniper_NEW::CalculateAimDirection(const engine::Transform& target) const {
  const engine::Vec2 from = aimStart ? aimStart->position() : transform().position();
  const engine::Vec2 v = target.position() + kBodyMiddle - from;
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.0f ? std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * kRadToDeg : 90.0f;
}

int Skill_Sniper_NEW::CheckTargetNextToUnit(const engine::Transform& target, float margin) const {
  return target.position().x > transform().position().x + margin ? 1 : -1;
}

void Skill_Sniper_NEW::FacingDirection(float index) {
  if (CharacterMainController* hub = mainControll.Get())
    if (CharacterMovement* mv = hub->move.Get()) mv->ForceFacingEnemy(index);
}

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
  if (AnimationTakeEvent* take = animTakeEvent.Get())
    take->SetAimDirection(true, CalculateAimDirection(t->transform()));
  FacingDirection(static_cast<float>(CheckTargetNextToUnit(t->transform(), 0.0f)));
  if (engine::GameObject* marker = effectAim.Get())
    marker->transform().SetPosition(t->transform().position() + kBodyMiddle);
}

std::optional<engine::Vec2> Skill_Sniper_NEW::LaserAimPoint() const {
  if (lockedAim_) return lockedAim_;
  const engine::GameObject* t = targetToAim.Get();
  if (!t) return std::nullopt;
  return t->transform().position() + kBodyMiddle;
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
    if (engine::GameObject* t = targetToAim.Get(); isAiming && t) lockedAim_ = t->transform().position() + kBodyMiddle;
    isAiming = false;
  } else if (a == "Retreat") {
    RetreatAndCloak();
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
  const Hit& t = hitSkillA;
  shot->hit.hitSource = t.hitSource ? t.hitSource : engine::Ref<engine::GameObject>(Fighter());
  shot->hit.atkValue = t.atkValue;
  shot->hit.amount = t.amount * CurrentDamage();
  shot->hit.intensity = facing;
  shot->hit.direction = t.direction;
  shot->hit.staggerGive = t.staggerGive;
  shot->hit.stunDuration = t.stunDuration;
  shot->hit.isKnockdownHit = t.isKnockdownHit;
  shot->hit.hitType = t.hitType;
  shot->hit.force = t.force;
  shot->hit.color = t.color;
  engine::Vec2 dir = lockedAim_     ? *lockedAim_ - from
                     : aimExtension ? aimExtension->position() - from
                                    : engine::Vec2{facing, 0.0f};
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 0.0f ? dir * (1.0f / len) : engine::Vec2{facing, 0.0f};
  g->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
  shot->Launch(facing, g->transform().right());
}

void Skill_Sniper_NEW::SkillD() {
  AnimationSkill::SkillD();
  // Used up: the next hit it takes allows it again.
  if (CharacterSkill* s = skill.Get()) s->requirementSkillDReady = false;
}

void Skill_Sniper_NEW::RetreatAndCloak() {
  StartCoroutine(EndInvulnerabilityLater());
  SkillChecker_RetreatFarthest* retreat = skillRetreat.Get();
  if (!retreat) return;
  retreat->Retreat();
  // With no retreat point found nothing would ever give the brain its eyes back.
  if (!retreat->isRetreat) return;
  engine::GameObject* me = Fighter();
  for (CloakControl* cloak : me->GetComponentsInChildren<CloakControl>()) cloak->SetCloaking(true);
  if (AI_Basic* brain = me->GetComponent<AI_Basic>()) {
    if (brain->targetDetectionLayer.bits != 0) tmpLayerDetection = brain->targetDetectionLayer;
    brain->targetDetectionLayer = engine::LayerMask{};
  }
}

engine::Routine Skill_Sniper_NEW::EndInvulnerabilityLater() {
  co_await engine::WaitForSeconds{kRetreatInvulnerableTime};
  ActionSkill("SkillFullInvulDone");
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
