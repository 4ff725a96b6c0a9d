#include "game/character/Character_StaggerBar.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_TakeHit.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
constexpr const char* kArmorTemplate = "templates/fx/StaggerArmor.json";
}

void Character_StaggerBar::Awake() {
  if (!mainControll) mainControll = GetComponent<CharacterMainController>();
  if (!fxStagger)
    if (const engine::Template* t = engine::Assets::LoadTemplate(kArmorTemplate))
      fxStagger = engine::Instantiate(t, scene(), &transform());
  if (engine::GameObject* fx = fxStagger.Get()) fx->SetActive(isStaggerActive);
}

void Character_StaggerBar::Start() {
  UnitBase* unit = GetComponent<UnitBase>();
  // A lead's boss variant armours the boss, not the player's fighter made from it for
  // autoplay: the player wears an armour only when its kind's data asks for one.
  if (unit && unit->unitFaction == Faction::player && unit->type == UnitType::bos && unit->unitData &&
      !unit->unitData->hasStaggerResistBar) {
    if (flagGetDefaultValue) StaggerResistActive(false);  // what went through it already
    if (engine::GameObject* fx = fxStagger.Get()) fx->SetActive(false);
    SetEnabled(false);
    return;
  }
  // A template's own armour on a kind whose data asks for none still shows on the HUD.
  if (Stats* st = GetComponent<Stats>()) st->hasStaggerBar = true;
  if (unit) {
    Listen(unit->OnTakeHit, [this](const Hit* hit, engine::GameObject* obj) {
      if (hit) TakeHit_OnHit(*hit, obj);
    });
    // The armour bursts with its wearer's death and never comes back on the body.
    Listen(unit->OnDie, [this](engine::GameObject*, engine::Vec2) {
      if (isStaggerActive) Break();
    });
  }
  if (Character_TakeHit* r = reaction()) Listen(r->OnKnockdown, [this](const Hit& hit) { TakeHit_OnKnockdown1(hit); });
}

Character_TakeHit* Character_StaggerBar::reaction() const { return GetComponent<Character_TakeHit>(); }

void Character_StaggerBar::StaggerResistActive(bool isActive) {
  Character_TakeHit* r = reaction();
  if (!r) return;
  if (!flagGetDefaultValue) {
    flagGetDefaultValue = true;
    defaultStaggerResist = r->staggerResistance;
    defaultKnockdownBasic = r->isStaggerKnockdownNormalResist;
    defaultSkillHit = r->isStaggerSkillHitResist;
    defaultSkillKnockdown = r->isStaggerKnockdownSkillResist;
  }
  // Written when the armour changes state only: a skill that braces the fighter meanwhile
  // is not undone on the next frame.
  if (applied_ && appliedActive_ == isActive) return;
  applied_ = true;
  appliedActive_ = isActive;
  if (atkBasic) r->staggerResistance = isActive ? kBasicResistance : defaultStaggerResist;
  if (atkKnockdown) r->isStaggerKnockdownNormalResist = isActive ? true : defaultKnockdownBasic;
  if (skillBasic) r->isStaggerSkillHitResist = isActive ? true : defaultSkillHit;
  if (skillKnockdown) r->isStaggerKnockdownSkillResist = isActive ? true : defaultSkillKnockdown;
}

void Character_StaggerBar::SetOwnStaggerResistance(float value) {
  Character_TakeHit* r = reaction();
  if (!r) return;
  if (!flagGetDefaultValue) StaggerResistActive(isStaggerActive);
  defaultStaggerResist = value;
  // An up armour that raises plain hits keeps its own figure; otherwise the skill's holds now.
  if (!(atkBasic && appliedActive_)) r->staggerResistance = value;
}

bool Character_StaggerBar::Covers(OwnResist which) const {
  switch (which) {
    case OwnResist::KnockdownNormal: return atkKnockdown;
    case OwnResist::SkillHit: return skillBasic;
    case OwnResist::KnockdownSkill: return skillKnockdown;
  }
  return false;
}

namespace {
template <class R>
auto& LiveFlag(R& r, OwnResist which) {
  switch (which) {
    case OwnResist::KnockdownNormal: return r.isStaggerKnockdownNormalResist;
    case OwnResist::SkillHit: return r.isStaggerSkillHitResist;
    case OwnResist::KnockdownSkill: break;
  }
  return r.isStaggerKnockdownSkillResist;
}
}  // namespace

void Character_StaggerBar::SetOwnResist(OwnResist which, bool on) {
  Character_TakeHit* r = reaction();
  if (!r) return;
  if (!flagGetDefaultValue) StaggerResistActive(isStaggerActive);
  switch (which) {
    case OwnResist::KnockdownNormal: defaultKnockdownBasic = on; break;
    case OwnResist::SkillHit: defaultSkillHit = on; break;
    case OwnResist::KnockdownSkill: defaultSkillKnockdown = on; break;
  }
  if (!(Covers(which) && appliedActive_)) LiveFlag(*r, which) = on;
}

float Character_StaggerBar::OwnStaggerResistance() const {
  if (flagGetDefaultValue) return defaultStaggerResist;
  const Character_TakeHit* r = reaction();
  return r ? r->staggerResistance : 0.0f;
}

bool Character_StaggerBar::OwnResistOn(OwnResist which) const {
  if (flagGetDefaultValue) {
    switch (which) {
      case OwnResist::KnockdownNormal: return defaultKnockdownBasic;
      case OwnResist::SkillHit: return defaultSkillHit;
      case OwnResist::KnockdownSkill: return defaultSkillKnockdown;
    }
  }
  const Character_TakeHit* r = reaction();
  return r && LiveFlag(*r, which);
}

namespace {
// The armour the fighter wears: one switched off at start is none.
Character_StaggerBar* WornArmour(const Character_TakeHit& r) {
  auto* bar = r.GetComponent<Character_StaggerBar>();
  return bar && bar->enabled() ? bar : nullptr;
}
}  // namespace

void SetOwnStaggerResistance(Character_TakeHit& r, float value) {
  if (auto* bar = WornArmour(r)) bar->SetOwnStaggerResistance(value);
  else r.staggerResistance = value;
}

void SetOwnResist(Character_TakeHit& r, OwnResist which, bool on) {
  if (auto* bar = WornArmour(r)) bar->SetOwnResist(which, on);
  else LiveFlag(r, which) = on;
}

float OwnStaggerResistance(const Character_TakeHit& r) {
  if (auto* bar = WornArmour(r)) return bar->OwnStaggerResistance();
  return r.staggerResistance;
}

bool OwnResistOn(const Character_TakeHit& r, OwnResist which) {
  if (auto* bar = WornArmour(r)) return bar->OwnResistOn(which);
  return LiveFlag(r, which);
}

void Character_StaggerBar::ChargeStaggerBar() {
  currentStaggerBar += engine::Time::deltaTime() * staggerBarRegenSpeed;
  OnCharge.Invoke(percent());
}

void Character_StaggerBar::Update() {
  if (const UnitBase* unit = GetComponent<UnitBase>(); unit && !unit->isAlive) return;
  if (isStaggerActive) {
    if (engine::GameObject* fx = fxStagger.Get(); fx && !fx->activeSelf()) fx->SetActive(true);
    StaggerResistActive(true);
    if (currentTimeSpace < staggerBarChargeTimeSpace) {
      currentTimeSpace += engine::Time::deltaTime();
      return;
    }
    currentTimeSpace = staggerBarChargeTimeSpace;
    if (currentStaggerBar < staggerBarMax) ChargeStaggerBar();
    if (currentStaggerBar > staggerBarMax) currentStaggerBar = staggerBarMax;
    return;
  }
  StaggerResistActive(false);
  if (currentStaggerBar >= staggerBarMax) {
    currentStaggerBar = staggerBarMax;
    OnFull.Invoke(1.0f);
    isStaggerActive = true;
    currentTimeSpace = staggerBarChargeTimeSpace;
    return;
  }
  ChargeStaggerBar();
}

void Character_StaggerBar::Break() {
  currentStaggerBar = 0.0f;
  OnEmpty.Invoke(0.0f);
  isStaggerActive = false;
  StaggerResistActive(false);
}

void Character_StaggerBar::TakeHit_OnHit(const Hit& hitValue, engine::GameObject*) {
  if (!isStaggerActive) return;
  currentTimeSpace = 0.0f;
  if (currentStaggerBar > 0.0f) {
    currentStaggerBar -= hitValue.staggerGive;
    OnDecrease.Invoke(percent());
    return;
  }
  Break();
}

void Character_StaggerBar::TakeHit_OnKnockdown1(const Hit&) {
  // A knock-down that got through breaks the armour whatever was left of it.
  Break();
}

SIDEBRAWL_COMPONENT(Character_StaggerBar);

}  // namespace game
