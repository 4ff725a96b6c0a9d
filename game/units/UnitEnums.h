#pragma once
// The kinds every hittable thing carries. Content names them ("player", "bos", ...);
// the numbers are stable because stage data and saved reports use them too.
#include "engine/assets/Fields.h"

namespace game {

enum class Faction { player = 0, enemy = 1 };

enum class UnitType { building = 0, bos = 1, elite = 2, mob = 3, item = 4 };

// Normal hits come from basic attacks; skills, their projectiles and blasts are Skill hits.
enum class AttackType { Normal = 0, Skill = 1 };

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::Faction, "player", "enemy");
SIDEBRAWL_ENUM_NAMES(game::UnitType, "building", "bos", "elite", "mob", "item");
SIDEBRAWL_ENUM_NAMES(game::AttackType, "Normal", "Skill");
