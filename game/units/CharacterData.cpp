#include "game/units/CharacterData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ReadValue.h"

namespace game {

void CharacterData::Describe(engine::Fields<CharacterData>& f) {
  f.Field("unitName", &CharacterData::unitName)
      .Field("unitColorCode", &CharacterData::unitColorCode)
      .Field("isFlying", &CharacterData::isFlying)
      .Field("HP", &CharacterData::HP).Range(0, engine::Limits::kCount)
      .Field("Damage", &CharacterData::Damage).Range(0, engine::Limits::kCount)
      .Field("staggerResist", &CharacterData::staggerResist).Range(0, engine::Limits::kCount)
      .Field("hasStaggerResistBar", &CharacterData::hasStaggerResistBar)
      .Field("isLastAttackKnock", &CharacterData::isLastAttackKnock)
      .Field("damageComboPercent", &CharacterData::damageComboPercent).Range(0, engine::Limits::kScale)
      .Field("staggerGive", &CharacterData::staggerGive).Range(0, engine::Limits::kCount)
      .Field("painIntensity", &CharacterData::painIntensity).Range(0, engine::Limits::kCount)
      .Field("atkDirection", &CharacterData::atkDirection).Range(-engine::Limits::kAngle, engine::Limits::kAngle)
      .Field("dashDuration", &CharacterData::dashDuration).Range(0, engine::Limits::kDuration)
      .Field("forceGround", &CharacterData::forceGround).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("forceAir", &CharacterData::forceAir).Range(-engine::Limits::kForce, engine::Limits::kForce)
      .Field("moveSpeed", &CharacterData::moveSpeed).Range(0, engine::Limits::kSpeed)
      .Field("acceleration", &CharacterData::acceleration).Range(0, engine::Limits::kForce)
      .Field("jumpForce", &CharacterData::jumpForce).Range(0, engine::Limits::kForce)
      .Field("animatorMultiplier", &CharacterData::animatorMultiplier).Range(0, engine::Limits::kScale)
      .Field("visual", &CharacterData::visual);
}

SIDEBRAWL_ASSET(CharacterData);

}  // namespace game
