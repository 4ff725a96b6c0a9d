#include "game/skills/Skill_DeadRope.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/props/EffectPooler.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_DeadRope::Describe(engine::Fields<Skill_DeadRope>& f) {
  LightningStormSkill::Describe(f);
  f.Field("forceMoveSkillA", &Skill_DeadRope::forceMoveSkillA).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("layerToPull", &Skill_DeadRope::layerToPull)
      .Field("rayPullLenght", &Skill_DeadRope::rayPullLenght).Range(0.0f, 100.0f);
}

void Skill_DeadRope::Awake() {
  LightningStormSkill::Awake();
  if (engine::Animator* a = anim.Get()) {
    Listen(a->OnEvent("GetForce"), [this](const engine::AnimationEvent& e) { GetForce(e.stringParameter); });
    Listen(a->OnEvent("PullEnemies"), [this](const engine::AnimationEvent& e) { PullEnemies(e.stringParameter); });
  }
}

void Skill_DeadRope::Update() {
  LightningStormSkill::Update();
  if (ropeLeft_ > 0.0f) ropeLeft_ -= engine::Time::deltaTime();
}

void Skill_DeadRope::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_DeadRope::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_DeadRope::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
  ChargeOffForUltimate();
}

void Skill_DeadRope::HitSkillA() {
  AnimationSkill::HitSkillA();
  if (isKnockHit) useHitSkillA.force = {hitSkillA.force.x * 5.0f, hitSkillA.force.y * 1.5f};
  else useHitSkillA.force = hitSkillA.force;
  if (engine::GameObject* g = skillBlast.Skill(enemiesHit, SkillDirection::forward, skillAPoint ? &skillAPoint->transform() : nullptr,
                                               skillAPoint.Get(), useHitSkillA, skillLayerMask))
    enemiesHit.emplace_back(g);
}

void Skill_DeadRope::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

void Skill_DeadRope::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::forward);
}

void Skill_DeadRope::SkillMove() { kDash.Move(*this); }

void Skill_DeadRope::Impulse(engine::Vec2 impulse) {
  if (engine::Rigidbody2D* rb = Body()) rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void Skill_DeadRope::ActionSkill(std::string_view a) {
  LightningStormSkill::ActionSkill(a);
  const float facing = FacingScale();
  if (a == "Force Skill A") Impulse({forceMoveSkillA.x * facing, forceMoveSkillA.y});
  else if (a == "Skill D Escape") Impulse({facing * 30.0f, 30.0f});
}

void Skill_DeadRope::GetForce(std::string_view name) {
  const float facing = FacingScale();
  if (name == "Up Forward") Impulse({facing * 5.0f, 50.0f});
  else if (name == "Down Forward") Impulse({facing * 10.0f, -100.0f});
  else if (name == "Stop Force") StopBody();
}

void Skill_DeadRope::PullEnemies(std::string_view name) {
  if (name != "PullRelative") return;
  CharacterMainController* hub = mainControll.Get();
  CharacterCombat* combat = hub ? hub->combat.Get() : nullptr;
  engine::GameObject* first = nullptr;
  // Targets that died and were removed leave empty entries; the rope skips them.
  if (combat)
    for (const auto& t : combat->enemyTargets)
      if (t) {
        first = t.Get();
        break;
      }
  auto* target = first ? first->GetComponent<CharacterMainController>() : nullptr;
  if (!target) {
    PullToWall();
    return;
  }
  if (!target->CekStatusCanUse(SkillType::TakeNormalDamage)) return;
  engine::Rigidbody2D* rb = target->body();
  if (!rb) return;
  const float facing = FacingScale();
  const engine::Vec2 me = FighterTransform()->position();
  const engine::Vec2 them = first->transform().position();
  const bool grounded = hub && hub->CekStatusCanUse(SkillType::OnGround);
  rb->AddForce({std::fabs(them.x - me.x) * -kPullFactor * facing, grounded ? 0.0f : kPullLift}, engine::ForceMode2D::Impulse);
  ShowRope(them + engine::Vec2{0.0f, 1.0f});
}

void Skill_DeadRope::PullToWall() {
  const float facing = FacingScale();
  const engine::Vec2 me = FighterTransform()->position() + engine::Vec2{0.0f, 1.2f};
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(scene(), me, {facing, 0.0f}, rayPullLenght, layerToPull);
  if (!hit.collider) return;
  if (EffectPooler* pool = EffectPooler::instance)
    if (engine::GameObject* fx = pool->Generate("damage_hit", hit.point)) {
      UnitBase* u = Unit();
      if (auto* sr = fx->GetComponentInChildren<engine::SpriteRenderer>(); sr && u && u->unitData)
        sr->color = u->unitData->unitColorCode;
      fx->transform().SetLocalScale({2.0f, 2.0f});
    }
  Impulse({std::fabs(hit.point.x - me.x) * kWallPullFactor * facing, 0.0f});
  ShowRope(hit.point);
}

void Skill_DeadRope::ShowRope(engine::Vec2 to) {
  ropeEnd_ = to;
  ropeLeft_ = kRopeShown;
}

std::optional<engine::Vec2> Skill_DeadRope::LaserAimPoint() const {
  if (ropeLeft_ <= 0.0f) return std::nullopt;
  return ropeEnd_;
}

SIDEBRAWL_COMPONENT(Skill_DeadRope);

}  // namespace game
