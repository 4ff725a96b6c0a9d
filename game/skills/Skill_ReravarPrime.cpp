#include "game/skills/Skill_ReravarPrime.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_TakeHit.h"
#include "game/skills/ReravarPrimeAllySpiritAddOn.h"
#include "game/skills/SkillBlocks.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_ReravarPrime::Describe(engine::Fields<Skill_ReravarPrime>& f) {
  AnimationSkill::Describe(f);
  f.Field("buffStaggerTimeAmount", &Skill_ReravarPrime::buffStaggerTimeAmount).Range(0, engine::Limits::kDuration)
      .Field("staggerUp", &Skill_ReravarPrime::staggerUp).Range(0, engine::Limits::kCount)
      .Field("fxBuffArmor", &Skill_ReravarPrime::fxBuffArmor)
      .Field("reravarSpirit", &Skill_ReravarPrime::reravarSpirit)
      .Field("spawnPoint", &Skill_ReravarPrime::spawnPoint)
      .Field("boxCastCekSpawner", &Skill_ReravarPrime::boxCastCekSpawner).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

Character_TakeHit* Skill_ReravarPrime::TakeHit() const {
  if (CharacterMainController* hub = mainControll.Get())
    if (Character_TakeHit* t = hub->takeHit.Get()) return t;
  return GetComponentInParent<Character_TakeHit>();
}

void Skill_ReravarPrime::Start() {
  AnimationSkill::Start();
  if (Character_TakeHit* t = TakeHit()) defaultStaggerValue = OwnStaggerResistance(*t);
  // The armour goes with its wearer: no aura or resistance is left on the body.
  if (UnitBase* u = Unit()) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { EndArmourBuff(); });
}

void Skill_ReravarPrime::EndArmourBuff() {
  if (!isBuffStagger) return;
  isBuffStagger = false;
  buffStaggerTimeLeft = 0.0f;
  ArmourBuff(false);
}

void Skill_ReravarPrime::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_ReravarPrime::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_ReravarPrime::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_ReravarPrime::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

void Skill_ReravarPrime::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::forward, skillDPoint.Get(), useHitSkillD);
}

void Skill_ReravarPrime::HitSkillU() {
  AnimationSkill::HitSkillU();
  blocks::PlainUltimate(*this, SkillDirection::blastHorinzontal);
}

void Skill_ReravarPrime::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  // The text has to match letter for letter, spelling included; other names get only the base
  // handling.
  if (a == "SkillDRecieveBuff") ArmourBuff(true);
  else if (a == "SpawnReravars") SpawnReravars();
}

void Skill_ReravarPrime::ArmourBuff(bool isOn) {
  Character_TakeHit* t = TakeHit();
  UnitBase* unit = Unit();
  if (fxBuffArmor) fxBuffArmor->SetActive(isOn);
  // Through the stagger armour's own calls: a boss's armour that breaks meanwhile hands
  // the buff's figures back, not the ones from before it.
  if (isOn) {
    if (t && !isBuffStagger) {
      knockdownNormalBefore_ = OwnResistOn(*t, OwnResist::KnockdownNormal);
      skillHitBefore_ = OwnResistOn(*t, OwnResist::SkillHit);
    }
    isBuffStagger = true;
    if (t) SetOwnResist(*t, OwnResist::KnockdownNormal, true);
    buffStaggerTimeLeft += buffStaggerTimeAmount;
    if (t) SetOwnStaggerResistance(*t, staggerUp);
    // A running reduction of the same amount takes the longer time, so a second buff
    // extends the first.
    if (unit) unit->TakeStatus(GiveStatus{"DamageReduce", kArmourDamageReduce, buffStaggerTimeLeft});
    if (t) SetOwnResist(*t, OwnResist::SkillHit, true);
    return;
  }
  if (t) {
    SetOwnResist(*t, OwnResist::KnockdownNormal, knockdownNormalBefore_);
    SetOwnResist(*t, OwnResist::SkillHit, skillHitBefore_);
    SetOwnStaggerResistance(*t, defaultStaggerValue);
  }
  // A reduction of duration 0 would merge into the running one and change nothing;
  // the reset status is what ends it.
  if (unit) unit->TakeStatus(GiveStatus{"ResetDamageReduce", 0.0f, 0.0f});
}

void Skill_ReravarPrime::Update() {
  AnimationSkill::Update();
  if (IsGamePaused() || !isBuffStagger) return;
  buffStaggerTimeLeft -= engine::Time::deltaTime();
  if (buffStaggerTimeLeft <= 0.0f) EndArmourBuff();
}

engine::Vec2 Skill_ReravarPrime::SpawnCheck(int i) const {
  return blocks::SpawnCheck(*this, spawnPoint, boxCastCekSpawner, i);
}

void Skill_ReravarPrime::MakeAlly(engine::GameObject& spirit) const {
  engine::GameObject* me = Fighter();
  spirit.SetLayer(me->layer());
  UnitBase* mine = Unit();
  if (auto* unit = spirit.GetComponent<UnitBase>()) {
    if (mine) unit->unitFaction = mine->unitFaction;
    unit->type = UnitType::elite;
  }
  // A summons, not a fighter of the side's own: its fall or its withering away is no kill
  // and no ally lost.
  if (auto* stats = spirit.GetComponent<Stats>()) stats->isNotCountAsEnemy = true;
  auto* myCombat = me->GetComponent<CharacterCombat>();
  if (auto* combat = spirit.GetComponent<CharacterCombat>(); combat && myCombat)
    combat->targetChainLerpLayer = myCombat->targetChainLerpLayer;
  if (auto* spiritSkill = spirit.GetComponentInChildren<AnimationSkill>(true)) spiritSkill->skillLayerMask = skillLayerMask;
}

void Skill_ReravarPrime::SpawnReravars() {
  // The previous pair goes first, so at most two spirits serve at once. Each death
  // takes its spirit off the list through ReravarDied.
  std::vector<engine::Ref<engine::GameObject>> previous = spawnedReravars;
  // The loop runs over a copy because a death can call ReravarDied, which erases from
  // spawnedReravars and would upset a loop over the list itself.
  for (auto& r : previous)
    if (engine::GameObject* g = r.Get())
      if (auto* addOn = g->GetComponent<ReravarPrimeAllySpiritAddOn>()) addOn->InstantDie();
  std::erase_if(spawnedReravars, [](const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* g = r.Get();
    auto* unit = g ? g->GetComponent<UnitBase>() : nullptr;
    return !unit || !unit->isAlive;
  });
  if (reravarSpirit.empty()) return;
  for (int i = 0; i < 2; ++i) {
    engine::Vec2 at = SpawnCheck(i);
    const engine::Template* kind = reravarSpirit[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(reravarSpirit.size())))];
    engine::GameObject* spirit = engine::Instantiate(kind, scene(), at);
    if (!spirit) continue;
    spirit->transform().SetRotation(0.0f);
    MakeAlly(*spirit);
    auto* unit = spirit->GetComponent<UnitBase>();
    // The unit core's death event, not the hit reaction's: it is raised for every kind
    // of death, decay and dismissal included.
    if (unit) {
      engine::Ref<engine::GameObject> ref(spirit);
      Listen(unit->OnDie, [this, ref](engine::GameObject*, engine::Vec2) { ReravarDied(ref.Get()); });
    }
    auto* addOn = spirit->AddComponent<ReravarPrimeAllySpiritAddOn>();
    // The HP in the unit's data goes before maxHealth: 500 HP gives a decay of 500 * 0.08 = 40 per
    // second. Without a UnitBase the rate is 0.
    float hp = unit ? (unit->unitData ? unit->unitData->HP : unit->maxHealth) : 0.0f;
    addOn->hpDecreaseInSecond = hp * kSpiritDecayPerSecond;
    spawnedReravars.emplace_back(spirit);
  }
}

// Entries whose object is already gone are dropped as well, so a null argument still tidies the
// list.
void Skill_ReravarPrime::ReravarDied(engine::GameObject* spirit) {
  std::erase_if(spawnedReravars, [spirit](const engine::Ref<engine::GameObject>& r) {
    return !r.Get() || r.Get() == spirit;
  });
}

SIDEBRAWL_COMPONENT(Skill_ReravarPrime);

}  // namespace game
