#include "game/skills/Skill_DarerodIro.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/AnimationAudio.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/props/EffectPooler.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/CharacterBase.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Skill_DarerodIro::Describe(engine::Fields<Skill_DarerodIro>& f) {
  AnimationSkill::Describe(f);
  f.Field("skillDHealPercent", &Skill_DarerodIro::skillDHealPercent).Range(0, engine::Limits::kScale)
      .Field("wings", &Skill_DarerodIro::wings)
      .Field("saviorModeTimeAmount", &Skill_DarerodIro::saviorModeTimeAmount).Range(0, engine::Limits::kDuration)
      .Field("fxSaviorOff", &Skill_DarerodIro::fxSaviorOff)
      .Field("healHPPercent", &Skill_DarerodIro::healHPPercent).Range(0, engine::Limits::kScale)
      .Field("fxSaviorMode", &Skill_DarerodIro::fxSaviorMode)
      .Field("fxBuffHeal", &Skill_DarerodIro::fxBuffHeal)
      .Field("atkUpPercent", &Skill_DarerodIro::atkUpPercent).Range(0, engine::Limits::kScale)
      .Field("moveSpeedUpPercent", &Skill_DarerodIro::moveSpeedUpPercent).Range(0, engine::Limits::kScale)
      .Field("atkSpeedUpPercent", &Skill_DarerodIro::atkSpeedUpPercent).Range(0, engine::Limits::kScale)
      .Field("cooldownLessPercent", &Skill_DarerodIro::cooldownLessPercent).Range(0, 100)
      .Field("hpBar", &Skill_DarerodIro::hpBar);
}

void Skill_DarerodIro::Start() {
  AnimationSkill::Start();
  isSaviorMode = false;
  unitBase = Base();
  unitMove = GetComponentInParent<CharacterMovement>();
  // Captured once: savior mode always returns to these, whatever changed in between.
  CharacterBase* base = unitBase.Get();
  // These defaults size the bonuses as well as undo them; a missing component gives 0.
  defaultAtkDamage = base ? base->currentDMG : 0.0f;
  defaultMoveSpeed = unitMove ? unitMove->moveSpeed : 0.0f;
  float multiplier = base && base->characterData ? base->characterData->animatorMultiplier : 1.0f;
  // The animator only takes the multiplier above 1, so that is the speed to come back to.
  defaultAtkSpeed = multiplier > 1.0f ? multiplier : 1.0f;
  if (CharacterSkill* s = skill.Get()) {
    defaultCDSkillA = s->baseCdSkillA;
    defaultCDSkillD = s->baseCdSkillD;
  }
  for (auto& w : wings)
    if (w) w->SetActive(isSaviorMode);
}

// Gives 0 without a unit, so the heals based on it come to nothing instead of failing.
float Skill_DarerodIro::MaxHealth() const {
  UnitBase* u = Unit();
  return u ? u->maxHealth : 0.0f;
}

void Skill_DarerodIro::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_DarerodIro::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_DarerodIro::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_DarerodIro::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

void Skill_DarerodIro::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorinzontal, skillDPoint.Get(), useHitSkillD);
}

void Skill_DarerodIro::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::blastHorinzontal);
}

void Skill_DarerodIro::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "SkillDRecieveHP") {
    // The percent is a fraction of maximum health: 0.1 of 200 heals 20.
    if (CharacterBase* base = unitBase.Get()) base->RecieveHP(MaxHealth() * skillDHealPercent);
    if (fxBuffHeal) fxBuffHeal->SetActive(true);
  } else if (a == "FxHealDone") {
    // During savior mode the same effect belongs to the mode, so the end of a single heal must not
    // switch it off.
    if (!isSaviorMode && fxBuffHeal) fxBuffHeal->SetActive(false);
  } else if (a == "SaviorMode") {
    SaviorMode(true);
  }
}

void Skill_DarerodIro::SaviorMode(bool isOn) {
  // Switching on again while active only refills the timer. The bonuses do not stack, and the
  // running HealRoutine carries on with the new time instead of a second one starting.
  if (isOn && isSaviorMode) saviorModeTimeLeft = saviorModeTimeAmount;
  else if (isOn) ApplyBonuses();
  else RemoveBonuses();
  ShowSaviorLook(isOn);
  // Updated after the branches above, which need the previous state to tell a refill from a fresh
  // start.
  isSaviorMode = isOn;
  // Energy charging stays off until SaviorMode(false) runs, which includes the delay in SaviorEnd.
  if (CharacterSkill* s = skill.Get()) s->energyChargeDisable = isOn;
}

void Skill_DarerodIro::ShowSaviorLook(bool on) {
  for (auto& w : wings)
    if (w) w->SetActive(on);
  if (fxSaviorMode) fxSaviorMode->SetActive(on);
  if (fxBuffHeal) fxBuffHeal->SetActive(on);
}

// Bonuses are added to the current values but sized by the stored defaults: with a default damage
// of 40 and 0.5, the gain is 20 even if damage has changed since.
void Skill_DarerodIro::ApplyBonuses() {
  engine::Log::Info("SAVIOR ONN");
  saviorModeTimeLeft += saviorModeTimeAmount;
  if (CharacterBase* base = unitBase.Get()) base->currentDMG += atkUpPercent * defaultAtkDamage;
  if (CharacterMovement* m = unitMove.Get()) m->moveSpeed += moveSpeedUpPercent * defaultMoveSpeed;
  // With a default speed of 1.2 and 0.25 this adds 0.3.
  if (engine::Animator* a = anim.Get()) a->speed += defaultAtkSpeed * atkSpeedUpPercent;
  if (CharacterSkill* s = skill.Get()) {
    // A default cooldown of 10 with 0.3 drops by 3 to 7.
    s->baseCdSkillA -= cooldownLessPercent * defaultCDSkillA;
    s->baseCdSkillD -= cooldownLessPercent * defaultCDSkillD;
    s->cdSkillA *= cooldownLessPercent;
    s->cdSkillD *= cooldownLessPercent;
  }
  // The routine tests the time left as soon as it runs, so the timer has to be filled before this.
  StartCoroutine(HealRoutine());
}

// Assigns the stored defaults instead of subtracting the bonuses, so repeated calls give the same
// stats and no rounding error builds up.
void Skill_DarerodIro::RemoveBonuses() {
  if (CharacterBase* base = unitBase.Get()) base->currentDMG = defaultAtkDamage;
  if (CharacterMovement* m = unitMove.Get()) m->moveSpeed = defaultMoveSpeed;
  if (CharacterSkill* s = skill.Get()) {
    s->baseCdSkillA = defaultCDSkillA;
    s->baseCdSkillD = defaultCDSkillD;
  }
  if (engine::Animator* a = anim.Get()) a->speed = defaultAtkSpeed;
  if (auto* audio = GetComponent<AnimationAudio>()) audio->PlaySFX("Skill U Back");
  if (EffectPooler* pool = EffectPooler::instance)
    if (fxSaviorOff) pool->Generate(fxSaviorOff->name(), FighterTransform()->position());
}

// Waits before each heal, so the first comes after one second. If 2.5 seconds are counted down
// without a refill or pause, it heals three times, at 1, 2 and 3 seconds.
engine::Routine Skill_DarerodIro::HealRoutine() {
  while (saviorModeTimeLeft > 0.0f) {
    // A second once begun is completed, so the last heal lands even as the time runs out.
    co_await engine::WaitForSeconds{1.0f};
    float amount = MaxHealth() * healHPPercent;
    engine::Log::Warn("HEAL: {}", amount);
    if (CharacterBase* base = unitBase.Get()) base->RecieveHP(amount);
  }
}

engine::Routine Skill_DarerodIro::SaviorEnd() {
  co_await engine::WaitForSeconds{kSaviorOffDelay};
  SaviorMode(false);
  engine::Log::Info("SAVIOR OFF");
}

void Skill_DarerodIro::Update() {
  AnimationSkill::Update();
  // A paused game stops the countdown here, so savior mode loses no time.
  if (IsGamePaused()) return;
  if (isSaviorMode) {
    saviorModeTimeLeft -= engine::Time::deltaTime();
    if (saviorModeTimeLeft <= 0.0f) {
      saviorModeTimeLeft = 0.0f;
      // Cleared at once so that the next frame does not start SaviorEnd again; the bonuses and
      // wings remain until its delay has passed.
      isSaviorMode = false;
      StartCoroutine(SaviorEnd());
    }
  }
  Stats* stats = FighterStats();
  bool usingSkill = stats && stats->isUsingSkill;
  // Switches off a heal effect left on when a skill ended without its FxHealDone event, for
  // instance after an interruption.
  if (!isSaviorMode && !usingSkill && fxBuffHeal && fxBuffHeal->activeSelf()) fxBuffHeal->SetActive(false);
}

SIDEBRAWL_COMPONENT(Skill_DarerodIro);

}  // namespace game
