// The summoners on their shipped templates: the smash monster's boulders, replaced at
// each summon, and the spider-mech tank's crawlers, limited while alive and in all, and
// taken with the tank when it dies; and the tank's cannon with its recoil.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/character/CharacterSkill.h"
#include "game/destructibles/RockBoulder.h"
#include "game/skills/Skill_SmashMonster.h"
#include "game/skills/Skill_SpidermechTank.h"
#include "game/skills/Skill_ThunderSpeedster.h"
#include "game/skills/ThunderStrike.h"
#include "tests/game/skills/ArenaDummies.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

constexpr const char* kTank = "templates/fighters/SpidermechTank.json";
constexpr const char* kSmash = "templates/fighters/SmashMonster.json";

struct TankArena {
  TankArena() {
    arena.Floor(-40, 40);
    tank = arena.Spawn(kTank, 0.0f, {.side = Faction::enemy});
    arena.Frames(2);
    skill = dynamic_cast<Skill_SpidermechTank*>(tank.skills);
  }
  UnitBase* Crawler(size_t i) const {
    engine::GameObject* g = i < skill->spawnnedCrawler.size() ? skill->spawnnedCrawler[i].Get() : nullptr;
    return g ? g->GetComponent<UnitBase>() : nullptr;
  }
  kit::Arena arena;
  kit::Fighter tank;
  Skill_SpidermechTank* skill = nullptr;
};

TEST(SummonTest, TheTankThrowsCrawlersOfItsSideBackwardUpToItsLimitsAlive) {
  TankArena t;
  ASSERT_NE(t.skill, nullptr);
  ASSERT_EQ(t.skill->maxAliveCrawler, 2);
  t.skill->ActionSkill("SpawnSpiderCrawler");
  UnitBase* first = t.Crawler(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->unitFaction, Faction::enemy);
  EXPECT_EQ(first->gameObject().layer(), t.tank.go->layer());
  EXPECT_TRUE(first->GetComponent<Stats>()->isNotCountAsEnemy);
  const engine::Vec2 v = first->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_LT(v.x, 0.0f) << "behind a tank facing right";
  EXPECT_GT(v.y, 0.0f) << "and up";
  EXPECT_TRUE(t.tank.skill->requirementSkillDReady);
  t.skill->ActionSkill("SpawnSpiderCrawler");
  EXPECT_FALSE(t.tank.skill->requirementSkillDReady) << "two alive: no third";
  first->ReceiveInstantDamage(99999.0f, {});
  EXPECT_EQ(t.skill->spawnnedCrawler.size(), 1u);
  EXPECT_TRUE(t.tank.skill->requirementSkillDReady) << "one died: D again";
}

TEST(SummonTest, TheThrowPastTheTanksPoolSwitchesSkillDOffForGood) {
  TankArena t;
  ASSERT_EQ(t.skill->maxPoolCrawler, 3);
  for (int i = 0; i < 3; ++i) {
    t.skill->ActionSkill("SpawnSpiderCrawler");
    EXPECT_TRUE(t.tank.skill->isSkillDOn) << "throw " << i + 1;
    for (size_t c = 0; c < t.skill->spawnnedCrawler.size(); ++c)
      if (UnitBase* u = t.Crawler(c)) u->ReceiveInstantDamage(99999.0f, {});
  }
  t.skill->ActionSkill("SpawnSpiderCrawler");
  EXPECT_FALSE(t.tank.skill->isSkillDOn) << "the fourth throw";
  EXPECT_EQ(t.skill->currentPoolCrawler, 4);
}

TEST(SummonTest, TheTanksDeathKillsEveryCrawlerStillAliveAndSkipsOneThatVanished) {
  TankArena t;
  t.skill->ActionSkill("SpawnSpiderCrawler");
  t.skill->ActionSkill("SpawnSpiderCrawler");
  t.skill->ActionSkill("SpawnSpiderCrawler");  // blocked by the brain, not by the action
  ASSERT_EQ(t.skill->spawnnedCrawler.size(), 3u);
  // One leaves the scene without a death (a pit, the section's end).
  t.arena.scene().Destroy(t.skill->spawnnedCrawler[1].Get());
  t.arena.Frames(1);
  std::vector<UnitBase*> alive{t.Crawler(0), t.Crawler(2)};
  ASSERT_TRUE(alive[0] && alive[1]);
  t.tank.unit->ReceiveInstantDamage(99999.0f, {});
  EXPECT_TRUE(t.skill->spawnnedCrawler.empty());
  for (UnitBase* u : alive) {
    EXPECT_FALSE(u->isAlive);
    EXPECT_GT(u->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f) << "thrown up as it dies";
  }
}

TEST(SummonTest, TheTanksCannonShotFliesAheadAndKicksTheTankBack) {
  for (float facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter tank = arena.Spawn(kTank, 0.0f, {.side = Faction::enemy, .facing = facing});
    testing::ArenaDummies d{arena};
    UnitBase* foe = d.Dummy({facing * 6.0f, 1.9f}, Faction::player);
    arena.Frames(2);
    tank.skills->LaunchBullet();
    EXPECT_LT(tank.velocity().x * facing, 0.0f) << "recoil away from the shot";
    arena.Step(1.0f);
    EXPECT_GT(testing::ArenaDummies::Damage(foe), 0.0f);
  }
}

TEST(SummonTest, ASecondRockSummonBreaksTheFirstSetAndRaisesOneAtEverySpawnPoint) {
  kit::Arena arena;
  arena.Floor(-40, 40);
  kit::Fighter m = arena.Spawn(kSmash, 0.0f, {.side = Faction::enemy});
  arena.Frames(2);
  auto* s = dynamic_cast<Skill_SmashMonster*>(m.skills);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->spawnPoint.size(), 2u);
  s->ActionSkill("SpawnRock");
  ASSERT_EQ(s->spawnnedRock.size(), 2u);
  std::vector<engine::Ref<engine::GameObject>> first = s->spawnnedRock;
  for (size_t i = 0; i < first.size(); ++i) {
    auto* rock = first[i]->GetComponent<RockBoulder>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->hit.hitSource.Get(), m.go) << "armed by the monster";
    const engine::Vec2 at = s->spawnPoint[i]->position();
    EXPECT_NEAR(first[i]->transform().position().x, at.x, 0.01f);
  }
  // One is broken before the next summon: its entry is dropped, not broken twice.
  first[0]->GetComponent<RockBoulder>()->RockDestroy();
  arena.Step(0.5f);
  s->ActionSkill("SpawnRock");
  arena.Step(0.5f);
  EXPECT_FALSE(first[0]) << "broken";
  EXPECT_FALSE(first[1]) << "broken by the second summon";
  ASSERT_EQ(s->spawnnedRock.size(), 2u);
  for (auto& r : s->spawnnedRock) EXPECT_TRUE(r) << "a new set";
}

TEST(SummonTest, TheMonstersRocksCrumbleWithoutABlastWhenItDiesOrLeaves) {
  enum class End { Dies, Leaves };
  for (End end : {End::Dies, End::Leaves}) {
    SCOPED_TRACE(end == End::Dies ? "dies" : "leaves the scene");
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter m = arena.Spawn(kSmash, 0.0f, {.side = Faction::enemy});
    testing::ArenaDummies d{arena};
    arena.Frames(2);
    auto* s = dynamic_cast<Skill_SmashMonster*>(m.skills);
    ASSERT_NE(s, nullptr);
    s->ActionSkill("SpawnRock");
    std::vector<engine::Ref<engine::GameObject>> rocks = s->spawnnedRock;
    ASSERT_EQ(rocks.size(), 2u);
    arena.Step(RockBoulder::kInertSeconds + 0.1f);
    // One rock is batted at a foe a few steps ahead, the other still stands.
    const engine::Vec2 at = rocks[0]->transform().position();
    UnitBase* foe = d.Dummy({at.x + 5.0f, 1.0f}, Faction::player);
    Hit bat;
    bat.hitSource = m.go;
    bat.force = {6.0f, 2.0f};
    bat.ApplyHitUnitBase(rocks[0].Get());
    ASSERT_TRUE(rocks[0]->GetComponent<RockBoulder>()->isActive);
    if (end == End::Dies) m.unit->ReceiveInstantDamage(99999.0f, {});
    else arena.scene().Destroy(m.go);
    arena.Step(2.0f);
    for (auto& r : rocks) EXPECT_FALSE(r) << "crumbled";
    EXPECT_EQ(testing::ArenaDummies::Damage(foe), 0.0f) << "the batted rock no longer bursts";
  }
}

TEST(SummonTest, SummonsAndStrikesGoOnWhenTheirSummonerVanishesWithoutDying) {
  // The tank leaves the scene (the end of a section, a pit) without a death: its crawlers
  // fight on, and one dying later finds no tank to tell.
  {
    TankArena t;
    t.skill->ActionSkill("SpawnSpiderCrawler");
    engine::Ref<engine::GameObject> crawler = t.skill->spawnnedCrawler.front();
    t.arena.scene().Destroy(t.tank.go);
    t.arena.Step(0.5f);
    ASSERT_TRUE(crawler);
    UnitBase* u = crawler->GetComponent<UnitBase>();
    EXPECT_TRUE(u->isAlive);
    u->ReceiveInstantDamage(99999.0f, {});
    t.arena.Step(0.5f);
    EXPECT_FALSE(u->isAlive);
  }
  // The speedster vanishes mid-storm: the strikes already falling finish and switch off.
  {
    kit::Arena arena;
    arena.Floor(-40, 40);
    kit::Fighter f = arena.Spawn("templates/fighters/ThunderSpeedster.json", 0.0f, {.side = Faction::player});
    arena.Frames(2);
    auto* s = dynamic_cast<Skill_ThunderSpeedster*>(f.skills);
    ASSERT_NE(s, nullptr);
    s->ActionSkill("ThunderStrikeActivated");
    arena.Step(s->thunderStrikeSpawnRate * 2.5f);
    ASSERT_GT(s->strikesSpawned, 0);
    arena.scene().Destroy(f.go);
    arena.Step(4.0f);
    for (ThunderStrike* strike : arena.scene().FindObjectsOfType<ThunderStrike>())
      EXPECT_FALSE(strike->hitActive) << "every strike closed its window";
  }
}

}  // namespace
}  // namespace game
