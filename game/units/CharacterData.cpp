#include "game/units/CharacterData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ReadValue.h"

namespace game {

void CharacterData::Describe(engine::Fields<CharacterData>& f) {
  f.Field("unitName", &CharacterData::unitName)
      .Field("unitColorCode", &CharacterData::unitColorCode)
      .Field("isFlying", &CharacterData::isFlying)
      .Field("HP", &CharacterData::HP)
      .Field("Damage", &CharacterData::Damage)
      .Field("staggerResist", &CharacterData::staggerResist)
      .Field("hasStaggerResistBar", &CharacterData::hasStaggerResistBar)
      .Field("isLastAttackKnock", &CharacterData::isLastAttackKnock)
      .Field("damageComboPercent", &CharacterData::damageComboPercent)
      .Field("staggerGive", &CharacterData::staggerGive)
      .Field("painIntensity", &CharacterData::painIntensity)
      .Field("atkDirection", &CharacterData::atkDirection)
      .Field("dashDuration", &CharacterData::dashDuration)
      .Field("forceGround", &CharacterData::forceGround)
      .Field("forceAir", &CharacterData::forceAir)
      .Field("moveSpeed", &CharacterData::moveSpeed)
      .Field("acceleration", &CharacterData::acceleration)
      .Field("jumpForce", &CharacterData::jumpForce)
      .Field("animatorMultiplier", &CharacterData::animatorMultiplier)
      .Field("visual", &CharacterData::visual);
}

SIDEBRAWL_ASSET(CharacterData);

}  // namespace game
