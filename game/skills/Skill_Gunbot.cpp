#include "game/skills/Skill_Gunbot.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterSkill.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_Gunbot::Describe(engine::Fields<Skill_Gunbot>& f) {
  AnimationSkill::Describe(f);
  f.Field("hpPercentRequirement", &Skill_Gunbot::hpPercentRequirement).Range(0, 100)
      .Field("fxBuff", &Skill_Gunbot::fxBuff)
      .Field("buffAtkSpeed", &Skill_Gunbot::buffAtkSpeed).Range(0, engine::Limits::kScale)
      .Field("overdriveHpDecreasePercent", &Skill_Gunbot::overdriveHpDecreasePercent).Range(0, 100)
      .Field("hpBar", &Skill_Gunbot::hpBar);
}

void Skill_Gunbot::Start() {
  AnimationSkill::Start();
  unitBase = Unit();
  if (!hpBar) hpBar = Fighter()->GetComponentInChildren<HealthBarView>(true);
  if (fxBuff) fxBuff->SetActive(false);
}

void Skill_Gunbot::Update() {
  AnimationSkill::Update();
  CharacterSkill* s = skill.Get();
  UnitBase* u = unitBase.Get();
  if (!s || !u) return;
  const bool lowEnough = u->maxHealth > 0.0f && u->currentHealth / u->maxHealth <= hpPercentRequirement;
  s->requirementSkillDReady = s->cdSkillDReady && !isBuff && lowEnough;
}

void Skill_Gunbot::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "TakeBuff") Overdrive();
}

void Skill_Gunbot::Overdrive() {
  if (isBuff || !IsAlive()) return;
  isBuff = true;
  if (auto* combat = GetComponentInParent<CharacterCombat>()) combat->basicAttackCooldown *= kAttackCooldownScale;
  if (engine::Animator* a = anim.Get()) a->speed += buffAtkSpeed;
  if (fxBuff) fxBuff->SetActive(true);
  StartCoroutine(Burn());
}

engine::Routine Skill_Gunbot::Burn() {
  UnitBase* u = unitBase.Get();
  if (!u) co_return;
  const float perSecond = u->maxHealth * overdriveHpDecreasePercent;
  while (u->isAlive && u->currentHealth > 0.0f) {
    // Spread over the second's frames and subtracted, so hits taken meanwhile count.
    float elapsed = 0.0f;
    while (elapsed < 1.0f && u->currentHealth > 0.0f) {
      co_await engine::NextFrame{};
      // Killed some other way meanwhile: the death has been handled.
      if (!u->isAlive) co_return;
      const float step = std::min(engine::Time::deltaTime(), 1.0f - elapsed);
      elapsed += step;
      u->currentHealth -= perSecond * step;
      RefreshHealthBar(hpBar, u->currentHealth, u->maxHealth);
    }
  }
  if (u->isAlive) u->Die(kBurnOutForce);
}

SIDEBRAWL_COMPONENT(Skill_Gunbot);

}  // namespace game
