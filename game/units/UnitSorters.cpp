/*
 * Ranks an object by its UnitBase type for target selection; one without a UnitBase ranks 2, level
 * with elites and mobs.
 */
#include "game/units/UnitSorters.h"

#include "game/units/UnitBase.h"

namespace game {

int TargetTypeSorter::Rank(const engine::GameObject* g) {
  const auto* unit = g->GetComponent<UnitBase>();
  if (!unit) return 2;
  switch (unit->type) {
    case UnitType::building: return 0;
    case UnitType::bos: return 1;
    case UnitType::elite:
    case UnitType::mob: return 2;
    case UnitType::item: return 3;
  }
  return 2;
}

}  // namespace game
