#include "game/skills/SkillBlocks.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CloakControl.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/AreaQuery.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBuff.h"
#include "game/units/Hit.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game::blocks {

namespace {

Character_TakeHit* TakeHitOf(const AnimationSkill& s) {
  if (CharacterMainController* hub = s.mainControll.Get())
    if (Character_TakeHit* t = hub->takeHit.Get()) return t;
  return s.GetComponentInParent<Character_TakeHit>();
}

constexpr float kRadToDeg = 180.0f / 3.14159265f;
const engine::Vec2 kBodyMiddle{0.0f, 1.0f};  // above a fighter's feet

engine::Routine EndFullInvulnerabilityAfter(AnimationSkill& s, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  s.ActionSkill("SkillFullInvulDone");
}

}  // namespace

// --- starts ---------------------------------------------------------------------------

void Hover(AnimationSkill& s) {
  s.SetGravity(0.0f);
  s.StopBody();
}

void HoverUltimate(AnimationSkill& s) {
  s.SetGravity(1.0f);
  s.StopBody();
}

void SkillDStartWithoutInvulnerability(AnimationSkill& s) {
  s.SetTrigger("SkillD");
  if (engine::Animator* a = s.anim.Get()) a->SetBool("IsHurt", false);
  if (UnitBase* u = s.Unit()) u->isHitted = false;
  if (Stats* st = s.FighterStats()) {
    st->atkCounter = 0;
    st->isUsingSkill = true;
  }
}

// --- hit steps ------------------------------------------------------------------------

void PlainStep(AnimationSkill& s, SkillDirection direction, HitBox* point, Hit& useHit) {
  if (engine::GameObject* g = s.skillBlast.Skill(s.enemiesHit, direction, s.FighterTransform(), point, useHit,
                                                 s.skillLayerMask))
    s.enemiesHit.emplace_back(g);
}

void PlainUltimate(AnimationSkill& s, SkillDirection direction) {
  s.skillBlast.Ultimate(direction, s.FighterTransform(), s.skillUPoint.Get(), s.useHitSkillU, s.skillLayerMask);
}

void KnockHitStep(AnimationSkill& s, HitBox* point, Hit& useHit, const Hit& t, KnockHit knock) {
  const float facing = s.FacingScale();
  if (s.isKnockHit) {
    useHit.force = {t.force.x * knock.forceScale.x * facing, t.force.y * knock.forceScale.y};
    useHit.amount *= knock.damageScale;
  } else {
    useHit.force = {t.force.x * facing, t.force.y};
  }
  useHit.isKnockdownHit = s.isKnockHit;
  PlainStep(s, SkillDirection::forward, point, useHit);
}

// --- movement -------------------------------------------------------------------------

void DashStep::Move(AnimationSkill& s) const {
  engine::Rigidbody2D* rb = s.Body();
  if (!rb) return;
  float sign = s.FacingScale() < 0.0f ? -1.0f : 1.0f;
  if (byFacingFlag)
    if (Stats* st = s.FighterStats()) sign = st->isFacingRight ? 1.0f : -1.0f;
  const float push = force * sign * (perFrameTime ? engine::Time::deltaTime() : 1.0f);
  rb->AddForce({push, 0.0f});
  engine::Vec2 v = rb->velocity();
  v.x = std::clamp(v.x, -maxSpeed, maxSpeed);
  rb->SetVelocity(v);
}

void SetUnitCollider(AnimationSkill& s, bool on) {
  if (CharacterMainController* hub = s.mainControll.Get())
    if (engine::Collider2D* c = hub->unitCollider.Get()) c->SetEnabled(on);
}

bool Blink(AnimationSkill& s, std::string_view action, engine::Vec2 force) {
  if (action == "MoveStartOverride") {
    SetUnitCollider(s, false);
    if (engine::Rigidbody2D* rb = s.Body())
      rb->AddForce({force.x * s.FacingScale(), force.y}, engine::ForceMode2D::Impulse);
    return true;
  }
  if (action == "MoveFinishOverride") {
    SetUnitCollider(s, true);
    s.StopBody();
    return true;
  }
  return false;
}

// --- aimed shots --------------------------------------------------------------------

engine::Vec2 AimPoint(const engine::Transform& target) { return target.position() + kBodyMiddle; }

float AngleFromUp(engine::Vec2 from, engine::Vec2 to) {
  const engine::Vec2 v = to - from;
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.0f ? std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * kRadToDeg : 90.0f;
}

int SideOf(const engine::Transform& self, const engine::Transform& target, float margin) {
  return target.position().x > self.position().x + margin ? 1 : -1;
}

void FaceToward(AnimationSkill& s, float index) {
  if (CharacterMainController* hub = s.mainControll.Get())
    if (CharacterMovement* mv = hub->move.Get()) mv->ForceFacingEnemy(index);
}

void FollowWithArm(AnimationSkill& s, AnimationTakeEvent* take, engine::Vec2 from, const engine::Transform& target) {
  if (take) take->SetAimDirection(true, AngleFromUp(from, AimPoint(target)));
  FaceToward(s, static_cast<float>(SideOf(s.transform(), target, 0.0f)));
}

void FillShotHit(const AnimationSkill& s, Hit& shot, const Hit& t, float amount, float intensity) {
  // The shot keeps its own hit-stop weight, and the template's direction as it stands.
  const float hitLag = shot.hitLaghMultiplier;
  shot = s.BuildUseHit(t, false);
  shot.amount = amount;
  shot.intensity = intensity;
  shot.direction = t.direction;
  shot.hitLaghMultiplier = hitLag;
}

engine::Vec2 ShotDirection(engine::Vec2 from, const std::optional<engine::Vec2>& locked, const engine::Transform* barrel,
                           float facing) {
  if (locked) return *locked - from;
  if (barrel) return barrel->position() - from;
  return {facing, 0.0f};
}

void LaunchAlong(Bullet& shot, float facing, engine::Vec2 dir) {
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  dir = len > 0.0f ? dir * (1.0f / len) : engine::Vec2{facing, 0.0f};
  engine::Transform& t = shot.transform();
  t.SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
  shot.Launch(facing, t.right());
}

// --- retreat under a cloak ------------------------------------------------------------

void RetreatUnderCloak(AnimationSkill& s, SkillChecker_RetreatFarthest* retreat, engine::LayerMask& savedTargets,
                       float invulnerableSeconds) {
  s.StartCoroutine(EndFullInvulnerabilityAfter(s, invulnerableSeconds));
  if (!retreat) return;
  retreat->Retreat();
  if (!retreat->isRetreat) return;
  engine::GameObject* me = s.Fighter();
  for (CloakControl* cloak : me->GetComponentsInChildren<CloakControl>()) cloak->SetCloaking(true);
  if (AI_Basic* brain = me->GetComponent<AI_Basic>()) {
    // The brain may have set its layers after the skill started (or changed sides since).
    if (brain->targetDetectionLayer.bits != 0) savedTargets = brain->targetDetectionLayer;
    brain->targetDetectionLayer = engine::LayerMask{};
  }
}

// --- brace ----------------------------------------------------------------------------

void Brace::Start(AnimationSkill& s) {
  SkillDStartWithoutInvulnerability(s);
  if (engine::Rigidbody2D* rb = s.Body()) {
    // A brace already running keeps the mass it saved, or 99 would become "normal".
    if (!skillDActive) tempMass = rb->mass();
    rb->SetMass(kBracedMass);
  }
  if (Character_TakeHit* t = TakeHitOf(s)) SetOwnStaggerResistance(*t, kBracedStaggerResistance);
  skillDActive = true;
}

bool Brace::End(AnimationSkill& s, float staggerResistance) {
  if (!skillDActive) return false;
  skillDActive = false;
  if (engine::Rigidbody2D* rb = s.Body()) rb->SetMass(tempMass);
  if (Character_TakeHit* t = TakeHitOf(s)) SetOwnStaggerResistance(*t, staggerResistance);
  return true;
}

bool Brace::Interrupt(AnimationSkill& s, float staggerResistance) {
  if (!End(s, staggerResistance)) return false;
  // The clip that would have sent "SkillFinish" has been cut off by the hit.
  s.hitSkillAActive = s.hitSkillDActive = false;
  s.isSkillMove = s.isSkillMove2 = false;
  s.isKnockHit = false;
  s.enemiesHit.clear();
  if (Stats* st = s.FighterStats()) st->isUsingSkill = false;
  return true;
}

// --- ground snap ----------------------------------------------------------------------

void GroundSnap::Update(AnimationSkill& s) {
  CharacterSkill* sk = s.skill.Get();
  if (!sk) return;
  const engine::Vec2 at = s.FighterTransform()->position();
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(s.scene(), at, {0.0f, -1.0f}, engine::Physics2D::kMaxDistance,
                                                        engine::LayerMask::GetMask({"Ground", "Platform"}));
  hasGround = static_cast<bool>(hit);
  if (hasGround) groundPoint = hit.point;
  sk->requirementSkillUReady = sk->cdSkillUReady && hasGround;
}

void GroundSnap::OnGround(AnimationSkill& s) const {
  CharacterMainController* hub = s.mainControll.Get();
  if (!hub || !hasGround || hub->CekStatusCanUse(SkillType::OnGround)) return;
  const engine::Vec2 at = s.FighterTransform()->position();
  const engine::Vec2 to{at.x, at.y - std::fabs(groundPoint.y - at.y + 1.0f)};
  if (engine::Rigidbody2D* rb = s.Body()) rb->SetPosition(to);
  s.FighterTransform()->SetPosition(to);
}

// --- buffs and requirements -----------------------------------------------------------

engine::LayerMask OwnSideLayer(const AnimationSkill& s) {
  UnitBase* u = s.Unit();
  const bool player = u && u->unitFaction == Faction::player;
  return engine::LayerMask::GetMask({player ? "Player" : "Enemy"});
}

bool IsBuilding(const UnitBase& unit) {
  if (unit.type == UnitType::building) return true;
  for (const auto& c : unit.gameObject().components())
    if (const auto* entry = engine::ComponentRegistry::Of(*c); entry && entry->name == "Building") return true;
  return false;
}

void AllyBuffPulse(AnimationSkill& s, engine::LayerMask allies, const HitBox* box, const GiveStatus& status,
                   std::vector<engine::Ref<engine::GameObject>>& buffed,
                   const std::function<bool(const UnitBase&)>& skip, std::string_view fx) {
  buffed.clear();
  if (!box) return;
  const engine::LayerMask mask = allies;
  std::vector<engine::Collider2D*> colliders =
      engine::Physics2D::OverlapBoxAll(s.scene(), box->Center(), box->size, 0.0f, mask);
  // Skipped units stand in the exclusion list, so the helper passes over them.
  std::vector<engine::Ref<engine::GameObject>> excluded;
  if (skip)
    for (UnitBase* u : area::UnitsIn(*box, mask))
      if (skip(*u)) excluded.emplace_back(&u->gameObject());
  const SkillBuff helper;
  for (engine::Collider2D* c : colliders) {
    if (!area::UnitOf(c)) continue;
    std::vector<engine::Ref<engine::GameObject>> passOver = buffed;
    passOver.insert(passOver.end(), excluded.begin(), excluded.end());
    if (engine::GameObject* g = helper.SkillBuffStatus(passOver, box, status, mask)) buffed.emplace_back(g);
  }
  if (EffectPooler* pool = EffectPooler::instance; pool && !fx.empty())
    for (auto& g : buffed)
      if (g) pool->Generate(fx, g->transform().position());
}

void GroundRequirement(AnimationSkill& s) {
  CharacterSkill* sk = s.skill.Get();
  Stats* st = s.FighterStats();
  if (sk) sk->requirementSkillAReady = sk->cdSkillAReady && st && st->onGround;
}

engine::Vec2 SpawnCheck(const AnimationSkill& skill, const std::vector<engine::Ref<engine::Transform>>& points,
                        const std::vector<engine::Vec2>& boxes, int i) {
  engine::Transform* point = i < static_cast<int>(points.size()) ? points[i].Get() : nullptr;
  engine::Vec2 p = point ? point->position() : skill.FighterTransform()->position();
  engine::Vec2 box = i < static_cast<int>(boxes.size()) ? boxes[i] : engine::Vec2{1.0f, 1.0f};
  engine::Scene& s = skill.scene();
  if (!engine::Physics2D::OverlapBox(s, p, box, 0.0f, engine::LayerMask::GetMask({"Solid"}))) return p;
  engine::Log::Warn("ADA GROUND");
  engine::LayerMask blockers = engine::LayerMask::GetMask({"Ground", "Solid"});
  for (float height = 3.0f; height <= 7.0f; height += 1.0f) {
    engine::Vec2 at{p.x, p.y + height};
    engine::RaycastHit2D rayHit = engine::Physics2D::Raycast(s, at, {0.0f, 1.0f}, 0.5f, blockers);
    if (!rayHit) {
      engine::Log::Warn("RAY FREE GOTCHA");
      return at;
    }
    engine::Log::Debug("What OBJ: {}", rayHit.collider->gameObject().name());
  }
  engine::Log::Warn("MASIH KE SINI KAH ?");
  return p;
}

}  // namespace game::blocks
