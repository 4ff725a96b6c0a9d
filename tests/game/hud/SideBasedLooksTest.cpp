// The side components on a small scene: which entry each takes for the hero and the
// villain side, whichever source (the duel theme, the saved stage side) decides it.
#include "game/hud/SideBasedLooks.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/persistence/SaveData.h"
#include "game/run/LaunchOptions.h"
#include "game/stage/background/DuelThemeRandomize.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

TEST(SideBasedLooksTest, EachPieceWearsItsSidesEntry) {
  enum class Source { theme, save, nothing };
  struct Case {
    const char* name;
    Source source;
    bool hero;        // what the source says
    bool savedHero;   // the save's side, when a theme also stands
  } cases[] = {
      {"theme hero", Source::theme, true, false},
      {"theme villain over a hero save", Source::theme, false, true},
      {"saved hero side", Source::save, true, true},
      {"saved villain side", Source::save, false, false},
      {"neither: villain", Source::nothing, false, false},
  };
  const engine::Color villain = engine::Color::Hex(0x7a3fc4), hero = engine::Color::Hex(0x2f6fd6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    engine::Scene& s = arena.scene();
    if (c.source != Source::nothing) {
      engine::GameObject* save = s.CreateGameObject("Save");
      save->AddComponent<SaveData>()->isHeroStage = c.source == Source::save ? c.hero : c.savedHero;
    }
    if (c.source == Source::theme) s.CreateGameObject("Theme")->AddComponent<DuelThemeRandomize>()->isHeroTheme = c.hero;

    engine::GameObject* sprite = s.CreateGameObject("Sprite");
    sprite->AddComponent<engine::SpriteRenderer>();
    sprite->AddComponent<TintBasedOnSide>()->colorType = {villain, hero};
    engine::GameObject* ui = s.CreateGameObject("Image");
    ui->AddComponent<engine::Image>();
    auto* uiTint = ui->AddComponent<TintBasedOnSide>();
    uiTint->isUI = true;
    uiTint->colorType = {villain, hero};
    engine::GameObject* shape = s.CreateGameObject("Shape");
    shape->AddComponent<engine::SpriteRenderer>();
    shape->AddComponent<SpriteBasedOnSide>()->spriteType = {engine::Sprite::Box({1, 1}), engine::Sprite::Box({2, 3})};
    engine::GameObject* a = s.CreateGameObject("Villain piece");
    engine::GameObject* b = s.CreateGameObject("Hero piece");
    auto* onOff = s.CreateGameObject("Pieces")->AddComponent<ObjectOnOffBasedOnSide>();
    onOff->side0 = {a};
    onOff->side1 = {b};
    auto* make = s.CreateGameObject("Maker")->AddComponent<InstantiateObjectBasedOnSide>();
    make->objects = {engine::Assets::LoadTemplate("templates/hud/buffs/BuffDamageReduce.json"),
                     engine::Assets::LoadTemplate("templates/hud/buffs/BuffDamageIncrease.json")};
    arena.Frames(1);

    const bool isHero = c.hero;
    EXPECT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->color, isHero ? hero : villain);
    EXPECT_EQ(ui->GetComponent<engine::Image>()->color, isHero ? hero : villain);
    EXPECT_FLOAT_EQ(shape->GetComponent<engine::SpriteRenderer>()->sprite.size.x, isHero ? 2.0f : 1.0f);
    EXPECT_EQ(a->activeSelf(), !isHero);
    EXPECT_EQ(b->activeSelf(), isHero);
    ASSERT_NE(make->instantiated(), nullptr);
    // The maker alone takes its first entry for the hero side.
    EXPECT_EQ(make->instantiated()->name(), isHero ? "BuffDamageReduce" : "BuffDamageIncrease");
    EXPECT_EQ(make->instantiated()->transform().parent(), &make->transform());
  }
}

TEST(SideBasedLooksTest, AShortListOrAMissingPartChangesNothing) {
  kit::Arena arena;
  engine::Scene& s = arena.scene();
  s.CreateGameObject("Theme")->AddComponent<DuelThemeRandomize>()->isHeroTheme = true;
  engine::GameObject* sprite = s.CreateGameObject("Sprite");
  auto* sr = sprite->AddComponent<engine::SpriteRenderer>();
  sr->color = engine::Color::White();
  sprite->AddComponent<TintBasedOnSide>()->colorType = {engine::Color::Black()};  // no hero entry
  auto* bare = s.CreateGameObject("No image")->AddComponent<TintBasedOnSide>();
  bare->isUI = true;
  bare->colorType = {engine::Color::Black(), engine::Color::Black()};
  auto* make = s.CreateGameObject("Maker")->AddComponent<InstantiateObjectBasedOnSide>();
  make->objects = {nullptr};
  arena.Frames(1);
  EXPECT_EQ(sr->color, engine::Color::White());
  EXPECT_EQ(make->instantiated(), nullptr);
}

// A scene without save data plays the side asked on the command line, else the side of
// its player's kind; the side pieces and the combat buttons both read it, and a save's
// side, where there is one, comes first.
TEST(SideBasedLooksTest, APracticeSceneTakesTheAskedSideElseItsFightersKind) {
  struct Case {
    const char* name;
    std::string side, fighter;  // as on the command line
    const char* spawner;        // the scene's player spawner, if any
    int save;                   // -1 none, 0 a villain save, 1 a hero save
    bool hero;
  } cases[] = {
      {"asked villain", "villain", "", kit::kDarerodIro, -1, false},
      {"asked hero for the villain lead", "hero", kit::kReravarPrime, nullptr, -1, true},
      {"the villain lead picked", "", kit::kReravarPrime, kit::kDarerodIro, -1, false},
      {"the villain lead's boss variant picked", "", kit::kReravarPrimeBoss, nullptr, -1, false},
      {"the spawner's villain lead", "", "", kit::kReravarPrime, -1, false},
      {"the spawner's hero lead", "", "", kit::kDarerodIro, -1, true},
      {"a hero kind by its faction", "", "templates/fighters/Militia.json", nullptr, -1, true},
      {"a villain kind by its faction", "", kit::kGrunt, nullptr, -1, false},
      {"nothing to go by: heroes", "", "", nullptr, -1, true},
      {"a villain save beats the asked side", "hero", "", nullptr, 0, false},
  };
  const LaunchOptions saved = Launch();
  const engine::Color villain = engine::Color::Hex(0x7a3fc4), hero = engine::Color::Hex(0x2f6fd6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch().side = c.side;
    Launch().fighter = c.fighter;
    {
      kit::Arena arena;
      engine::Scene& s = arena.scene();
      arena.Floor(-10, 10);
      if (c.save >= 0) s.CreateGameObject("Save")->AddComponent<SaveData>()->isHeroStage = c.save == 1;
      if (c.spawner) {
        auto* spawn = s.CreateDormant("Player Spawn")->AddComponent<DevFighterSpawner>();
        spawn->fighterTemplate = engine::Assets::LoadTemplate(c.spawner);
        spawn->isPlayer = true;
        s.FinishBuilding(&spawn->gameObject());
      }
      engine::GameObject* sideObject = s.CreateDormant("Side");
      auto* side = sideObject->AddComponent<PracticeSide>();
      side->heroFighters = {engine::Assets::LoadTemplate(kit::kDarerodIro)};
      side->villainFighters = {engine::Assets::LoadTemplate(kit::kReravarPrime)};
      s.FinishBuilding(sideObject);
      engine::GameObject* sprite = s.CreateGameObject("Sprite");
      sprite->AddComponent<engine::SpriteRenderer>();
      sprite->AddComponent<TintBasedOnSide>()->colorType = {villain, hero};
      arena.Frames(1);
      EXPECT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->color, c.hero ? hero : villain);
      ASSERT_NE(PlayedSide::current, nullptr);
      EXPECT_EQ(PlayedSide::current->IsHeroStage(), c.hero) << "the combat buttons read the same side";
    }
    EXPECT_EQ(PracticeSide::instance, nullptr) << "the side goes with its scene";
    EXPECT_EQ(PlayedSide::current, nullptr);
  }
  Launch() = saved;
}

// Boss kinds wear the rival mark when the player plays their side (a mirror match: a lead
// against its own boss variant, or a hero kind fielded against the heroes), and only as
// the enemy.
TEST(SideBasedLooksTest, ABossOfThePlayersOwnSideWearsTheRivalMark) {
  struct Case {
    const char* name;
    const char* boss;
    bool heroSide;
    bool asPlayer;  // the same template made the player's fighter (autoplay does so)
    bool marked;
  } cases[] = {
      {"villain boss, villain side", kit::kReravarPrimeBoss, false, false, true},
      {"villain boss, hero side", kit::kReravarPrimeBoss, true, false, false},
      {"hero boss, hero side", kit::kDarerodIroBoss, true, false, true},
      {"hero boss, villain side", kit::kDarerodIroBoss, false, false, false},
      {"hero boss template as the hero player", kit::kDarerodIroBoss, true, true, false},
      {"hero boss kind, hero side", "templates/fighters/ThunderSpeedster.json", true, false, true},
      {"villain boss kind, hero side", "templates/fighters/Mutant.json", true, false, false},
      {"villain boss kind, villain side", "templates/fighters/Mutant.json", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    arena.Floor(-10, 10);
    arena.scene().CreateGameObject("Save")->AddComponent<SaveData>()->isHeroStage = c.heroSide;
    kit::Fighter f = arena.Spawn(c.boss, 0.0f, {.side = c.asPlayer ? Faction::player : Faction::enemy, .player = c.asPlayer});
    arena.Frames(2);
    EXPECT_EQ(f.go->transform().Find("RivalMark") != nullptr, c.marked);
  }
}

}  // namespace
}  // namespace game
