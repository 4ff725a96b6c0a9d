#include "game/skills/Skill_MercJetpack.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/HitBox.h"
#include "game/skills/AreaQuery.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitSorters.h"

namespace game {

void Skill_MercJetpack::Describe(engine::Fields<Skill_MercJetpack>& f) {
  AnimationSkill::Describe(f);
  f.Field("movingAimSpeed", &Skill_MercJetpack::movingAimSpeed).Range(0, engine::Limits::kSpeed)
      .Field("fxAim", &Skill_MercJetpack::fxAim)
      .Field("enemyDetector", &Skill_MercJetpack::enemyDetector)
      .Field("diveSpeed", &Skill_MercJetpack::diveSpeed).Range(0, engine::Limits::kSpeed);
}

void Skill_MercJetpack::Start() {
  AnimationSkill::Start();
  if (engine::GameObject* fx = fxAim.Get()) animFxAnim = fx->GetComponentInChildren<engine::Animator>(true);
  UnitBase* u = Unit();
  enemyLayerTarget = engine::LayerMask::GetMask({u && u->unitFaction == Faction::player ? "Enemy" : "Player"});
  // Dying mid-dive (the blast's own "Suicide", or a foe's blow) still gives the body back.
  if (u) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { if (isSkillActive) ColliderOn(); });
}

void Skill_MercJetpack::GetTarget() {
  targetInAim = Fighter();
  HitBox* detector = enemyDetector.Get();
  if (!detector) return;
  std::vector<engine::GameObject*> alive;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(scene(), detector->Center(), detector->radius, enemyLayerTarget)) {
    UnitBase* unit = area::UnitOf(c);
    if (!unit || !unit->isAlive) continue;
    engine::GameObject* g = &unit->gameObject();
    if (std::find(alive.begin(), alive.end(), g) == alive.end()) alive.push_back(g);
  }
  if (alive.empty()) return;
  std::sort(alive.begin(), alive.end(), DistanceSorter(transform().position()));
  targetInAim = alive.front();
}

void Skill_MercJetpack::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
  GetTarget();
  ColliderOff();
}

void Skill_MercJetpack::ShowAim(bool on) {
  if (engine::GameObject* fx = fxAim.Get()) fx->SetActive(on);
}

void Skill_MercJetpack::ColliderOff() {
  blocks::SetUnitCollider(*this, false);
  SetGravity(0.0f);
  StopBody();
}

void Skill_MercJetpack::ColliderOn() {
  blocks::SetUnitCollider(*this, true);
  SetGravity(1.0f);
  StopBody();
  isSkillActive = false;
  isAiming = false;
  ShowAim(false);
}

void Skill_MercJetpack::ActionSkill(std::string_view actionName) {
  AnimationSkill::ActionSkill(actionName);
  if (actionName == "Get Target") {
    GetTarget();
  } else if (actionName == "Move Start") {
    ShowAim(true);
    isSkillActive = isAiming = true;
  } else if (actionName == "AimHit") {
    if (engine::Animator* a = animFxAnim.Get()) a->SetTrigger("Hit");
  } else if (actionName == "Lock Target") {
    if (engine::Animator* a = animFxAnim.Get()) a->SetTrigger("Destroy");
    engine::GameObject* t = targetInAim.Get();
    lockedTargetPosition = t ? t->transform().position() : FighterTransform()->position();
    isAiming = false;
  } else if (actionName == "ColliderOff") {
    ColliderOff();
  } else if (actionName == "ColliderOn") {
    ColliderOn();
  } else if (actionName == "Suicide") {
    if (UnitBase* u = Unit()) u->ReceiveInstantDamage(99999.0f, {});
  }
}

void Skill_MercJetpack::Update() {
  AnimationSkill::Update();
  if (!isSkillActive) return;
  ShowAim(true);
  if (isAiming) {
    engine::GameObject* t = targetInAim.Get();
    const UnitBase* tu = t ? t->GetComponent<UnitBase>() : nullptr;
    if (!t || (tu && !tu->isAlive)) GetTarget();
    t = targetInAim.Get();
    if (t && t != Fighter()) {
      const engine::Vec2 at = FighterTransform()->position();
      const engine::Vec2 to = t->transform().position();
      const engine::Vec2 d = to - at;
      const float step = movingAimSpeed * engine::Time::deltaTime();
      const float len = d.Length();
      const engine::Vec2 next = len <= step ? to : at + d * (step / len);
      if (engine::Rigidbody2D* rb = Body()) rb->SetPosition(next);
      FighterTransform()->SetPosition(next);
    }
  }
  // The mark sits on what it marks until the lock shrinks it.
  if (engine::GameObject* fx = fxAim.Get()) {
    engine::GameObject* t = targetInAim.Get();
    const engine::Vec2 mark = isAiming && t ? t->transform().position() : lockedTargetPosition;
    fx->transform().SetPosition(mark + engine::Vec2{0.0f, 1.0f});
  }
}

// The dive: straight onto the locked point at diveSpeed, stopping on it.
void Skill_MercJetpack::SkillMove2() {
  engine::Rigidbody2D* rb = Body();
  if (!rb) return;
  const engine::Vec2 d = lockedTargetPosition - FighterTransform()->position();
  const float len = d.Length();
  const float dt = engine::Time::deltaTime();
  if (len < 0.05f || dt <= 0.0f) {
    rb->SetVelocity({});
    return;
  }
  const float speed = std::min(diveSpeed, len / dt);
  rb->SetVelocity(d * (speed / len));
}

void Skill_MercJetpack::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_MercJetpack::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  ColliderOn();
}

SIDEBRAWL_COMPONENT(Skill_MercJetpack);

}  // namespace game
