// The side components on a small scene: which entry each takes for the hero and the
// villain side, whichever source (the duel theme, the saved stage side) decides it.
#include "game/hud/SideBasedLooks.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/persistence/SaveData.h"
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

}  // namespace
}  // namespace game
