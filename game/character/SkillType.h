#pragma once
// The kinds of action a fighter's components ask about through
// CharacterMainController::CekStatusCanUse. Numbers are stable: AI checkers author them.
#include "engine/assets/Fields.h"

namespace game {

enum class SkillType {
  NormalAttack = 0,
  StartAttack = 1,
  ComboAttack = 2,
  Skill = 3,
  SkillA = 4,
  SkillD = 5,
  SkillU = 6,
  OnGround = 7,
  Move = 8,
  Blocking = 9,
  TakeNormalDamage = 10,
  TakeSkillDamage = 11,
  HoldBlock = 12,
  Jump = 13,
  FallThroughPlatform = 14,
  StateCombat = 15,
  Targetable = 16,
  CanLerp = 17,
  jumpCharge = 18,
  slam = 19,
  canOnWall = 20,
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::SkillType, "NormalAttack", "StartAttack", "ComboAttack", "Skill", "SkillA", "SkillD",
                     "SkillU", "OnGround", "Move", "Blocking", "TakeNormalDamage", "TakeSkillDamage", "HoldBlock",
                     "Jump", "FallThroughPlatform", "StateCombat", "Targetable", "CanLerp", "jumpCharge", "slam",
                     "canOnWall");
