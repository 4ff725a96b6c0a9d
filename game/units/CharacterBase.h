#pragma once
// A fighter's live damage value: the kind's Damage with a running damage-increase buff
// applied. Attacks and skills scale their hits by currentDMG.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitHooks.h"

namespace game {

class UnitBase;

class CharacterBase : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;  // authored; the UnitBase on this object when left empty
  HookRef<FighterHub> mainControll;
  CharacterData* characterData = nullptr;
  float baseDMG = 0.0f;
  float currentDMG = 0.0f;
  engine::Event<> OnRecieveHP;

  void Awake() override;
  void Start() override;

  // Heals through the unit core (capped at maximum health), then tells listeners.
  void RecieveHP(float amount);
  void UnitBase_OnBuffAdd(int buffIndex);
  void UnitBase_OnBuffRemove(int buffIndex);

  static void Describe(engine::Fields<CharacterBase>& f);
};

}  // namespace game
