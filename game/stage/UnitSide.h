#pragma once
// Putting a placed or spawned unit on a side: its layer, its faction and what its
// attacks' chain dash may lock on to.
#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/units/UnitEnums.h"

namespace game {

void Aim(engine::GameObject& unit, const char* layer, Faction faction, std::initializer_list<std::string_view> targets);
// The foe's side: layer "Enemy", faction enemy, dashing at "Player" and "DestroyableItem".
void AimAsEnemy(engine::GameObject& unit);
// The player's side: layer "Player", faction player, dashing at "Enemy" and "DestroyableItem".
void AimAsAlly(engine::GameObject& unit);
// Turns the unit to face the given x.
void FaceToward(engine::GameObject& unit, float x);

}  // namespace game
