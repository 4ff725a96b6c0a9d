// The unit registry: lists by faction and kind, kill counting, the events, indicators,
// objective time for kills, and units that vanish without dying.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "game/props/EffectPoolerCanvasUI.h"
#include "game/units/CharacterCounter.h"
#include "tests/game/units/UnitTestKit.h"

using namespace game;
using unittest::UnitSpec;
using unittest::UnitWorld;

namespace {

// Records the arrow type per unit. A second AddTarget for the same object overwrites the first,
// and removing an object that has no arrow does nothing.
struct FakeIndicators : engine::Component, UnitIndicators {
  std::map<const engine::GameObject*, std::string> targets;
  void AddTarget(engine::GameObject* g, const std::string& type) override { targets[g] = type; }
  void RemoveTarget(engine::GameObject* g) override { targets.erase(g); }
};

// Keeps the hub it was handed, so a test can check that the registry passes on the fighter's hub
// and not just its object.
struct FakeStick : engine::Component, PlayerStick {
  FighterHub* playerCharacter = nullptr;
  void SetPlayerCharacter(FighterHub* hub) override { playerCharacter = hub; }
};

struct FakeLevel : engine::Component, StageProgress {
  bool complete = false;
  engine::Ref<engine::GameObject> stage;
  bool IsStageComplete() const override { return complete; }
  engine::GameObject* CurrentStageObject() const override { return stage.Get(); }
  void Awake() override { current = this; }
  void OnDestroy() override {
    if (current == this) current = nullptr;
  }
};

// Answers from a plain list that the test fills. It holds references, not ownership, and an empty
// list matches no unit.
struct FakeSpecified : engine::Component, SpecifiedUnitList {
  std::vector<engine::Ref<engine::GameObject>> specifiedUnits;
  bool ListsUnit(const engine::GameObject* u) const override {
    for (auto& r : specifiedUnits)
      if (r == u) return true;
    return false;
  }
};

// One objective side with a settable clock. An empty name returns the count of all timed
// objectives (anyTime), while every other name returns survive, so these tests do not check which
// name the registry asks for.
struct FakeClock : engine::Component, ObjectiveClock {
  bool win = true;
  int survive = 0, anyTime = 0;
  bool goTo = false;
  float time = 0;
  bool IsWinSide() const override { return win; }
  int CountTimeObjectives(std::string_view name) const override { return name.empty() ? anyTime : survive; }
  bool HasGoToPositionObjective() const override { return goTo; }
  float RemainingTime() const override { return time; }
  void SetRemainingTime(float s) override { time = s; }
};

struct FakeLabel : engine::Component, EffectText {
  std::string text;
  void SetText(const std::string& t) override { text = t; }
};

// Holds a registry with fake neighbours and a journal of its events. Most tests make a unit with
// Fighter, let it die or vanish, and then compare the journal, the three unit lists and the
// arrows.
class CharacterCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::GameObject* root = world.scene.CreateGameObject("Registry");
    // The fakes join the object before the registry does, and a frame is stepped before the events
    // are connected, so the registry has them beside it from its first frame.
    indicators = root->AddComponent<FakeIndicators>();
    stick = root->AddComponent<FakeStick>();
    counter = root->AddComponent<CharacterCounter>();
    world.scene.StepFrames(1);
    // Pairs each event with the tag written to the journal: a plus sign for joining and a minus
    // sign for leaving. Buildings have only joining tags, so a building that leaves adds nothing
    // to the journal.
    const std::pair<CharacterCounterEvent*, const char*> events[] = {
        {&counter->OnPlayerRegistered, "player+"},     {&counter->OnAllyMobRegistered, "ally+"},
        {&counter->OnEnemyBosRegistered, "bos+"},      {&counter->OnEnemyMobRegistered, "mob+"},
        {&counter->OnEnemyBuildingRegistered, "building+"}, {&counter->OnPlayerBuildingRegistered, "ourbuilding+"},
        {&counter->OnPlayerUnRegistered, "player-"},   {&counter->OnAllyMobUnRegistered, "ally-"},
        {&counter->OnEnemyBosUnRegistered, "bos-"},    {&counter->OnEnemyMobUnRegistered, "mob-"}};
    // The tag is copied into a string owned by the listener, and the object passed by the event is
    // ignored. The journal therefore shows which events fired and in what order, not for whom.
    for (auto [event, tag] : events)
      connections.push_back(event->Connect([this, tag = std::string(tag)](engine::GameObject*) { heard.push_back(tag); }));
  }
  // A fighter whose death unregisters it, as its hit reaction would.
  UnitBase* Fighter(Faction f, UnitType t, bool stats = true) {
    UnitBase* u = world.Make({.name = "Unit", .faction = f, .type = t, .stats = stats});
    // The death link is made before registration and goes through OnDie alone. A unit destroyed
    // without dying never reaches CharacterUnRegister by this path.
    connections.push_back(u->OnDie.Connect([this](engine::GameObject* g, engine::Vec2) { counter->CharacterUnRegister(g); }));
    counter->CharacterRegister(&u->gameObject());
    return u;
  }
  // Counts entries, not living units: a reference whose object is gone still adds one until the
  // registry removes it.
  static size_t Size(const std::vector<engine::Ref<engine::GameObject>>& l) { return l.size(); }

  UnitWorld world;
  CharacterCounter* counter = nullptr;
  FakeIndicators* indicators = nullptr;
  FakeStick* stick = nullptr;
  std::vector<std::string> heard;
  // Declared last and so destroyed first, ahead of the journal and the world that the listeners
  // refer to.
  std::vector<engine::Connection> connections;
};

// Mobs and elites share a list, while a boss has its own on the enemy side and is the player on
// the player side. Items and buildings are ignored by CharacterRegister; buildings have their own
// call.
TEST_F(CharacterCounterTest, RegistrationSortsByFactionAndKind) {
  struct Case {
    Faction faction;
    UnitType type;
    const char* event;  // nullptr: nothing happens
    size_t ally, bos, mob;
    const char* indicator;
  } cases[] = {
      {Faction::enemy, UnitType::mob, "mob+", 0, 0, 1, "Enemy"},
      {Faction::enemy, UnitType::elite, "mob+", 0, 0, 1, "Enemy"},
      {Faction::enemy, UnitType::bos, "bos+", 0, 1, 0, "Defeat"},
      {Faction::enemy, UnitType::item, nullptr, 0, 0, 0, nullptr},
      {Faction::enemy, UnitType::building, nullptr, 0, 0, 0, nullptr},
      {Faction::player, UnitType::mob, "ally+", 1, 0, 0, nullptr},
      {Faction::player, UnitType::elite, "ally+", 1, 0, 0, nullptr},
      {Faction::player, UnitType::bos, "player+", 0, 0, 0, nullptr},
      {Faction::player, UnitType::item, nullptr, 0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumName(c.faction)) + " " + std::string(engine::EnumName(c.type)));
    // Units from earlier cases are still in the scene and on the lists. Clearing the lists lets
    // the expected sizes be absolute, 0 or 1, rather than running totals.
    counter->allyMob.clear();
    counter->enemyBos.clear();
    counter->enemyMob.clear();
    indicators->targets.clear();
    heard.clear();
    UnitBase* u = Fighter(c.faction, c.type);
    // Comparing whole vectors also catches a second or unrelated event, not just a missing one.
    EXPECT_EQ(heard, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_EQ(Size(counter->allyMob), c.ally);
    EXPECT_EQ(Size(counter->enemyBos), c.bos);
    EXPECT_EQ(Size(counter->enemyMob), c.mob);
    // Looking the unit up with find keeps a missing arrow missing; it then reads as an empty
    // string, which is what a null indicator in the table stands for.
    auto it = indicators->targets.find(&u->gameObject());
    EXPECT_EQ(it == indicators->targets.end() ? std::string() : it->second, c.indicator ? c.indicator : "");
  }
}

TEST_F(CharacterCounterTest, PlayerIsRememberedAndHandedToTheStick) {
  // The player faction together with the boss type is what marks the player.
  UnitBase* p = Fighter(Faction::player, UnitType::bos);
  EXPECT_EQ(counter->player.Get(), &p->gameObject());
  EXPECT_EQ(stick->playerCharacter, UnitWorld::Hub(p));
  p->Die({});
  EXPECT_EQ(heard.back(), "player-");
  EXPECT_EQ(counter->player.Get(), &p->gameObject()) << "the player stays known after death";
}

TEST_F(CharacterCounterTest, KillsCountOnlyUnitsThatCountAsEnemies) {
  struct Case {
    const char* name;
    Faction faction;
    UnitType type;
    // stats says whether the unit gets a flag block at all, and notCounted is the flag inside it.
    // Without the block the kill is not counted, although the unit still leaves its list and
    // raises its event.
    bool stats, notCounted;
    const char* event;
    int enemies, allies;
  } cases[] = {
      {"enemy mob", Faction::enemy, UnitType::mob, true, false, "mob-", 1, 0},
      {"enemy elite", Faction::enemy, UnitType::elite, true, false, "mob-", 1, 0},
      {"enemy boss", Faction::enemy, UnitType::bos, true, false, "bos-", 1, 0},
      {"thrown parasite", Faction::enemy, UnitType::mob, true, true, "mob-", 0, 0},
      {"enemy without flag block", Faction::enemy, UnitType::mob, false, false, "mob-", 0, 0},
      {"ally mob", Faction::player, UnitType::mob, true, false, "ally-", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    counter->enemiesKilled = counter->alliesKilled = 0;
    UnitBase* u = Fighter(c.faction, c.type, c.stats);
    // The flag is set after registration and still prevents the count, so it has to be read when
    // the unit leaves, not when it joins.
    if (c.stats) u->GetComponent<Stats>()->isNotCountAsEnemy = c.notCounted;
    // Drops the registration tag, so the journal holds only what the death raises.
    heard.clear();
    // A pit takes several colliders at once: the death still counts once.
    u->ReceiveInstantDamage(1e8f, {0, 30});
    // The first blow already killed the unit. If the second raised OnDie again, the journal would
    // hold two tags and the counter would read 2.
    u->ReceiveInstantDamage(1e8f, {0, 30});
    EXPECT_EQ(heard, std::vector<std::string>{c.event});
    EXPECT_EQ(counter->enemiesKilled, c.enemies);
    EXPECT_EQ(counter->alliesKilled, c.allies);
    // Leaving must empty the lists and the arrows even when the kill is not counted. It also gives
    // the next case a clean start.
    EXPECT_TRUE(counter->enemyMob.empty() && counter->enemyBos.empty() && counter->allyMob.empty());
    EXPECT_TRUE(indicators->targets.empty());
  }
}

// Covers three ways to vanish: an enemy and an ally destroyed directly, and a boss destroyed
// through its parent. None raises OnDie, so the registry has to drop the entries by itself.
TEST_F(CharacterCounterTest, UnitDestroyedWithoutDyingLeavesNoEntry) {
  UnitBase* mob = Fighter(Faction::enemy, UnitType::mob);
  UnitBase* ally = Fighter(Faction::player, UnitType::elite);
  UnitBase* keep = Fighter(Faction::enemy, UnitType::mob);
  UnitBase* boss = Fighter(Faction::enemy, UnitType::bos);
  engine::GameObject* section = world.scene.CreateGameObject("Section 1");
  // The boss is registered first and moved under the section afterwards, so its removal comes only
  // from the parent being destroyed.
  boss->transform().SetParent(&section->transform());
  heard.clear();
  engine::Component::Destroy(&mob->gameObject());
  engine::Component::Destroy(&ally->gameObject());
  engine::Component::Destroy(section);  // a removed section takes its units with it
  world.scene.StepFrames(1);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(counter->enemyMob.size(), 1u);
  EXPECT_EQ(counter->enemyMob[0].Get(), &keep->gameObject());
  EXPECT_TRUE(counter->allyMob.empty());
  EXPECT_TRUE(counter->enemyBos.empty());
  EXPECT_TRUE(heard.empty()) << "vanishing is not dying: nothing raised";
  EXPECT_EQ(counter->enemiesKilled + counter->alliesKilled, 0);
  // Three enemies had arrows and the ally had none. Only the arrow of the surviving mob is left.
  EXPECT_EQ(indicators->targets.size(), 1u);
}

// Buildings are made without Fighter, so the fixture adds no death link for them. When the tower
// dies, its entry can go only because BuildingRegister itself arranged it.
TEST_F(CharacterCounterTest, BuildingsJoinTheirListAndLeaveOnDeathOrDestruction) {
  UnitBase* tower = world.Make({.name = "Tower", .type = UnitType::building, .hub = false, .stats = false});
  UnitBase* gate = world.Make({.name = "Gate", .type = UnitType::building, .hub = false, .stats = false});
  UnitBase* ours = world.Make({.name = "Ours", .faction = Faction::player, .type = UnitType::building, .hub = false});
  counter->BuildingRegister(&tower->gameObject());
  counter->BuildingRegister(&gate->gameObject());
  counter->BuildingRegister(&ours->gameObject());
  EXPECT_EQ(heard, (std::vector<std::string>{"building+", "building+", "ourbuilding+"}));
  EXPECT_EQ(counter->enemyBuilding.size(), 2u);
  // Indexing the map creates an empty entry when the tower has no arrow; the comparison with
  // Defeat then fails.
  EXPECT_EQ(indicators->targets[&tower->gameObject()], "Defeat");
  tower->Die({});
  EXPECT_EQ(counter->enemyBuilding.size(), 1u);
  // The gate is still alive here: this call alone must remove its entry and arrow, without a
  // death.
  counter->Building_OnDestroy(&gate->gameObject());
  EXPECT_TRUE(counter->enemyBuilding.empty());
  // The player's building never left, so an empty map also shows that it was given no arrow.
  EXPECT_TRUE(indicators->targets.empty());
}

// The arrow depends on the children of the current section. A unit named by the defeat anchor's
// list gets Defeat instead of Enemy, and a unit placed under the protect anchor gets Protect.
TEST_F(CharacterCounterTest, SpecifiedUnitsGetDefeatAndProtectArrows) {
  engine::GameObject* stage = world.scene.CreateGameObject("Section 0");
  engine::GameObject* anchor = world.scene.CreateGameObject("Specified Unit To Defeat", &stage->transform());
  auto* specified = anchor->AddComponent<FakeSpecified>();
  auto* level = world.scene.CreateGameObject("Level")->AddComponent<FakeLevel>();
  level->stage = stage;

  // Made without Fighter, which would register it at once: the unit has to be on the list before
  // registration, when its arrow is chosen.
  UnitBase* target = world.Make({.name = "Target"});
  specified->specifiedUnits.push_back(&target->gameObject());
  counter->CharacterRegister(&target->gameObject());
  UnitBase* other = Fighter(Faction::enemy, UnitType::mob);
  EXPECT_EQ(indicators->targets[&target->gameObject()], "Defeat");
  EXPECT_EQ(indicators->targets[&other->gameObject()], "Enemy");

  engine::GameObject* protect = world.scene.CreateGameObject("Specified Unit To Protect", &stage->transform());
  protect->AddComponent<FakeSpecified>();
  UnitBase* escort = world.Make({.name = "Escort", .faction = Faction::player});
  // This anchor's list stays empty, so being its child is what earns the escort its arrow. The
  // move must come before registration.
  escort->transform().SetParent(&protect->transform());
  counter->CharacterRegister(&escort->gameObject());
  EXPECT_EQ(indicators->targets[&escort->gameObject()], "Protect");
}

// Each kill can move a clock by 2 seconds: the winning side's survival time goes down, or the
// losing side's time goes up when there is a position to reach. A completed section changes
// neither.
TEST_F(CharacterCounterTest, KillsTradeObjectiveTime) {
  engine::GameObject* stage = world.scene.CreateGameObject("Section 0");
  auto* win = stage->AddComponent<FakeClock>();
  auto* lose = stage->AddComponent<FakeClock>();
  lose->win = false;
  auto* level = world.scene.CreateGameObject("Level")->AddComponent<FakeLevel>();
  level->stage = stage;
  engine::GameObject* canvas = world.scene.CreateGameObject("Canvas");
  auto* labels = canvas->AddComponent<EffectPoolerCanvasUI>();
  engine::Template sub("fx/sub.json", {{"name", "Fx Time Substraction"}});
  engine::Template add("fx/add.json", {{"name", "Fx Time Addition"}});
  // The pool holds the addresses of these two local templates, so they must stay alive while
  // labels are being generated.
  labels->objPool = {&sub, &add};
  world.scene.StepFrames(1);

  struct Case {
    const char* name;
    int survive, loseTime;
    bool goTo, complete;
    // The clocks before the kill; the next two fields are the clocks after it. A survival clock
    // goes from 10 to 8 and one at 0 stays there, while a losing clock of 5 becomes 7.
    float winTime, loseLeft;
    float winAfter, loseAfter;
  } cases[] = {
      {"survive: 10 s left loses 2", 1, 0, false, false, 10, 0, 8, 0},
      {"survive: nothing left stays", 1, 0, false, false, 0, 0, 0, 0},
      {"reach in time: gains 2", 0, 1, true, false, 0, 5, 0, 7},
      {"lose timer without a position goal", 0, 1, false, false, 0, 5, 0, 5},
      {"section already complete", 1, 1, true, true, 10, 5, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win->survive = c.survive;
    // The position goal sits on the winning clock and the timed objective on the losing one. A
    // gain needs both, which is why the case with only a lose timer stays at 5.
    win->goTo = c.goTo;
    lose->anyTime = c.loseTime;
    win->time = c.winTime;
    lose->time = c.loseLeft;
    // Set before the kill because completion is checked when the unit leaves; the last case has
    // every other condition met and still must not change.
    level->complete = c.complete;
    // The whole chain runs in this line: Fighter registers the mob, Die raises OnDie, the
    // fixture's listener unregisters it, and the clocks change.
    Fighter(Faction::enemy, UnitType::mob)->Die({});
    EXPECT_FLOAT_EQ(win->time, c.winAfter);
    EXPECT_FLOAT_EQ(lose->time, c.loseAfter);
  }
}

TEST_F(CharacterCounterTest, TimeLabelsCarryTheirText) {
  engine::GameObject* stage = world.scene.CreateGameObject("Section 0");
  auto* win = stage->AddComponent<FakeClock>();
  win->survive = 1;
  win->time = 10;
  world.scene.CreateGameObject("Level")->AddComponent<FakeLevel>()->stage = stage;
  auto* labels = world.scene.CreateGameObject("Canvas")->AddComponent<EffectPoolerCanvasUI>();
  engine::Template sub("fx/sub.json", {{"name", "Fx Time Substraction"}});
  labels->objPool = {&sub};
  // Instances of this label carry a text hook; give the first one its own.
  engine::GameObject* first = labels->Generate("Fx Time Substraction");
  auto* text = first->AddComponent<FakeLabel>();
  // An inactive instance is free for reuse. Switching it off makes the next request for this label
  // return this object, with its text hook, instead of a new one.
  first->SetActive(false);
  // Called directly, with no kill. There is a survival objective with 10 seconds left, so it takes
  // the subtracting path, the only one this pool has a label for.
  counter->TimeAdditionOrSubstraction();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(text->text, "-2 sec");
}

}  // namespace
