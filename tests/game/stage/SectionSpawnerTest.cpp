// Waves: the queue drawn from a card by weight against its budget, the bounded fill on
// cards that could never end it, and, on the shipped wave stages, the pool of units alive
// at once, the per-name limit, one door or two, and the rift gate that produces units.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/campaign/SpawnDraw.h"
#include "game/campaign/SpawnerCard.h"
#include "game/character/Character_Audio.h"
#include "game/stage/EnemySpawner.h"
#include "game/stage/SectionBase.h"
#include "game/stage/SectionSpawner.h"
#include "game/stage/Spawner_FromUnit.h"
#include "tests/game/stage/StageKit.h"

namespace stagetest {
namespace {

using game::SpawnerCard;
using game::UnitCard;

const engine::Template* T(const char* path) { return engine::Assets::LoadTemplate(path); }
const engine::Template* Grunt() { return T("templates/fighters/Grunt.json"); }
const engine::Template* Brawler() { return T("templates/fighters/Brawler.json"); }

SpawnerCard Card(int budget, std::vector<UnitCard> cards, int pool = 3) {
  SpawnerCard c;
  c.segmentPoin = budget;
  c.maxSpawnPool = pool;
  c.unitSpawnedCard = std::move(cards);
  return c;
}

int Cost(const SpawnerCard& card, const std::vector<const engine::Template*>& queue) {
  int total = 0;
  for (const engine::Template* t : queue)
    for (const UnitCard& c : card.unitSpawnedCard)
      if (c.unitPrefab == t) {
        total += c.unitPoin;
        break;
      }
  return total;
}

TEST(SpawnQueue, DrawsUntilTheBudgetIsSpentAndOvershootsByAtMostTheLastUnit) {
  // Budget 5 with units costing 1 and 2: the fill stops as soon as the points reach 0 or
  // less, so the queue costs 5 or 6. Weights under 100 in all only repeat draws.
  struct Row {
    uint64_t seed;
    int gruntWeight, brawlerWeight;
  };
  const Row rows[] = {{1, 50, 50}, {2, 50, 50}, {3, 10, 90}, {4, 90, 10}, {5, 20, 15}, {6, 0, 40}, {7, 60, 40}};
  bool sawSix = false;
  for (const Row& r : rows) {
    SCOPED_TRACE("seed " + std::to_string(r.seed));
    engine::Random::Seed(r.seed);
    SpawnerCard card = Card(5, {{Grunt(), r.gruntWeight, 1, 0}, {Brawler(), r.brawlerWeight, 2, 0}});
    const auto queue = game::FillQueue(card);
    const int cost = Cost(card, queue);
    EXPECT_TRUE(cost == 5 || cost == 6) << cost;
    // Without its last unit the queue was still under budget.
    EXPECT_LT(cost - Cost(card, {queue.back()}), 5);
    if (r.gruntWeight == 0)
      for (const engine::Template* t : queue) EXPECT_EQ(t, Brawler());
    sawSix = sawSix || cost == 6;
  }
  EXPECT_TRUE(sawSix);
}

TEST(SpawnQueue, CardsThatCouldNeverEndAFillEndItAtOnce) {
  struct Row {
    const char* what;
    SpawnerCard card;
    size_t most;  // the queue holds at most this many
  };
  const Row rows[] = {
      {"weights all zero", Card(5, {{Grunt(), 0, 1, 0}, {Brawler(), 0, 2, 0}}), 0},
      {"no cards", Card(5, {}), 0},
      {"a card that costs nothing", Card(5, {{Grunt(), 100, 0, 0}}), 0},
      {"a card without its unit", Card(5, {{nullptr, 100, 1, 0}}), 0},
      {"no budget", Card(0, {{Grunt(), 100, 1, 0}}), 0},
      {"a free card beside a paid one", Card(5, {{Grunt(), 50, 0, 0}, {Brawler(), 50, 1, 0}}), 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    engine::Random::Seed(3);
    EXPECT_LE(game::FillQueue(r.card).size(), r.most);
  }
  // A budget far beyond reason is cut at the fill's bound.
  EXPECT_EQ(game::FillQueue(Card(100000, {{Grunt(), 100, 1, 0}})).size(), static_cast<size_t>(game::kMaxQueuedPerFill));
}

TEST(SpawnQueue, NamesAndTheirLimitsComeFromTheCharacterData) {
  SpawnerCard card = Card(5, {{Grunt(), 50, 1, 0}, {Brawler(), 50, 2, 1}});
  EXPECT_EQ(game::UnitNameOf(Grunt()), "Grunt");
  EXPECT_EQ(game::NameLimit(card, "Brawler"), 1);
  EXPECT_EQ(game::NameLimit(card, "Grunt"), game::kNoNameLimit);    // 0: no limit
  EXPECT_EQ(game::NameLimit(card, "Lancer"), game::kNoNameLimit);   // on no card
  EXPECT_EQ(game::UnitNameOf(T("templates/stage/RiftGate.json")), "");  // no Stats block
  // A variant takes its base's data; an override of the unit's part alone keeps the data.
  EXPECT_EQ(game::UnitNameOf(T("templates/fighters/DarerodIroBoss.json")), "Darerod Iro");
  const engine::Template typed("fixture.json", nlohmann::json::parse(R"({"name": "Typed Grunt",
      "components": [{"type": "UnitBase", "unitData": "characters/Grunt.json"}, {"type": "Stats"}],
      "override": {"UnitBase": {"type": "elite"}}})"));
  EXPECT_EQ(game::UnitNameOf(&typed), "Grunt");
}

class SectionSpawnerTest : public ArenaTest {
 protected:
  // Loads a wave stage with the automatic attempts held off, and steps until play is ready.
  game::SectionSpawner& LoadWaves(const std::string& stage) {
    Load(stage);
    game::SectionSpawner* s = level().Section(0)->GetComponent<game::SectionSpawner>();
    s->spawnInterval = 1000.0f;
    EXPECT_TRUE(StepUntil([] { return game::GameManager::IsReady(); }, 5.0f));
    s->spawnQueue.clear();
    return *s;
  }
  void UseCard(game::SectionSpawner& s, std::vector<UnitCard> cards, int pool) {
    card_ = Card(5, std::move(cards), pool);
    card_.spawnInterval = 1000.0f;
    s.SetCard(&card_);
  }
  static std::string NameOf(const engine::Ref<engine::GameObject>& g) {
    const auto* u = g->GetComponent<game::UnitBase>();
    return u && u->unitData ? u->unitData->unitName : "";
  }
  SpawnerCard card_;
};

TEST_F(SectionSpawnerTest, PoolHoldsTheMostAliveAndFreesPlacesOfUnitsGoneAnyWay) {
  game::SectionSpawner& s = LoadWaves("stages/test/waves.json");
  UseCard(s, {{Grunt(), 100, 1, 0}}, 3);
  s.spawnQueue.assign(6, Grunt());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.Spawn());
  EXPECT_FALSE(s.Spawn());  // three alive: the fourth waits
  EXPECT_EQ(s.spawnQueue.size(), 3u);
  for (const auto& g : s.spawnedunits) {
    const auto* u = g->GetComponent<game::UnitBase>();
    EXPECT_EQ(u->unitFaction, game::Faction::enemy);
    EXPECT_EQ(&g->transform().parent()->gameObject(), s.spawnedUnitsCont.Get());
  }
  s.spawnedunits.front()->GetComponent<game::UnitBase>()->Die({});
  EXPECT_TRUE(s.Spawn());  // a death frees a place at the next attempt
  // A unit removed without dying (off the map) frees its place too.
  engine::Component::Destroy(s.spawnedunits.front().Get());
  Step(kFrame);
  EXPECT_TRUE(s.Spawn());
  EXPECT_EQ(s.AliveCount(), 3);
  EXPECT_EQ(s.Record()->spawned, 5);
  EXPECT_EQ(s.Record()->mostAlive, 3);
}

TEST_F(SectionSpawnerTest, NameAtItsLimitIsSwappedForAnotherOrWaits) {
  game::SectionSpawner& s = LoadWaves("stages/test/waves.json");
  UseCard(s, {{Brawler(), 50, 2, 1}, {Grunt(), 50, 1, 0}}, 5);
  s.spawnQueue.assign(3, Brawler());
  ASSERT_TRUE(s.Spawn());
  ASSERT_TRUE(s.Spawn());
  ASSERT_TRUE(s.Spawn());
  EXPECT_EQ(NameOf(s.spawnedunits[0]), "Brawler");
  EXPECT_EQ(NameOf(s.spawnedunits[1]), "Grunt");  // one Brawler alive: the next is replaced
  EXPECT_EQ(NameOf(s.spawnedunits[2]), "Grunt");

  // Every card of the limited name: the queued unit keeps its place and nothing comes out.
  UseCard(s, {{Brawler(), 100, 2, 1}}, 5);
  s.spawnQueue.assign(1, Brawler());
  EXPECT_FALSE(s.Spawn());
  EXPECT_EQ(s.spawnQueue.size(), 1u);
  s.spawnedunits[0]->GetComponent<game::UnitBase>()->Die({});
  EXPECT_TRUE(s.Spawn());
}

TEST_F(SectionSpawnerTest, UnlimitedSpawnRefillsButAnEmptyRefillOnlyWaits) {
  game::SectionSpawner& s = LoadWaves("stages/test/waves.json");
  UseCard(s, {{Grunt(), 100, 1, 0}}, 10);
  s.unlimitedSpawn = false;
  EXPECT_FALSE(s.Spawn());  // a used-up limited queue stops the waves
  s.unlimitedSpawn = true;
  EXPECT_TRUE(s.Spawn());
  EXPECT_EQ(s.spawnQueue.size(), 4u);  // refilled with 5 points of 1, one let out
  card_.segmentPoin = 0;
  s.spawnQueue.clear();
  EXPECT_FALSE(s.Spawn());
}

TEST_F(SectionSpawnerTest, OneDoorIsUsedWithThePlayerInFrontOfItTwoDoorsAvoidIt) {
  {
    game::SectionSpawner& s = LoadWaves("stages/test/waves.json");
    ASSERT_EQ(s.doorSpawner.size(), 1u);
    game::EnemySpawner* door = s.doorSpawner[0].Get();
    player()->transform().SetPosition(door->transform().position() + engine::Vec2{0.3f, 0.05f});
    Step(kFrame);
    EXPECT_FALSE(door->readySpawn);
    s.spawnQueue.assign(2, Grunt());
    EXPECT_TRUE(s.Spawn());
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(s.spawnedunits[0]->transform().position().x, door->transform().position().x, 0.01f);
  }
  engine::SceneManager::Shutdown();
  game::SectionSpawner& s = LoadWaves("stages/test/waves_two_doors.json");
  ASSERT_EQ(s.doorSpawner.size(), 2u);
  game::EnemySpawner* blocked = s.doorSpawner[0].Get();
  game::EnemySpawner* free = s.doorSpawner[1].Get();
  player()->transform().SetPosition(blocked->transform().position() + engine::Vec2{0.3f, 0.05f});
  Step(kFrame);
  EXPECT_FALSE(blocked->readySpawn);
  EXPECT_TRUE(free->readySpawn);
  s.maxSpawnPool = 20;
  s.spawnQueue.assign(12, Grunt());
  int failed = 0;
  for (int i = 0; i < 12; ++i) failed += s.Spawn() ? 0 : 1;
  EXPECT_GT(failed, 0);  // attempts that picked the player's door
  EXPECT_EQ(static_cast<int>(s.spawnedunits.size()), 12 - failed);
  for (const auto& g : s.spawnedunits) EXPECT_NEAR(g->transform().position().x, free->transform().position().x, 0.01f);
  // A failed attempt closes every door.
  EXPECT_FALSE(free->IsOpen() && blocked->IsOpen());
}

TEST_F(SectionSpawnerTest, DoorClanksOnceOnEachChangeAndHumsWhileOpen) {
  game::SectionSpawner& s = LoadWaves("stages/test/waves.json");
  game::EnemySpawner* door = s.doorSpawner[0].Get();
  game::Character_Audio* audio = door->audioC.Get();
  ASSERT_TRUE(audio && audio->source);
  std::vector<std::string> played;
  auto listening = audio->OnPlay.Connect([&](const engine::AudioClip* c) { played.push_back(c ? c->name() : "?"); });
  door->CloseSound();  // it starts closed: nothing to play
  EXPECT_TRUE(played.empty());
  door->SetOpen(true);
  door->OpenSound();
  door->OpenSound();
  EXPECT_EQ(played, std::vector<std::string>{"door_on"});
  Step(game::EnemySpawner::kStayDelay + 0.1f);
  EXPECT_EQ(audio->source->clip, audio->GetClip("Stay"));
  EXPECT_TRUE(audio->source->loop);
  door->SetOpen(false);
  door->CloseSound();
  door->CloseSound();
  EXPECT_EQ(played.size(), 2u);
  EXPECT_FALSE(audio->source->loop);
}

TEST_F(SectionSpawnerTest, WavesWaitForTheFightAndRestDuringTheWalkAndOnceTheSectionIsCleared) {
  Load("stages/test/waves.json");
  game::SectionSpawner* s = level().Section(0)->GetComponent<game::SectionSpawner>();
  Step(2.0f);
  EXPECT_EQ(s->Record()->spawned, 0);  // nothing before play is ready
  Step(3.0f);                          // ready at 2.1 s; attempts every 2.5 s
  EXPECT_EQ(s->Record()->spawned, 1);
  game::GameManager::instance->isGameInTransition = true;
  Step(5.0f);
  EXPECT_EQ(s->Record()->spawned, 1);  // nobody comes out during the walk to the next section
  game::GameManager::instance->isGameInTransition = false;
  level().isStageComplete = true;
  Step(5.0f);
  EXPECT_EQ(s->Record()->spawned, 1);
}

TEST_F(SectionSpawnerTest, SectionWithoutACardNeverSpawns) {
  Load("stages/stage_01.json", true);
  Step(30.0f);
  for (const game::SpawnerRecord& r : game::SectionSpawner::records) {
    EXPECT_EQ(r.queued, 0) << r.section;
    EXPECT_EQ(r.spawned, 0) << r.section;
  }
  EXPECT_EQ(game::SectionSpawner::records.size(), 3u);
}

class ProducerTest : public SectionSpawnerTest {
 protected:
  game::Spawner_FromUnit& Gate() {
    auto gates = level().Section(0)->GetComponentsInChildren<game::Spawner_FromUnit>();
    EXPECT_EQ(gates.size(), 1u);
    return *gates.front();
  }
};

TEST_F(ProducerTest, GateProducesUnderItsSectionWithinItsLimitsAndTakesThemDown) {
  LoadWaves("stages/test/waves_two_doors.json");
  game::Spawner_FromUnit& gate = Gate();
  gate.maxSpawnCount = 3;
  auto* section = level().Section(0)->GetComponent<game::SectionBase>();
  engine::GameObject* a = gate.Produce();
  engine::GameObject* b = gate.Produce();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(gate.Produce(), nullptr);  // two alive at once
  EXPECT_EQ(a->transform().parent(), section->presetUnit.Get());
  EXPECT_EQ(a->GetComponent<game::UnitBase>()->unitFaction, game::Faction::enemy);
  EXPECT_EQ(a->layer(), engine::Layers::NameToLayer("Enemy"));
  a->GetComponent<game::UnitBase>()->Die({});
  engine::GameObject* c = gate.Produce();
  ASSERT_TRUE(c);
  c->GetComponent<game::UnitBase>()->Die({});
  EXPECT_EQ(gate.Produce(), nullptr);  // three over its life, however many died
  EXPECT_EQ(gate.spawnCount(), 3);

  gate.GetComponent<game::UnitBase>()->Die({});
  EXPECT_FALSE(b->GetComponent<game::UnitBase>()->isAlive);  // in the same frame
  EXPECT_TRUE(gate.spawnnedUnits.empty());
}

TEST_F(ProducerTest, GateWaitsForTheFightAndStopsWhenTheSectionIsClearedOrTheBattleOver) {
  Load("stages/test/waves_two_doors.json");
  level().Section(0)->GetComponent<game::SectionSpawner>()->spawnInterval = 1000.0f;
  game::Spawner_FromUnit& gate = Gate();
  Step(2.0f);
  EXPECT_EQ(gate.spawnCount(), 0);  // not ready yet
  Step(2.2f + gate.spawnInterval);
  EXPECT_EQ(gate.spawnCount(), 1);
  level().isStageComplete = true;
  Step(3.0f * gate.spawnInterval);
  EXPECT_EQ(gate.spawnCount(), 1);
  level().isStageComplete = false;
  game::GameManager::instance->GameOver(false);
  Step(3.0f * gate.spawnInterval);
  EXPECT_EQ(gate.spawnCount(), 1);  // nor once the battle is over
}

}  // namespace
}  // namespace stagetest
