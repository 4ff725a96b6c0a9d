#include "game/character/Character_Transformation.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/BattleState.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/props/EffectPooler.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Character_Transformation::Describe(engine::Fields<Character_Transformation>& f) {
  f.Field("awakeningDuration", &Character_Transformation::awakeningDuration).Range(0.0f, 600.0f)
      .Field("transformation", &Character_Transformation::transformation);
}

void Character_Transformation::Awake() { controller = GetComponent<CharacterMainController>(); }

void Character_Transformation::Start() {
  fxPool = EffectPooler::instance;
  if (engine::Animator* a = LookAnimator())
    Listen(a->OnEvent("CharacterTransform"), [this](const engine::AnimationEvent&) { CharacterTransform(); });
  if (UnitBase* u = GetComponent<UnitBase>())
    Listen(u->OnDie, [this](engine::GameObject*, engine::Vec2) {
      if (!isAwakening) return;
      isAwakening = false;
      awakeningLeftTime = 0.0f;
      CharacterDefault();
    });
}

engine::Animator* Character_Transformation::LookAnimator() const {
  CharacterMainController* hub = controller.Get();
  return hub ? hub->animator() : GetComponentInChildren<engine::Animator>(true);
}

void Character_Transformation::WearLook(engine::GameObject& fighter, const TransformationLook& look) {
  auto* builder = fighter.GetComponentInChildren<engine::RigBuilder>(true);
  if (builder && look.rig && builder->rig != look.rig) {
    builder->rig = look.rig;
    builder->Rebuild();
  }
  engine::Animator* a = builder ? builder->GetComponent<engine::Animator>() : fighter.GetComponentInChildren<engine::Animator>(true);
  if (a && look.controller && a->controller != look.controller) a->SetController(look.controller);
}

void Character_Transformation::CharacterTransform() {
  CharacterMainController* hub = controller.Get();
  UnitBase* u = hub ? hub->unitBase.Get() : nullptr;
  if (u && !u->isAlive) return;
  flagTransform = true;
  WearLook(gameObject(), transformation[1]);
  if (engine::Animator* a = LookAnimator()) a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) {
    // A second awakening adds time only: saving the doubled speed would make it the
    // fighter's own once the form ends.
    if (!isAwakening) tempMove = mv->moveSpeed;
    mv->moveSpeed = tempMove * kSpeedFactor;
  }
  if (hub) {
    hub->ResetFlying();
    hub->ResetMoveDeffendFlying();
    hub->ResetStats(true, true, true, true, true, true);
  }
  isAwakening = true;
  awakeningLeftTime += awakeningDuration;
}

void Character_Transformation::Update() {
  if (flagTransform && !BattleState::IsTimeStopped() && engine::Time::timeScale() > 0.0f) {
    flagTransform = false;
    if (engine::Animator* a = LookAnimator()) a->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
  }
  if (!isAwakening) return;
  awakeningLeftTime -= engine::Time::deltaTime();
  if (awakeningLeftTime > 0.0f) return;
  isAwakening = false;
  awakeningLeftTime = 0.0f;
  CharacterDefault();
}

void Character_Transformation::CharacterDefault() {
  if (fxPool) fxPool->Generate("justice_transform", transform().position());
  WearLook(gameObject(), transformation[0]);
  if (engine::Animator* a = LookAnimator()) {
    a->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
    if (doubledSpeed_) a->speed *= 0.5f;
  }
  doubledSpeed_ = false;
  flagTransform = false;
  CharacterMainController* hub = controller.Get();
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr; mv && tempMove > 0.0f) mv->moveSpeed = tempMove;
  ResetCharacter();
}

void Character_Transformation::ResetCharacter() {
  CharacterMainController* hub = controller.Get();
  if (!hub) return;
  hub->ResetFlying();
  hub->ResetMoveDeffendFlying();
  hub->ResetStats(true, true, true, true, true, true);
  hub->ResetStats(true, true);
  if (Stats* s = hub->stats.Get()) {
    s->atkCounter = 0;
    s->isAction = false;
  }
  if (UnitBase* u = hub->unitBase.Get()) {
    u->isFullInvulnerable = false;
    u->isSemiInvulnerable = false;
  }
}

void Character_Transformation::DefaultOff() {
  engine::Animator* a = LookAnimator();
  if (!a || doubledSpeed_) return;
  doubledSpeed_ = true;
  a->speed *= 2.0f;
}

SIDEBRAWL_COMPONENT(Character_Transformation);

}  // namespace game
