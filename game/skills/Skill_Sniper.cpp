#include "game/skills/Skill_Sniper.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/AnimationAudio.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_InvulnerableMask.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/FX_Aim_Circle_Snipe.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
UnitBase* LivingUnit(engine::GameObject* g) {
  UnitBase* u = g ? g->GetComponentInParent<UnitBase>() : nullptr;
  return u && u->isAlive ? u : nullptr;
}
}  // namespace

void Skill_Sniper::Describe(engine::Fields<Skill_Sniper>& f) {
  AnimationSkill::Describe(f);
  f.Field("fxAimTarget", &Skill_Sniper::fxAimTarget)
      .Field("bulletSnipe", &Skill_Sniper::bulletSnipe).Required()
      .Field("snipeHit", &Skill_Sniper::snipeHit)
      .Field("aimingTimeAmount", &Skill_Sniper::aimingTimeAmount).Range(0.0f, 30.0f)
      .Field("steadyTimeAmount", &Skill_Sniper::steadyTimeAmount).Range(0.0f, 30.0f)
      .Field("cloakInvulnerableTimeAmount", &Skill_Sniper::cloakInvulnerableTimeAmount).Range(0.0f, 60.0f);
}

void Skill_Sniper::Start() {
  AnimationSkill::Start();
  UnitBase* u = Unit();
  targetLayer = engine::LayerMask::GetMask({u && u->unitFaction == Faction::enemy ? "Player" : "Enemy"});
  if (CharacterSkill* s = skill.Get()) {
    s->cdSkillA = 0.0f;
    s->cdSkillD = 0.0f;
  }
  if (CharacterMainController* hub = mainControll.Get())
    if (Character_TakeHit* th = hub->takeHit.Get()) {
      Listen(th->OnKnockdown, [this](const Hit&) { DisableAimCircleTarget(); });
      Listen(th->OnDie, [this](engine::GameObject*) { OnDied(); });
    }
  // A unit that dies without the hit reaction (a pit) must not keep its cloak either.
  if (u) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { OnDied(); });
}

engine::Vec2 Skill_Sniper::AimPointOf(const engine::GameObject& target) {
  if (auto* c = target.GetComponent<engine::Collider2D>()) return c->bounds().center;
  return target.transform().position();
}

bool Skill_Sniper::KnockedDown() const {
  CharacterMainController* hub = mainControll.Get();
  auto* take = hub ? hub->GetComponentInChildren<AnimationTakeEvent>() : nullptr;
  return take && take->isKnockedDown;
}

bool Skill_Sniper::Stunned() const {
  UnitBase* u = Unit();
  return u && u->isStatusStun;
}

void Skill_Sniper::SetAim(bool aiming, float direction) {
  if (engine::Animator* a = anim.Get()) {
    a->SetBool("IsAiming", aiming);
    a->SetFloat("AimDirection", direction);
  }
}

float Skill_Sniper::AngleFromMuzzle(engine::Vec2 point) const {
  CharacterMainController* hub = mainControll.Get();
  CharacterCombat* combat = hub ? hub->combat.Get() : nullptr;
  const engine::Vec2 from = combat && combat->atkPos ? combat->atkPos->position() : transform().position();
  return blocks::AngleFromUp(from, point);
}

void Skill_Sniper::Update() {
  AnimationSkill::Update();
  const float dt = IsGamePaused() ? 0.0f : engine::Time::deltaTime();
  if (!isCloakInQueue) RequirementSkillA();
  CancelCheck();
  AimingPhase(dt);
  SteadyPhase(dt);
  CloakStep(dt);
}

void Skill_Sniper::RequirementSkillA() {
  CharacterSkill* s = skill.Get();
  if (!s) return;
  s->requirementSkillAReady = false;
  HitBox* area = skillAPoint.Get();
  if (!s->cdSkillAReady || !area) return;
  // The nearest living foe: a body left lying in range is nothing to snipe.
  const engine::Vec2 at = area->transform().position();
  engine::GameObject* best = nullptr;
  float bestD = 0.0f;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(scene(), at, area->radius, targetLayer)) {
    UnitBase* u = LivingUnit(&c->gameObject());
    if (!u) continue;
    const engine::Vec2 d = u->transform().position() - at;
    const float dd = d.x * d.x + d.y * d.y;
    if (!best || dd < bestD) best = &u->gameObject(), bestD = dd;
  }
  if (!best) return;
  targetSnipe = best;
  s->requirementSkillAReady = true;
}

void Skill_Sniper::SkillA() {
  if (Stats* st = FighterStats()) st->atkCounter = 0;
  isAim = true;
  if (auto* audio = GetComponent<AnimationAudio>()) audio->PlaySFX("GotAim");
  aimingTimeLeft = aimingTimeAmount;
  steadyTimeLeft = steadyTimeAmount;
  if (engine::GameObject* t = targetSnipe.Get()) lastAimDirection = AimPointOf(*t);
  DisableAimCircleTarget();
  if (EffectPooler* pool = EffectPooler::instance; pool && fxAimTarget)
    fxAiming = pool->Generate(fxAimTarget->name(), lastAimDirection);
  isSkillACanceled = false;
}

void Skill_Sniper::CancelAim() {
  isAim = false;
  isSkillACanceled = true;
  aimingTimeLeft = aimingTimeAmount;
  SetAim(false, 90.0f);
  DisableAimCircleTarget();
  isSteady = false;
  steadyTimeLeft = steadyTimeAmount;
}

void Skill_Sniper::CancelCheck() {
  if ((isAim || isSteady) && (KnockedDown() || Stunned())) CancelAim();
}

void Skill_Sniper::AimingPhase(float dt) {
  if (!isAim) return;
  if (engine::GameObject* c = fxAiming.Get()) c->transform().SetPosition(lastAimDirection);
  if (aimingTimeLeft > 0.0f) {
    aimingTimeLeft -= dt;
    // A mark that died or left the scene keeps the last point it was seen at.
    engine::GameObject* t = targetSnipe.Get();
    if (t && LivingUnit(t)) {
      const engine::Vec2 p = AimPointOf(*t);
      const float side = p.x > transform().position().x ? 1.0f : -1.0f;
      blocks::FaceToward(*this, side);
      if (Stats* st = FighterStats()) st->isFacingRight = side > 0.0f;
      lastAimDirection = p;
    }
    SetAim(true, AngleFromMuzzle(lastAimDirection));
    return;
  }
  aimingTimeLeft = 0.0f;
  isAim = false;
  isSteady = true;
  if (engine::GameObject* c = fxAiming.Get())
    if (auto* circle = c->GetComponent<FX_Aim_Circle_Snipe>()) circle->AimLocked();
  scaleFlipFacing = FighterTransform()->localScale();
}

void Skill_Sniper::SteadyPhase(float dt) {
  if (!isSteady) return;
  FighterTransform()->SetLocalScale(scaleFlipFacing);
  if (steadyTimeLeft > 0.0f) {
    steadyTimeLeft -= dt;
    SetAim(true, AngleFromMuzzle(lastAimDirection));
    return;
  }
  isSteady = false;
  steadyTimeLeft = 0.0f;
  if (Stats* st = FighterStats()) st->isUsingSkill = true;
  if (CharacterSkill* s = skill.Get()) s->isSkillAOn = true;
  SetTrigger("SkillA");
}

void Skill_Sniper::LaunchBullet() {
  if (isSkillACanceled) return;
  EffectPooler* pool = EffectPooler::instance;
  if (!pool || !bulletSnipe) return;
  CharacterMainController* hub = mainControll.Get();
  CharacterCombat* combat = hub ? hub->combat.Get() : nullptr;
  const engine::Vec2 from = combat && combat->atkPos ? combat->atkPos->position() : transform().position();
  engine::GameObject* g = pool->Generate(bulletSnipe->name(), from);
  Bullet* shot = g ? g->GetComponent<Bullet>() : nullptr;
  if (!shot) return;
  const float facing = FacingScale();
  Hit h = snipeHit;
  h.intensity = std::fabs(h.intensity) * facing;
  h.force.x = std::fabs(h.force.x) * facing;
  if (!h.hitSource) h.hitSource = Fighter();
  shot->hit = h;
  // The shot turns its own push by the facing it is launched with.
  shot->hit.force.x = std::fabs(h.force.x);
  UnitBase* u = Unit();
  shot->side = u ? u->unitFaction : Faction::enemy;
  blocks::LaunchAlong(*shot, facing, lastAimDirection - from);
  if (engine::GameObject* c = fxAiming.Get()) StartCoroutine(HideCircleLater(c));
  fxAiming.Reset();
}

engine::Routine Skill_Sniper::HideCircleLater(engine::Ref<engine::GameObject> circle) {
  co_await engine::WaitForSeconds(kCircleHideDelay);
  if (engine::GameObject* c = circle.Get()) c->SetActive(false);
}

void Skill_Sniper::DisableAimCircleTarget() {
  if (engine::GameObject* c = fxAiming.Get()) c->SetActive(false);
  fxAiming.Reset();
}

void Skill_Sniper::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SkillFinish") SetAim(false, 90.0f);
}

void Skill_Sniper::SkillD() {
  if (isAim || isSteady || isCloak || KnockedDown()) {
    isCloakInQueue = true;
    return;
  }
  CloakStart();
}

void Skill_Sniper::CloakStart() {
  SetTrigger("SkillD");
  if (engine::Animator* a = anim.Get()) a->SetBool("IsHurt", false);
  if (UnitBase* u = Unit()) u->isHitted = false;
  ActionSkill("SkillFullInvulStart");
  if (Stats* st = FighterStats()) {
    st->atkCounter = 0;
    st->isUsingSkill = true;
  }
  isCloak = true;
  isCloakInQueue = false;
  currentCloakInvulnerableTimeLeft = cloakInvulnerableTimeAmount;
  for (CloakControl* c : Fighter()->GetComponentsInChildren<CloakControl>()) c->SetCloaking(true);
}

void Skill_Sniper::CloakEnd() {
  isCloak = false;
  currentCloakInvulnerableTimeLeft = 0.0f;
  for (CloakControl* c : Fighter()->GetComponentsInChildren<CloakControl>()) c->SetCloaking(false);
}

void Skill_Sniper::CloakStep(float dt) {
  Stats* st = FighterStats();
  if (isCloakInQueue && !isCloak && !isAim && !isSteady && !(st && st->isUsingSkill) && !KnockedDown() && IsAlive())
    CloakStart();
  if (!isCloak) return;
  currentCloakInvulnerableTimeLeft -= dt;
  if (currentCloakInvulnerableTimeLeft > 0.0f) return;
  ActionSkill("SkillFullInvulDone");
  CloakEnd();
}

void Skill_Sniper::OnDied() {
  if (isAim || isSteady) CancelAim();
  DisableAimCircleTarget();
  isCloakInQueue = false;
  if (isCloak) CloakEnd();
}

std::optional<engine::Vec2> Skill_Sniper::LaserAimPoint() const {
  if (!isAim && !isSteady) return std::nullopt;
  return lastAimDirection;
}

SIDEBRAWL_COMPONENT(Skill_Sniper);

}  // namespace game
