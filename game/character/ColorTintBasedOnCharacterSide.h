#pragma once
// Gives a fighter the look of the side its unit fights on, once before the first frame:
// entry 0 for the player's faction, entry 1 for the enemy. Fighters are drawn from rig
// palettes, so the side colours are palette slots and the side marks are accessories;
// a boss of the player's own kind so never wears the player's look.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Rig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class UnitBase;

class ColorTintBasedOnCharacterSide : public engine::Component {
 public:
  engine::Ref<UnitBase> unitBase;         // among the parents when left empty
  engine::Ref<engine::RigBuilder> rig;    // among the children when left empty
  std::array<std::map<std::string, engine::Color>, 2> paletteSide;  // slot overrides
  std::array<std::vector<std::string>, 2> accessorySide;           // worn on top

  void Awake() override;
  void Start() override;
  // 0 for the player's faction, 1 for the enemy (-1 without a unit).
  int side() const { return side_; }

  static void Describe(engine::Fields<ColorTintBasedOnCharacterSide>& f);

 private:
  int side_ = -1;
};

}  // namespace game
