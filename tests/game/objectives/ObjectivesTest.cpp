// The objective arithmetic: each condition met and not met, `and` / `or` with their
// empty-list rules, and how departures are counted on each side.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "game/stage/LoseObjective.h"
#include "game/stage/SpecifiedUnit.h"
#include "game/stage/WinObjective.h"
#include "game/units/CharacterCounter.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

using C = ObjectiveCondition;

// Builds one condition; a field the condition does not use can stay at zero.
Objective Make(C condition, float time = 0.0f, int count = 0) {
  Objective o;
  o.condition = condition;
  o.time = time;
  o.unitCount = count;
  return o;
}

class ObjectivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>("Objectives");
    engine::GameObject* services = scene->CreateGameObject("Services");
    gm = services->AddComponent<GameManager>();
    // No objective counts as met until the game is ready, so the tests start from a ready game.
    gm->isGameReady = true;
    pause = services->AddComponent<PauseManager>();
    counter = scene->CreateGameObject("Counter")->AddComponent<CharacterCounter>();
  }
  void TearDown() override {
    // The scene goes first so that its components are destroyed before the shared clock is reset.
    scene.reset();
    engine::Time::Reset();
  }

  // Builds a win or lose evaluator over the caller's list. The evaluator keeps a pointer to that
  // list, so the list must live as long as the scene goes on stepping. Each call also replaces the
  // container member with the new section's one.
  template <class Side>
  Side* Evaluator(std::vector<Objective>& list, ObjectiveType type) {
    // The section stays dormant until FinishBuilding, so the list and the type are in place before
    // Start reads them.
    engine::GameObject* g = scene->CreateDormant("Section");
    auto* side = g->AddComponent<Side>();
    side->objectives = &list;
    side->objectiveType = type;
    engine::GameObject* anchor = scene->CreateGameObject("Specified Unit To Protect", &g->transform());
    container = anchor->AddComponent<SpecifiedUnit>();
    scene->FinishBuilding(g);
    scene->StepFrames(1);  // Start: counters and subscriptions
    return side;
  }
  // Makes a unit without registering it with the counter; tests call the counter's methods
  // themselves to report arrivals and departures.
  engine::GameObject* Unit(Faction faction, bool notCounted = false) {
    engine::GameObject* g = scene->CreateGameObject("Unit");
    g->AddComponent<UnitBase>()->unitFaction = faction;
    g->AddComponent<Stats>()->isNotCountAsEnemy = notCounted;
    return g;
  }

  std::unique_ptr<engine::Scene> scene;
  GameManager* gm = nullptr;
  PauseManager* pause = nullptr;
  CharacterCounter* counter = nullptr;
  SpecifiedUnit* container = nullptr;
};

TEST_F(ObjectivesTest, WinConditionsAndLists) {
  struct Case {
    const char* name;
    std::vector<Objective> list;
    ObjectiveType type;
    float timeLeft;
    int unitsLeft;
    int specifiedLeft;  // -1: no specified units placed
    bool met;
  };
  // An empty list is met under and_ but not under or_. A condition that lacks its target, such as
  // an escape point or specified units, stays unmet.
  const Case cases[] = {
      {"time running", {Make(C::time, 60)}, ObjectiveType::and_, 5, 0, -1, false},
      {"time out", {Make(C::time, 60)}, ObjectiveType::and_, 0, 0, -1, true},
      {"units left", {Make(C::unitCount, 0, 10)}, ObjectiveType::and_, 0, 3, -1, false},
      {"units done", {Make(C::unitCount, 0, 10)}, ObjectiveType::and_, 0, 0, -1, true},
      {"specified alive", {Make(C::specificUnit)}, ObjectiveType::and_, 0, 0, 1, false},
      {"specified gone", {Make(C::specificUnit)}, ObjectiveType::and_, 0, 0, 0, true},
      {"specified never placed", {Make(C::specificUnit)}, ObjectiveType::and_, 0, 0, -1, false},
      {"no escape point", {Make(C::goToPosition)}, ObjectiveType::and_, 0, 0, -1, false},
      {"and: one of two", {Make(C::time, 60), Make(C::unitCount, 0, 10)}, ObjectiveType::and_, 0, 2, -1, false},
      {"and: both", {Make(C::time, 60), Make(C::unitCount, 0, 10)}, ObjectiveType::and_, 0, 0, -1, true},
      {"or: one of two", {Make(C::time, 30), Make(C::goToPosition)}, ObjectiveType::or_, 0, 0, -1, true},
      {"or: none", {Make(C::time, 30), Make(C::goToPosition)}, ObjectiveType::or_, 4, 0, -1, false},
      {"and: empty list", {}, ObjectiveType::and_, 0, 0, -1, true},
      {"or: empty list", {}, ObjectiveType::or_, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is const, while the evaluator needs a list it can write to, so each case works on
    // its own copy.
    std::vector<Objective> list = c.list;
    auto* win = Evaluator<WinObjective>(list, c.type);
    gm->isGameOver = false;  // an earlier case's evaluator may have ended the stage
    // Replaces what Start took from the list, so the case controls the remainder directly: the
    // first row asks for 60 seconds but is judged with 5 left.
    win->time = c.timeLeft;
    win->remainingUnits = c.unitsLeft;
    // Zero and -1 differ: with 0 a unit is placed and then removed, leaving an empty container,
    // which counts as met. With -1 no container is linked, which does not.
    if (c.specifiedLeft >= 0) {
      engine::GameObject* u = Unit(Faction::enemy);
      container->AddUnit(u, true);
      // The link goes to the first entry, so a row with specified units must put that condition
      // first.
      list.front().unitSpecified = container;
      if (c.specifiedLeft == 0) container->Remove(u);
    }
    EXPECT_EQ(win->CheckObjectivesMet(list), c.met);
    // Nothing is met before play is ready.
    gm->isGameReady = false;
    // This holds for every row, including the empty and_ list that is otherwise met.
    EXPECT_FALSE(win->CheckObjectivesMet(list));
    gm->isGameReady = true;
  }
}

TEST_F(ObjectivesTest, TimeIsNoWinOnceTheGameIsOver) {
  std::vector<Objective> list{Make(C::time, 10)};
  auto* win = Evaluator<WinObjective>(list, ObjectiveType::and_);
  gm->GameOver(false);
  scene->StepFrames(1);
  // A time of zero would normally meet the condition, so it must be the finished game that makes
  // the next check false.
  EXPECT_EQ(win->time, 0.0f);
  EXPECT_FALSE(win->CheckObjectivesMet(list));
}

TEST_F(ObjectivesTest, LoseConditionsAndPlayerDeath) {
  std::vector<Objective> empty;
  auto* lose = Evaluator<LoseObjective>(empty, ObjectiveType::and_);
  // For the lose side an empty and_ list is not met, the opposite of the win side; otherwise a
  // stage without lose conditions would be lost at once.
  EXPECT_FALSE(lose->CheckObjectivesMet(empty));
  engine::GameObject* player = Unit(Faction::player);
  // The tests register the player as a unit of type bos on the player's side.
  player->GetComponent<UnitBase>()->type = UnitType::bos;
  counter->CharacterRegister(player);
  EXPECT_FALSE(lose->CheckObjectivesMet(empty));
  player->GetComponent<UnitBase>()->isAlive = false;
  EXPECT_TRUE(lose->CheckObjectivesMet(empty));  // whatever the list says
  // The check above only answers the question; a frame has to run before the evaluator reports the
  // loss to the game manager.
  scene->StepFrames(1);
  EXPECT_EQ(gm->stageResult, "lose");
}

TEST_F(ObjectivesTest, LosingOneProtectedUnitFailsAtOnce) {
  std::vector<Objective> list{Make(C::specificUnit)};
  auto* lose = Evaluator<LoseObjective>(list, ObjectiveType::and_);
  std::vector<engine::GameObject*> allies;
  for (int i = 0; i < 3; ++i) {
    allies.push_back(Unit(Faction::player));
    container->AddUnit(allies.back(), false);
  }
  EXPECT_EQ(list.front().unitSpecified.Get(), container);  // linked by the placement
  EXPECT_FALSE(lose->CheckObjectivesMet(list));
  // Reporting the departure to the counter is enough: the evaluator hears of it and takes the unit
  // out of the container.
  counter->OnAllyMobUnRegistered(allies[0]);
  EXPECT_EQ(container->Remaining(), 2);
  EXPECT_EQ(lose->remainingUnits, 0);  // a protected ally is no counted one
  // Two of the three are still there, yet the condition is met. The win side differs, as it needs
  // the container to be empty.
  EXPECT_TRUE(lose->CheckObjectivesMet(list));
}

TEST_F(ObjectivesTest, DeparturesCountedOnEachSide) {
  std::vector<Objective> winList{Make(C::unitCount, 0, 5), Make(C::specificUnit)};
  auto* win = Evaluator<WinObjective>(winList, ObjectiveType::and_);
  SpecifiedUnit* defeat = container;
  engine::GameObject* boss = Unit(Faction::enemy, /*notCounted=*/true);
  defeat->AddUnit(boss, true);
  ASSERT_EQ(winList[1].unitSpecified.Get(), defeat);

  counter->OnEnemyMobUnRegistered(Unit(Faction::enemy));        // counts
  counter->OnEnemyMobUnRegistered(Unit(Faction::enemy, true));  // a summoned unit: does not
  counter->OnEnemyBosUnRegistered(boss);                        // specified: leaves its list only
  EXPECT_EQ(win->remainingUnits, 4);
  EXPECT_EQ(defeat->Remaining(), 0);

  std::vector<Objective> loseList{Make(C::unitCount, 0, 3)};
  auto* lose = Evaluator<LoseObjective>(loseList, ObjectiveType::and_);
  // An ally with a counting flag block lowers the counter once, not twice.
  counter->OnAllyMobUnRegistered(Unit(Faction::player));
  EXPECT_EQ(lose->remainingUnits, 2);
  counter->OnAllyMobUnRegistered(Unit(Faction::player, true));  // a summoned ally: no loss
  EXPECT_EQ(lose->remainingUnits, 2);
  // Allies are no business of the win side, enemies none of the lose side.
  EXPECT_EQ(win->remainingUnits, 4);
  counter->OnEnemyMobUnRegistered(Unit(Faction::enemy));
  EXPECT_EQ(lose->remainingUnits, 2);
}

TEST_F(ObjectivesTest, CountdownStopsForTheMenuButNotForAnUltimate) {
  std::vector<Objective> list{Make(C::time, 10)};
  auto* win = Evaluator<WinObjective>(list, ObjectiveType::and_);
  // Evaluator has already run a frame, so the starting value is read here rather than taken to be
  // 10.
  const float start = win->time;
  pause->SetGamePausedNotPausePanel(true);  // an ultimate's world freeze
  scene->StepSeconds(1.0f);
  // The countdown loses the full second although the world is frozen; the tolerance allows for
  // whole frames.
  EXPECT_NEAR(win->time, start - 1.0f, 0.05f);
  EXPECT_FALSE(PauseManager::IsMenuOpen());
  pause->SetGamePausedNotPausePanel(false);
  pause->Pause();
  const float held = win->time;
  scene->StepSeconds(1.0f);
  // Exact equality is meant: with the menu open not even one frame may be taken off the countdown.
  EXPECT_EQ(win->time, held);
  pause->Resume();
  scene->StepSeconds(1.0f);
  EXPECT_LT(win->time, held);
}

}  // namespace
}  // namespace game
