#include "game/stage/UnitSide.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "game/character/CharacterCombat.h"
#include "game/units/UnitBase.h"

namespace game {

void Aim(engine::GameObject& unit, const char* layer, Faction faction, std::initializer_list<std::string_view> targets) {
  const int l = engine::Layers::NameToLayer(layer);
  if (l >= 0) unit.SetLayer(l);
  if (auto* u = unit.GetComponent<UnitBase>()) u->unitFaction = faction;
  if (auto* combat = unit.GetComponent<CharacterCombat>()) combat->targetChainLerpLayer = engine::LayerMask::GetMask(targets);
}

void AimAsEnemy(engine::GameObject& unit) { Aim(unit, "Enemy", Faction::enemy, {"Player", "DestroyableItem"}); }

void AimAsAlly(engine::GameObject& unit) { Aim(unit, "Player", Faction::player, {"Enemy", "DestroyableItem"}); }

void FaceToward(engine::GameObject& unit, float x) {
  const engine::Vec2 s = unit.transform().localScale();
  const float sign = x < unit.transform().position().x ? -1.0f : 1.0f;
  unit.transform().SetLocalScale({sign * std::fabs(s.x), s.y});
}

}  // namespace game
