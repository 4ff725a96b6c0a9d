#include "game/skills/Skill_SpiderCyborg.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/character/AnimationEvent.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/Character_StaggerBar.h"
#include "game/character/Character_TakeHit.h"
#include "game/character/Character_Transformation.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitStatusEffect.h"

namespace game {

void Skill_SpiderCyborg::Describe(engine::Fields<Skill_SpiderCyborg>& f) {
  AnimationSkill::Describe(f);
  f.Field("cyberFormDuration", &Skill_SpiderCyborg::cyberFormDuration).Range(0.1f, 600.0f)
      .Field("shadow", &Skill_SpiderCyborg::shadow)
      .Field("charData", &Skill_SpiderCyborg::charData)
      .Field("charAnimator", &Skill_SpiderCyborg::charAnimator)
      .Field("charRig", &Skill_SpiderCyborg::charRig);
}

void Skill_SpiderCyborg::Start() {
  AnimationSkill::Start();
  if (UnitBase* u = Unit()) Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) { EndOnDeath(); });
}

void Skill_SpiderCyborg::InitializeSkillHit() {
  hitSkillA.intensity *= FacingScale();
  hitSkillA.direction = HitDirectionToGive(hitSkillA.direction);
}

void Skill_SpiderCyborg::SkillA() {
  AnimationSkill::SkillA();
  blocks::Hover(*this);
}

void Skill_SpiderCyborg::SkillD() {
  AnimationSkill::SkillD();
  blocks::Hover(*this);
}

void Skill_SpiderCyborg::SkillU() {
  AnimationSkill::SkillU();
  blocks::HoverUltimate(*this);
}

void Skill_SpiderCyborg::HitSkillA() {
  AnimationSkill::HitSkillA();
  blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA);
}

void Skill_SpiderCyborg::HitSkillD() {
  AnimationSkill::HitSkillD();
  blocks::PlainStep(*this, SkillDirection::blastHorizontalUp, skillDPoint.Get(), useHitSkillD);
}

void Skill_SpiderCyborg::SkillMove() {
  blocks::SetUnitCollider(*this, false);
  kDash.Move(*this);
}

void Skill_SpiderCyborg::SkillMove2() {
  blocks::SetUnitCollider(*this, false);
  kDashBack.Move(*this);
}

void Skill_SpiderCyborg::ActionSkill(std::string_view a) {
  AnimationSkill::ActionSkill(a);
  if (a == "MoveFinish" || a == "Move2Finish") blocks::SetUnitCollider(*this, true);
  else if (a == "Cyberform") Cyberform();
  else if (a == "BackNormal") BackNormal();
}

void Skill_SpiderCyborg::SkillInterupted() {
  AnimationSkill::SkillInterupted();
  blocks::SetUnitCollider(*this, true);
}

void Skill_SpiderCyborg::ShadowScale(float s) {
  if (engine::Transform* t = shadow.Get()) t->SetLocalScale({s, t->localScale().y});
}

void Skill_SpiderCyborg::LoadData(int index) {
  UnitBase* u = Unit();
  CharacterData* data = charData[static_cast<size_t>(index)];
  if (!u || !data) return;
  u->unitData = data;
  if (Stats* st = FighterStats()) st->ReloadCharacterData();
  if (CharacterMainController* hub = mainControll.Get())
    if (CharacterMovement* mv = hub->move.Get()) mv->moveSpeed = data->moveSpeed;
}

void Skill_SpiderCyborg::WearForm(int index) {
  TransformationLook look{charRig[static_cast<size_t>(index)], charAnimator[static_cast<size_t>(index)]};
  Character_Transformation::WearLook(*Fighter(), look);
}

void Skill_SpiderCyborg::FormResists(bool cyber, const CharacterData* data) {
  // Through the stagger armour's calls, so an armour broken in cyber form hands the form's
  // resistances back, and one that is up keeps its own.
  CharacterMainController* hub = mainControll.Get();
  Character_TakeHit* th = hub ? hub->takeHit.Get() : nullptr;
  if (!th) return;
  for (OwnResist r : {OwnResist::SkillHit, OwnResist::KnockdownNormal, OwnResist::KnockdownSkill}) SetOwnResist(*th, r, cyber);
  if (data) SetOwnStaggerResistance(*th, data->staggerResist);
}

void Skill_SpiderCyborg::FormSwitch(bool cyber) {
  UnitBase* u = Unit();
  FormResists(cyber, u ? u->unitData : nullptr);
  if (Stats* st = FighterStats()) {
    st->isAction = false;
    st->isAttacking = false;
  }
  ActionSkill("SkillUDone");
  ActionSkill("UltiDone");
  ActionSkill("SkillFinish");
  if (auto* basic = GetComponent<AnimationEvent>()) basic->Action("ResetCombo");
}

void Skill_SpiderCyborg::Cyberform() {
  ShadowScale(kCyberShadow);
  UnitBase* u = Unit();
  if (u) u->TakeStatus(GiveStatus{"DamageReduce", kDamageReduce, kDamageReduceTime});
  CharacterMainController* hub = mainControll.Get();
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->maxJumpCount = 1;
  if (CharacterSkill* s = skill.Get()) {
    s->isUltimateUse = true;
    s->energyChargeDisable = true;
  }
  LoadData(1);
  isCyberform = true;
  cyberformTimeLeft = cyberFormDuration;
  FormSwitch(true);
  WearForm(1);
  if (Character_TakeHit* th = hub ? hub->takeHit.Get() : nullptr; th && u && u->unitData)
    SetOwnStaggerResistance(*th, u->unitData->staggerResist);
}

void Skill_SpiderCyborg::BackNormal() {
  CharacterMainController* hub = mainControll.Get();
  UnitBase* u = Unit();
  if (!isCyberform) {
    ShadowScale(kNormalShadow);
    if (CharacterCombat* c = hub ? hub->combat.Get() : nullptr) c->isHitLongFrame = false;
    if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->maxJumpCount = 2;
    if (CharacterSkill* s = skill.Get()) {
      s->isUltimateUse = false;
      s->energyChargeDisable = false;
    }
    LoadData(0);
    FormSwitch(false);
    WearForm(0);
  }
  if (Character_TakeHit* th = hub ? hub->takeHit.Get() : nullptr; th && u && u->unitData)
    SetOwnStaggerResistance(*th, u->unitData->staggerResist);
}

void Skill_SpiderCyborg::Update() {
  AnimationSkill::Update();
  CharacterMainController* hub = mainControll.Get();
  if (!IsAlive() || !isCyberform || (hub && hub->isSimulated)) return;
  if (cyberformTimeLeft > 0.0f) {
    if (!BattleState::IsOver()) cyberformTimeLeft -= engine::Time::deltaTime();
  } else {
    cyberformTimeLeft = 0.0f;
    Stats* st = FighterStats();
    UnitBase* u = Unit();
    auto* take = hub ? hub->GetComponentInChildren<AnimationTakeEvent>() : nullptr;
    const bool busy = (st && st->isUsingSkill) || (take && take->isKnockedDown) || (u && u->isStatusStun);
    if (!busy) {
      isCyberform = false;
      ActionSkill("SkillFullInvulStart");
      if (u) u->isHitted = false;
      if (st) {
        st->isUsingSkill = true;
        st->atkCounter = 0;
        st->isUltimate = true;
      }
      SetTrigger("SkillU");
    }
  }
  if (CharacterSkill* s = skill.Get()) s->percentUltiTimeLeft = cyberFormDuration > 0.0f ? cyberformTimeLeft / cyberFormDuration : 0.0f;
}

void Skill_SpiderCyborg::EndOnDeath() {
  // A body killed in cyber form, or on its way back, keeps none of the form's resistances.
  FormResists(false, charData[0]);
  if (!isCyberform && cyberformTimeLeft <= 0.0f) return;
  isCyberform = false;
  cyberformTimeLeft = 0.0f;
  if (CharacterSkill* s = skill.Get()) {
    s->isUltimateUse = false;
    s->energyChargeDisable = false;
    s->percentUltiTimeLeft = 0.0f;
  }
}

SIDEBRAWL_COMPONENT(Skill_SpiderCyborg);

}  // namespace game
