#include "game/skills/Skill_BlackWhip.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_Audio.h"
#include "game/character/HitBox.h"
#include "game/props/EffectPooler.h"
#include "game/skills/Bullet.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_BlackWhip::Describe(engine::Fields<Skill_BlackWhip>& f) {
  AnimationSkill::Describe(f);
  f.Field("fxUltimateBuff", &Skill_BlackWhip::fxUltimateBuff)
      .Field("pivotEchoWhip", &Skill_BlackWhip::pivotEchoWhip)
      .Field("pivotEchoWhipBack", &Skill_BlackWhip::pivotEchoWhipBack)
      .Field("prefabEchoWhip", &Skill_BlackWhip::prefabEchoWhip)
      .Field("echoWhipTime", &Skill_BlackWhip::echoWhipTime).Range(0, engine::Limits::kDuration)
      .Field("hitEchoWhip", &Skill_BlackWhip::hitEchoWhip)
      .Field("HBBasicAttack", &Skill_BlackWhip::HBBasicAttack)
      .Field("HBSkillA", &Skill_BlackWhip::HBSkillA);
}

void Skill_BlackWhip::Awake() {
  AnimationSkill::Awake();
  if (engine::Animator* a = anim.Get()) Listen(a->OnEvent("EchoWhipCheck"), [this](const engine::AnimationEvent&) { EchoWhipCheck(); });
  if (HitBox* b = HBBasicAttack.Get()) {
    basicAttackPosition = b->transform().localPosition();
    basicAttackSize = b->size;
  }
  if (HitBox* b = HBSkillA.Get()) {
    skillAPosition = b->transform().localPosition();
    skillASize = b->size;
  }
  UltimateBuff(false);
}

void Skill_BlackWhip::Start() {
  AnimationSkill::Start();
  fxPool = EffectPooler::instance;
}

void Skill_BlackWhip::UltimateBuff(bool on) {
  isUltimateBuffActive = on;
  if (fxUltimateBuff) fxUltimateBuff->SetActive(on);
  if (CharacterSkill* s = skill.Get()) s->energyChargeDisable = on;
  if (on) echoWhipTimeLeft = echoWhipTime;
  auto place = [](HitBox* b, engine::Vec2 position, engine::Vec2 size) {
    if (!b) return;
    b->transform().SetLocalPosition(position);
    b->size = size;
  };
  place(HBBasicAttack.Get(), on ? kBasicReachPosition : basicAttackPosition, on ? kBasicReachSize : basicAttackSize);
  place(HBSkillA.Get(), on ? kSkillAReachPosition : skillAPosition, on ? kSkillAReachSize : skillASize);
}

void Skill_BlackWhip::Update() {
  AnimationSkill::Update();
  if (IsGamePaused() || !isUltimateBuffActive) return;
  echoWhipTimeLeft -= engine::Time::deltaTime();
  // Dead holders lose it too: a body lying with a 20 m reach would still be "buffed".
  if (echoWhipTimeLeft <= 0.0f || !IsAlive()) {
    echoWhipTimeLeft = 0.0f;
    UltimateBuff(false);
  }
}

void Skill_BlackWhip::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_BlackWhip::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_BlackWhip::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_BlackWhip::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "Buff Ulti") UltimateBuff(true);
}

void Skill_BlackWhip::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::PlainStep(*this, SkillDirection::forward, skillAPoint.Get(), useHitSkillA);
}

void Skill_BlackWhip::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_BlackWhip::EchoWhipCheck() {
  if (!isUltimateBuffActive || !IsAlive()) return;
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  LaunchEcho(pivotEchoWhip.Get(), facing);
  if (hitSkillDActive) LaunchEcho(pivotEchoWhipBack.Get(), -facing);
}

void Skill_BlackWhip::LaunchEcho(engine::Transform* pivot, float direction) {
  EffectPooler* pool = fxPool ? fxPool.Get() : EffectPooler::instance;
  if (prefabEchoWhip.empty()) return;
  if (fxEchoIndex < 0 || fxEchoIndex >= static_cast<int>(prefabEchoWhip.size())) fxEchoIndex = 0;
  const engine::Template* echo = prefabEchoWhip[static_cast<size_t>(fxEchoIndex)];
  fxEchoIndex = (fxEchoIndex + 1) % static_cast<int>(prefabEchoWhip.size());
  if (!pool || !echo) return;
  const engine::Vec2 at = pivot ? pivot->position() : FighterTransform()->position();
  engine::GameObject* g = pool->Generate(echo->name(), at);
  Bullet* shot = g ? g->GetComponent<Bullet>() : nullptr;
  if (!shot) return;
  if (UnitBase* u = Unit()) shot->side = u->unitFaction;
  shot->Launch(direction, {1.0f, 1.0f});
  const float facing = FacingScale() < 0.0f ? -1.0f : 1.0f;
  shot->hit = hitEchoWhip;
  shot->hit.hitSource = Fighter();
  shot->hit.amount = hitEchoWhip.amount * CurrentDamage();
  shot->hit.intensity = facing;
  shot->hit.direction = facing;
  // The push goes the way this echo flies, the back one backward.
  shot->hit.force.x = std::fabs(hitEchoWhip.force.x) * direction;
  if (auto* audio = GetComponent<Character_Audio>()) audio->PlayRandomClip("Wave Launch");
}

SIDEBRAWL_COMPONENT(Skill_BlackWhip);

}  // namespace game
