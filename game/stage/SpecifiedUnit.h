#pragma once
// The units of a section that an objective asks the player to defeat (or to protect),
// on the section's `specifiedUnitDefeat` / `specifiedUnitProtect` anchor. Units leave
// the list as they leave the unit registry (the objectives take them out).
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "game/units/UnitHooks.h"

namespace game {

class SpecifiedUnit : public engine::Component, public SpecifiedUnitList {
 public:
  int count = 0;  // how many were ever added
  std::vector<engine::Ref<engine::GameObject>> specifiedUnits;

  // Adds the unit and links every `specificUnit` objective of the section's win (or lose)
  // evaluator to this container; on the lose side only objectives not linked yet.
  void AddUnit(engine::GameObject* unit, bool isWinObjective);
  // Takes the unit out; false when it was not listed.
  bool Remove(const engine::GameObject* unit);
  // Units still listed; a unit destroyed without dying (its section went) is gone too.
  int Remaining() const;
  bool ListsUnit(const engine::GameObject* unit) const override;

  static void Describe(engine::Fields<SpecifiedUnit>&) {}
};

}  // namespace game
