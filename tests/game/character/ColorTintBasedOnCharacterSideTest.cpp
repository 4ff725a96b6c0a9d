// The shipped fighters of the player's kinds wear another look when they fight for the
// enemy, so a boss of the player's own kind is told apart from the player at a glance.
#include "game/character/ColorTintBasedOnCharacterSide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/LoadContext.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

std::vector<engine::Color> RigColors(const kit::Fighter& f) {
  std::vector<engine::Color> out;
  auto* builder = f.go->GetComponentInChildren<engine::RigBuilder>();
  if (!builder || !builder->rigRoot()) return out;
  for (auto* r : builder->rigRoot()->GetComponentsInChildren<engine::SpriteRenderer>()) out.push_back(r->color);
  return out;
}

bool Wears(const std::vector<engine::Color>& colors, engine::Color c) {
  return std::find(colors.begin(), colors.end(), c) != colors.end();
}

// The suit a fighter should wear on its side: the side's override, else the rig's own.
engine::Color SideSuit(const kit::Fighter& f, int side) {
  auto* look = f.go->GetComponent<ColorTintBasedOnCharacterSide>();
  if (auto it = look->paletteSide[side].find("suit"); it != look->paletteSide[side].end()) return it->second;
  engine::LoadContext ctx("test");
  return f.go->GetComponentInChildren<engine::RigBuilder>()->rig->Resolve(ctx).palette.at("suit");
}

// Allies and foes of one kind, and a boss of the player's own kind, read apart.
TEST(ColorTintBasedOnCharacterSideTest, FightersOfOneKindWearTheLookOfTheirSide) {
  struct Case {
    const char* ally;
    kit::SpawnOptions allyOptions;
    const char* foe;
  };
  const kit::SpawnOptions player{.player = true};
  const kit::SpawnOptions ally{.side = Faction::player};
  const Case cases[] = {
      {kit::kDarerodIro, player, kit::kDarerodIroBoss},
      {kit::kReravarPrime, player, kit::kReravarPrimeBoss},
      {kit::kGrunt, ally, kit::kGrunt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foe);
    kit::Arena arena;
    arena.Floor(-30, 30);
    kit::Fighter mine = arena.Spawn(c.ally, -4.0f, c.allyOptions);
    kit::Fighter foe = arena.Spawn(c.foe, 4.0f, {.side = Faction::enemy});
    ASSERT_TRUE(mine);
    ASSERT_TRUE(foe);
    ASSERT_NE(mine.go->GetComponent<ColorTintBasedOnCharacterSide>(), nullptr);
    ASSERT_NE(foe.go->GetComponent<ColorTintBasedOnCharacterSide>(), nullptr);
    arena.Frames(2);
    EXPECT_EQ(mine.go->GetComponent<ColorTintBasedOnCharacterSide>()->side(), 0);
    EXPECT_EQ(foe.go->GetComponent<ColorTintBasedOnCharacterSide>()->side(), 1);

    const engine::Color allySuit = SideSuit(mine, 0), foeSuit = SideSuit(foe, 1);
    ASSERT_NE(allySuit, foeSuit);
    const auto ours = RigColors(mine), theirs = RigColors(foe);
    ASSERT_FALSE(ours.empty());
    EXPECT_TRUE(Wears(ours, allySuit));
    EXPECT_FALSE(Wears(ours, foeSuit));
    EXPECT_TRUE(Wears(theirs, foeSuit));
    EXPECT_FALSE(Wears(theirs, allySuit));
    // The rebuilt rig is whole: as many parts as the other side's.
    EXPECT_EQ(theirs.size(), ours.size());
  }
}

}  // namespace
}  // namespace game
