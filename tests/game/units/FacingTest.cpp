// Which way a fighter faces, read one way everywhere: from the sign of its scale, so a
// root scaled for size (a fixture here: the shipped content keeps size on the rig) turns,
// blocks and pushes like any other.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/SourceDir.h"
#include "game/units/Facing.h"
#include "tests/kit/FighterKit.h"
#include "tests/kit/TempDir.h"

namespace game {
namespace {

nlohmann::json ScaledGrunt() {
  return {{"template", kit::kGrunt}, {"scale", {1.15, 1.15}}};
}

TEST(FacingTest, AScaledRootTurnsWithoutShrinking) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.SpawnJson(ScaledGrunt(), 0.0f);
  ASSERT_TRUE(f);
  arena.Step(0.2f);
  for (float way : {-1.0f, 1.0f, -1.0f}) {
    f.move->ForceFacingEnemy(way);
    EXPECT_EQ(FacingOf(*f.go), way);
    EXPECT_FLOAT_EQ(std::fabs(f.go->transform().localScale().x), 1.15f);
    EXPECT_EQ(f.stats->isFacingRight, way > 0.0f);
  }
  arena.Hold(f, 1.0f);
  arena.Step(0.2f);
  EXPECT_FLOAT_EQ(f.go->transform().localScale().x, 1.15f) << "walking turns it, at its size";
}

TEST(FacingTest, AFighterPlacedFacingLeftSaysSo) {
  kit::Arena arena;
  arena.Floor(-20, 20);
  kit::Fighter f = arena.Spawn(kit::kDarerodIro, 0.0f, {.facing = -1.0f});
  arena.Frames(1);
  EXPECT_EQ(FacingOf(*f.go), -1.0f);
  EXPECT_FALSE(f.stats->isFacingRight) << "dashes signed by the flag go the way it faces";
}

// The attacker signs the pain with its own facing: a hit from in front of the blocker is
// blocked, one from behind lands.
TEST(FacingTest, AScaledRootBlocksFromTheSideItFaces) {
  struct Case {
    float blockerFacing;
    float attackerFacing;
    bool blocked;
  };
  for (Case c : {Case{1, -1, true}, Case{1, 1, false}, Case{-1, 1, true}, Case{-1, -1, false}}) {
    SCOPED_TRACE(testing::Message() << "blocker " << c.blockerFacing << ", attacker " << c.attackerFacing);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.SpawnJson(ScaledGrunt(), 0.0f, {.facing = c.blockerFacing});
    arena.Step(0.2f);
    f.unit->isBlocking = true;
    const float before = f.unit->currentHealth;
    Hit h;
    h.amount = 10.0f;
    h.intensity = 1.0f * c.attackerFacing;
    h.hitType = AttackType::Normal;
    h.ApplyHitUnitBase(f.go);
    EXPECT_EQ(f.unit->currentHealth == before, c.blocked);
  }
}

TEST(FacingTest, ContentCheckRefusesAFighterRootScaledForSize) {
  const std::filesystem::path dir = kit::OwnTempDir("facing_check");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "templates/fighters");
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / "templates/fighters" / name) << text; };
  write("Big.json", R"({ "name": "Big", "scale": [1.15, 1.15], "components": [] })");
  write("BigToo.json", R"({ "template": "templates/fighters/Big.json", "name": "BigToo" })");
  write("Left.json", R"({ "name": "Left", "scale": [-1, 1], "components": [] })");
  engine::Assets::SetRoot(dir.string());
  const auto errors = engine::Assets::ValidateAll();
  engine::Assets::SetRoot(engine::SourceContentDir().string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("templates/fighters/Big.json: /scale"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("templates/fighters/BigToo.json"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
