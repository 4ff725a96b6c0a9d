/*
 * Picks a side from the unit's faction and merges that side's palette and accessories into the
 * rig. Awake finds the references, and Start applies the look once.
 */
#include "game/character/ColorTintBasedOnCharacterSide.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/units/UnitBase.h"

namespace game {

void ColorTintBasedOnCharacterSide::Awake() {
  if (!unitBase) unitBase = GetComponentInParent<UnitBase>();
  if (!rig) rig = GetComponentInChildren<engine::RigBuilder>(true);
}

void ColorTintBasedOnCharacterSide::Start() {
  // The side is read here, not at creation: the battle sets the faction after building.
  UnitBase* unit = unitBase.Get();
  engine::RigBuilder* builder = rig.Get();
  if (!unit) return;
  // Any faction other than enemy counts as side 0.
  side_ = unit->unitFaction == Faction::enemy ? 1 : 0;
  if (!builder) return;
  const auto& palette = paletteSide[side_];
  const auto& extra = accessorySide[side_];
  // With nothing authored for this side the rig is left alone and not rebuilt.
  if (palette.empty() && extra.empty()) return;
  // Overrides replace slots of the same name and keep the rest, while accessories are appended to
  // those already worn.
  for (const auto& [slot, color] : palette) builder->palette[slot] = color;
  builder->accessories.insert(builder->accessories.end(), extra.begin(), extra.end());
  builder->Rebuild();
}

void ColorTintBasedOnCharacterSide::Describe(engine::Fields<ColorTintBasedOnCharacterSide>& f) {
  f.Field("unitBase", &ColorTintBasedOnCharacterSide::unitBase)
      .Field("rig", &ColorTintBasedOnCharacterSide::rig)
      .Field("paletteSide", &ColorTintBasedOnCharacterSide::paletteSide)
      .Field("accessorySide", &ColorTintBasedOnCharacterSide::accessorySide);
}

SIDEBRAWL_COMPONENT(ColorTintBasedOnCharacterSide);

}  // namespace game
