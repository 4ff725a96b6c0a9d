#include "game/hud/HUD_Arena.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/run/RunReport.h"
#include "game/character/Character_StaggerBar.h"
#include "game/hud/CharacterWorldHpBar.h"
#include "game/hud/ControlsArea.h"
#include "game/hud/HUD_BuffIcon.h"
#include "game/hud/HUD_HpBar.h"
#include "game/hud/UI_EffectTimeAdditionSubstraction.h"
#include "game/props/EffectPoolerCanvasUI.h"
#include "game/hud/WorldHpBars.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

using kit::Fighter;

// ShakeFor packs two values into a vector, the strength in x and the duration in y. Both grow in
// proportion to damage: 85 gives 5 and 0.34 s, and 170 gives twice that. At the same rate 500
// would give about 29.4 and 2 s, but the expected values stop at 20 and 1 s.
TEST(HUD_HpBarTest, AHitJittersTheBarByItsDamage) {
  struct Case {
    float damage, amount, seconds;
  } cases[] = {{85, 5, 0.34f}, {500, 20, 1}, {170, 10, 0.68f}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const engine::Vec2 s = HUD_HpBar::ShakeFor(c.damage);
    EXPECT_NEAR(s.x, c.amount, 1e-4f);
    EXPECT_NEAR(s.y, c.seconds, 1e-4f);
  }
}

// The shipped HUD and world bars over the lead as the player, a boss, an ally and a mob.
class HUD_ArenaTest : public testing::Test {
 protected:
  kit::Arena arena{"HUD arena"};
  HUD_Arena* hud = nullptr;
  Fighter player, boss, ally, mob;

  void SetUp() override {
    arena.Floor(-30, 30);
    engine::GameObject* cam = arena.scene().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3});
    cam->AddComponent<engine::Camera2D>()->orthographicSize = 4.0f;
    engine::Instantiate(engine::Assets::LoadTemplate("templates/hud/HUD_Arena.json"), arena.scene());
    arena.scene().CreateGameObject("World Bars")->AddComponent<WorldHpBars>();
    hud = HUD_Arena::instance;
    // The tests reach the HUD through this static pointer, so set-up stops here if loading the
    // template did not fill it.
    ASSERT_NE(hud, nullptr);
    player = arena.Spawn(kit::kDarerodIro, 0, {.player = true});
    boss = arena.Spawn(kit::kReravarPrimeBoss, 5, {.side = Faction::enemy, .type = UnitType::bos, .facing = -1});
    ally = arena.Spawn(kit::kGrunt, -3, {.side = Faction::player, .type = UnitType::mob});
    mob = arena.Spawn(kit::kGrunt, 3, {.side = Faction::enemy, .type = UnitType::mob, .facing = -1});
    ASSERT_TRUE(player && boss && ally && mob);
    // Gives the HUD and the world bars time to find the new fighters before a test looks at them.
    arena.Step(0.2f);
  }

  // Delivers damage without playing an attack, so the outcome does not depend on range, timing or
  // animation.
  void Hit(Fighter& from, Fighter& to, float amount) {
    game::Hit h;
    h.hitSource = from.go;
    h.amount = amount;
    h.hitType = AttackType::Skill;
    to.unit->TakeHit(h);
  }
  // The expected fill comes from the health left after the hit rather than from the amount sent,
  // so the tests hold even if a hit is reduced.
  float Share(const Fighter& f) const { return f.unit->currentHealth / f.unit->maxHealth; }
  CharacterWorldHpBar* WorldBar(const Fighter& f) const { return f.go->GetComponentInChildren<CharacterWorldHpBar>(true); }
};

TEST_F(HUD_ArenaTest, ThePlayerAndTheBossGetTheirBars) {
  // Bar 0 belongs to the player and bar 1 to the first boss; with a single boss, bar 2 stays
  // hidden.
  HUD_HpBar* mine = hud->Bar(0);
  HUD_HpBar* theirs = hud->Bar(1);
  ASSERT_TRUE(mine && theirs);
  EXPECT_TRUE(mine->visible());
  EXPECT_EQ(mine->unitName(), player.unit->unitData->unitName);
  EXPECT_FLOAT_EQ(mine->fill(), 1.0f);
  EXPECT_TRUE(theirs->visible());
  EXPECT_EQ(theirs->unitName(), boss.unit->unitData->unitName);
  EXPECT_FALSE(hud->Bar(2)->visible());

  const nlohmann::json r = RunReport::Build()["hud"]["bars"];
  // The report lists hidden bars too, so there are three entries although only two are showing.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1]["unitName"], boss.unit->unitData->unitName);
  EXPECT_EQ(r[1]["visible"], true);
}

TEST_F(HUD_ArenaTest, TheBossBarDrainsAndComesBackAtTheBossesRealHealth) {
  Hit(player, boss, boss.unit->maxHealth * 0.4f);
  EXPECT_NEAR(hud->Bar(1)->fill(), Share(boss), 1e-4f);
  EXPECT_GT(hud->Bar(1)->shakeDuration, 0.0f);
  // A mob's hit hides bar 1 only while no boss is listed.
  Hit(player, mob, 5);
  EXPECT_TRUE(hud->Bar(1)->visible());
  // Hidden by anything else, the bar is shown again at the boss's health, not full.
  hud->Bar(1)->gameObject().SetActive(false);
  // A single frame must be enough for the HUD to bring the bar back.
  arena.Frames(1);
  EXPECT_TRUE(hud->Bar(1)->visible());
  EXPECT_NEAR(hud->Bar(1)->fill(), Share(boss), 1e-4f);
  // A hit of 0.4 of the maximum leaves about 0.6 if it lands in full, so the 0.7 limit tells the
  // real health from a bar refilled to 1.
  EXPECT_LT(hud->Bar(1)->fill(), 0.7f);
}

TEST_F(HUD_ArenaTest, AnEmptyBarHidesHalfASecondLater) {
  // Twice the maximum health leaves room for the hit to be reduced and still kill.
  Hit(boss, player, player.unit->maxHealth * 2);
  EXPECT_FLOAT_EQ(hud->Bar(0)->fill(), 0.0f);
  // The two steps fall on either side of the half second: still visible at 0.4 s, hidden by 0.6 s.
  arena.Step(0.4f);
  EXPECT_TRUE(hud->Bar(0)->visible());
  arena.Step(0.2f);
  EXPECT_FALSE(hud->Bar(0)->visible());
}

TEST_F(HUD_ArenaTest, AnArmouredBossesBarShowsItsStaggerFill) {
  HUD_HpBar* bar = hud->Bar(1);
  // The lead's boss variant wears its own armour; the lead's own template wears none.
  engine::Component::Destroy(boss.go);
  arena.Frames(2);
  Fighter bare = arena.Spawn(kit::kReravarPrime, 5, {.side = Faction::enemy, .type = UnitType::bos, .facing = -1});
  arena.Step(0.2f);
  ASSERT_EQ(bar->unitName(), bare.unit->unitData->unitName);
  EXPECT_FLOAT_EQ(bar->staggerFill(), -1.0f) << "a boss without armour";
  EXPECT_FALSE(bar->imgFillStaggerBar->gameObject().activeInHierarchy());
  engine::Component::Destroy(bare.go);
  arena.Frames(2);
  Fighter elite = arena.Spawn(kit::kEnforcerElite, 6, {.side = Faction::enemy, .type = UnitType::bos, .facing = -1});
  arena.Step(0.2f);
  auto* armour = elite.go->GetComponent<Character_StaggerBar>();
  ASSERT_NE(armour, nullptr);
  ASSERT_EQ(bar->unitName(), elite.unit->unitData->unitName);
  EXPECT_TRUE(bar->imgFillStaggerBar->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(bar->staggerFill(), 1.0f);
  game::Hit h;
  h.hitSource = player.go;
  h.amount = 1.0f;
  h.staggerGive = armour->staggerBarMax * 0.25f;
  elite.unit->TakeHit(h);
  EXPECT_FLOAT_EQ(bar->staggerFill(), 0.75f);
  EXPECT_FLOAT_EQ(RunReport::Build()["hud"]["bars"][1]["stagger"].get<float>(), 0.75f);
}

TEST_F(HUD_ArenaTest, BuffIconsFollowTheBossesBuffsAndGoWithTheBoss) {
  auto* icons = hud->Bar(1)->GetComponentInChildren<HUD_BuffIcon>(true);
  ASSERT_NE(icons, nullptr);
  arena.Frames(1);
  EXPECT_TRUE(icons->Shown().empty());
  boss.unit->OnBuffAdd(UnitBase::kBuffDamageReduce);
  boss.unit->OnBuffAdd(UnitBase::kBuffDamageIncrease);
  boss.unit->OnBuffAdd(UnitBase::kBuffDamageReduce);
  EXPECT_EQ(icons->Shown(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(RunReport::Build()["hud"]["bars"][1]["buffs"], nlohmann::json::array({0, 1, 0}));
  boss.unit->OnBuffRemove(UnitBase::kBuffDamageReduce);
  arena.Frames(1);
  EXPECT_EQ(icons->Shown(), (std::vector<int>{1}));
  // A real buff through the unit's statuses reaches the player's own row.
  auto* mine = hud->Bar(0)->GetComponentInChildren<HUD_BuffIcon>(true);
  player.unit->TakeStatus(GiveStatus{"DamageReduce", 0.5f, 1.0f});
  EXPECT_EQ(mine->Shown(), (std::vector<int>{0}));
  arena.Step(1.2f);
  EXPECT_TRUE(mine->Shown().empty()) << "the buff ran out";
  // The boss destroyed: its row empties with its bar.
  engine::Component::Destroy(boss.go);
  arena.Frames(2);
  EXPECT_TRUE(icons->Shown().empty());
  EXPECT_EQ(icons->buffParent->children().size(), 0u);
}

TEST_F(HUD_ArenaTest, ATimeLabelStartsNearItsPlaceRisesAndIsReadyAgain) {
  auto* pool = EffectPoolerCanvasUI::instance;
  ASSERT_NE(pool, nullptr) << "the HUD carries the interface's effect pool";
  engine::GameObject* label = pool->Generate("Fx Time Addition");
  ASSERT_NE(label, nullptr);
  auto* fx = label->GetComponent<UI_EffectTimeAdditionSubstraction>();
  ASSERT_NE(fx, nullptr);
  label->GetComponentInChildren<EffectText>(true)->SetText("+2 sec");
  EXPECT_EQ(fx->text(), "+2 sec");
  auto* rt = label->GetComponent<engine::RectTransform>();
  const engine::Vec2 home = fx->originalPos();
  EXPECT_LE((rt->anchoredPosition - home).Length(), UI_EffectTimeAdditionSubstraction::kScatter + 1e-3f);
  const float start = rt->anchoredPosition.y;
  arena.Step(0.5f);
  EXPECT_GT(rt->anchoredPosition.y, start);
  arena.Step(fx->lifetime);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_EQ(rt->anchoredPosition, home) << "back at its place for the next use";
  EXPECT_EQ(pool->Generate("Fx Time Addition"), label) << "the pool reuses it";
  EXPECT_NE(pool->Generate("Fx Time Substraction"), label);
}

TEST_F(HUD_ArenaTest, ABossDestroyedWithoutDyingTakesItsBarWithIt) {
  // Destroying the object skips Die, so the HUD has to drop the boss from its list without a death
  // to react to.
  engine::Component::Destroy(boss.go);
  arena.Frames(2);
  EXPECT_TRUE(hud->bosses().empty());
  EXPECT_FALSE(hud->Bar(1)->visible());
}

TEST_F(HUD_ArenaTest, WorldBarsTellThePlayerAlliesAndFoesApart) {
  CharacterWorldHpBar* p = WorldBar(player);
  CharacterWorldHpBar* a = WorldBar(ally);
  CharacterWorldHpBar* m = WorldBar(mob);
  CharacterWorldHpBar* b = WorldBar(boss);
  ASSERT_TRUE(p && a && m && b);
  // Comparing with each bar's own colour fields lets the palette change freely; the inequality
  // checks below keep the roles from sharing a colour.
  EXPECT_EQ(p->SideColor(), p->playerColor);
  EXPECT_EQ(a->SideColor(), a->allyColor);
  EXPECT_EQ(m->SideColor(), m->enemyColor);
  EXPECT_EQ(b->SideColor(), b->enemyColor);
  EXPECT_NE(p->playerColor, p->allyColor);
  EXPECT_NE(p->allyColor, p->enemyColor);
  // A fighter facing left still shows its bar the right way round.
  EXPECT_GT(m->transform().lossyScale().x, 0.0f);
  EXPECT_GT(p->transform().lossyScale().x, 0.0f);
}

TEST_F(HUD_ArenaTest, AWorldBarFollowsHealthAndGoesAtDeath) {
  CharacterWorldHpBar* m = WorldBar(mob);
  ASSERT_NE(m, nullptr);
  Hit(player, mob, mob.unit->maxHealth * 0.25f);
  EXPECT_NEAR(m->fill(), Share(mob), 1e-4f);
  // The first hit took up to a quarter, so another of the full maximum is sure to exceed what is
  // left. The bar must go inactive within that hit, before any frame runs.
  Hit(player, mob, mob.unit->maxHealth);
  EXPECT_FALSE(m->gameObject().activeSelf());
}

// A label over the stick's area is raised until it shows clear above it; one in the
// open stays where it is.
TEST_F(HUD_ArenaTest, LabelsStayClearOfTheControls) {
  engine::GameObject* canvas = arena.scene().CreateGameObject("Controls");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = arena.scene().CreateGameObject("Attack", &canvas->transform());
  auto* rt = button->AddComponent<engine::RectTransform>();
  // Anchoring to the corner with this size makes a control 400 pixels wide whose top edge is at
  // 300 pixels.
  rt->SetAnchorsAndPivot({0, 0});
  rt->sizeDelta = {400, 300};
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  arena.Frames(1);
  const engine::Camera2D* cam = engine::Camera2D::main();
  const engine::Rect view = cam->ViewRect();
  const engine::Vec2 underStick{view.x + 1.0f, view.y + 0.5f};
  const engine::Vec2 lifted = ControlsArea::Clear(arena.scene(), underStick, {0.3f, 0.1f});
  EXPECT_FLOAT_EQ(lifted.x, underStick.x);
  const engine::Vec2 px = engine::UI::FromCameraScreen(cam->WorldToScreen(lifted));
  // The size passed to Clear is used as half extents, so the label's lower edge is 0.1 units below
  // its centre. That edge, converted to pixels, must reach the button's top at 300.
  EXPECT_GE(px.y - 0.1f * cam->pixelsPerUnit(), 300.0f);
  const engine::Vec2 open{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
  const engine::Vec2 same = ControlsArea::Clear(arena.scene(), open, {0.3f, 0.1f});
  EXPECT_NEAR(same.x, open.x, 1e-4f);
  EXPECT_NEAR(same.y, open.y, 1e-4f);
  // Below the view (a fighter down a hole) it comes up to the bottom edge.
  const engine::Vec2 sunk = ControlsArea::Clear(arena.scene(), {open.x, view.y - 3.0f}, {0.3f, 0.1f});
  // The same half height applies here: the whole label must be inside the view, not only its
  // centre.
  EXPECT_GE(sunk.y - 0.1f, view.y);
}

// A fighter leaping up under the HUD's bars (the boss under its own bar, the player under
// its one) has its world bar just below the HUD's bar, not hidden behind it.
TEST_F(HUD_ArenaTest, WorldBarsKeepBelowTheHudsBars) {
  struct Case {
    const char* what;
    Fighter* fighter;
    int hudBar;
  };
  const Case cases[] = {{"the boss", &boss, 1}, {"the player", &player, 0}};
  const engine::Camera2D* cam = engine::Camera2D::main();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HUD_HpBar* bar = hud->hpBar[c.hudBar].Get();
    ASSERT_TRUE(bar && bar->visible());
    const engine::Rect r = bar->GetComponent<engine::RectTransform>()->GetScreenRect();
    CharacterWorldHpBar* world = WorldBar(*c.fighter);
    ASSERT_NE(world, nullptr);
    // Feet where the world bar would sit in the middle of the HUD's bar.
    const engine::Vec2 mid = cam->ScreenToWorld(engine::UI::ToCameraScreen(r.Center()));
    c.fighter->go->transform().SetPosition(mid - engine::Vec2{0.0f, world->height});
    c.fighter->rb->SetVelocity({});
    arena.Frames(1);
    const engine::Vec2 at = engine::UI::FromCameraScreen(cam->WorldToScreen(world->transform().position()));
    EXPECT_LE(at.y + world->halfSize.y * cam->pixelsPerUnit(), r.y) << "world bar at " << at.y << ", HUD bar from " << r.y;
    EXPECT_GT(at.y, r.y - 60.0f);  // just below, still by its fighter
  }
}

}  // namespace
}  // namespace game
