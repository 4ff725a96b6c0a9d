// The named effect pools: reuse of switched-off instances, growth, the name rules of
// the world and interface pools, and the two components that travel with effects.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/props/EffectDisable.h"
#include "game/props/EffectPooler.h"
#include "game/props/EffectPoolerCanvasUI.h"
#include "game/props/EffectPoolerUI.h"
#include "game/props/EffectRandomize.h"

using namespace game;
using engine::Template;

namespace {

// Builds the small JSON templates that the pool tests turn into instances. A test puts such
// templates into a pool's objPool and calls Generate, which reuses a switched-off instance or adds
// one to that template's list in fxPoolingList. Without components an effect has no timer and
// stays busy until the test switches it off, which is how the tests decide between growth and
// reuse.
nlohmann::json Fx(const std::string& name, nlohmann::json components = nlohmann::json::array()) {
  return {{"name", name}, {"components", components}};
}

class EffectPoolerTest : public ::testing::Test {
 protected:
  // Time and the random generator are shared by the whole process, so both are set back here; the
  // fixed seed makes the random turns and sizes repeatable.
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(7);
  }
  engine::Scene scene;
};

TEST_F(EffectPoolerTest, WorldPoolReusesAFreeInstanceAndGrowsWhenAllAreBusy) {
  Template spark("fx/spark.json", Fx("spark", {{{"type", "EffectDisable"}, {"disableTimer", 0.5}}}));
  auto* pool = scene.CreateGameObject("Pool")->AddComponent<EffectPooler>();
  // The templates arrive after the component was added and no frame runs before the first
  // Generate, so the pool has to make its lists on demand.
  pool->objPool = {&spark};
  EXPECT_EQ(EffectPooler::instance, pool);

  engine::GameObject* a = pool->Generate("spark", {1, 2});
  engine::GameObject* b = pool->Generate("spark", {3, 4});
  // Index 0 is the same template that the name "spark" finds, so this instance joins the same list
  // and brings it to three.
  engine::GameObject* c = pool->Generate(0, {5, 6});
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a != b && b != c && a != c) << "three busy effects, three instances";
  EXPECT_EQ(a->transform().parent(), &pool->transform());
  EXPECT_EQ(c->transform().position(), engine::Vec2(5, 6));
  EXPECT_EQ(pool->fxPoolingList[0].effectPooled.size(), 3u);

  // 0.6 s is past the effect's disableTimer of 0.5 s, so the three instances are free again.
  scene.StepSeconds(0.6f);  // each switches itself off
  EXPECT_FALSE(a->activeSelf());
  engine::GameObject* again = pool->Generate("spark", {7, 8});
  EXPECT_EQ(again, a) << "the first free instance in creation order";
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), engine::Vec2(7, 8));
  EXPECT_EQ(pool->fxPoolingList[0].effectPooled.size(), 3u);
  // The reused effect has run 0.3 s of its 0.5 s here and 0.6 s after the next step. A timer that
  // kept its old count would have ended it by now.
  scene.StepSeconds(0.3f);
  EXPECT_TRUE(again->activeSelf()) << "a reused effect gets its full time again";
  scene.StepSeconds(0.3f);
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(EffectPoolerTest, DestroyedInstancesAreSkippedNotChased) {
  Template spark("fx/spark.json", Fx("spark"));
  auto* pool = scene.CreateGameObject("Pool")->AddComponent<EffectPooler>();
  pool->objPool = {&spark};
  engine::GameObject* a = pool->Generate("spark", {});
  // Switched off first, this instance would be the first candidate for reuse. After the frame that
  // completes the destruction its list entry no longer leads to an object, so Generate has to pass
  // over it.
  a->SetActive(false);
  engine::Component::Destroy(a);
  scene.StepFrames(1);
  engine::GameObject* b = pool->Generate("spark", {});
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(EffectPoolerTest, NameRulesOfTheWorldAndInterfacePools) {
  Template first("fx/a.json", Fx("flash"));
  Template second("fx/b.json", Fx("flash"));
  Template other("fx/c.json", Fx("other"));
  engine::GameObject* root = scene.CreateGameObject("Pools");
  auto* world = root->AddComponent<EffectPooler>();
  auto* ui = scene.CreateGameObject("UI")->AddComponent<EffectPoolerUI>();
  auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<EffectPoolerCanvasUI>();
  // The order fixes the indices used in the cases: "other" is 0 and the two templates named
  // "flash" are 1 and 2. The world pool takes the first match and gives null for an unknown name;
  // the interface pools take the last match and fall back to index 0.
  for (EffectPoolBase* p : std::initializer_list<EffectPoolBase*>{world, ui, canvas}) p->objPool = {&other, &first, &second};

  struct Case {
    const char* pool;
    const char* name;
    int expectedIndex;  // -1: nothing shown
  } cases[] = {{"world", "flash", 1}, {"world", "nope", -1}, {"world", "Flash", -1},
               {"ui", "flash", 2},    {"ui", "nope", 0},     {"canvas", "flash", 2}, {"canvas", "nope", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pool) + " " + c.name);
    EffectPoolBase* pool = std::string(c.pool) == "world" ? static_cast<EffectPoolBase*>(world)
                           : std::string(c.pool) == "ui"  ? static_cast<EffectPoolBase*>(ui)
                                                          : static_cast<EffectPoolBase*>(canvas);
    // A pool has no lists before its first Generate, so the sizes are padded with zeros to three
    // entries and can be read at each expected index.
    std::vector<size_t> before;
    for (auto& l : pool->fxPoolingList) before.push_back(l.effectPooled.size());
    before.resize(3, 0);
    // Generate takes a position in the world pool and none in the interface pools, so the call
    // goes through the concrete pointer and not through the base.
    engine::GameObject* g = pool == world ? world->Generate(c.name, {})
                            : pool == ui  ? ui->Generate(c.name)
                                          : canvas->Generate(c.name);
    if (c.expectedIndex < 0) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_NE(g, nullptr);
    // Nothing is switched off in this loop, so a shown effect is a new instance at the back of its
    // list.
    EXPECT_EQ(pool->fxPoolingList[c.expectedIndex].effectPooled.size(), before[c.expectedIndex] + 1);
    EXPECT_EQ(pool->fxPoolingList[c.expectedIndex].effectPooled.back().Get(), g);
  }
  // The "nope" case already left one busy instance of "other" in this pool, so the direct call
  // makes it two.
  ui->CallFXDirect("other");
  EXPECT_EQ(ui->fxPoolingList[0].effectPooled.size(), 2u);
}

TEST_F(EffectPoolerTest, InterfacePoolLeavesTheInstanceWhereItIs) {
  nlohmann::json label = Fx("label");
  label["position"] = {100, 50};
  Template t("fx/label.json", label);
  auto* pool = scene.CreateGameObject("Canvas")->AddComponent<EffectPoolerCanvasUI>();
  pool->objPool = {&t};
  engine::GameObject* g = pool->Generate("label");
  EXPECT_EQ(g->transform().localPosition(), engine::Vec2(100, 50));
  // The template's position counts only when the instance is made. Moved to (1, 1) and reused, it
  // stays there and does not return to (100, 50).
  g->transform().SetLocalPosition({1, 1});
  g->SetActive(false);
  EXPECT_EQ(pool->Generate("label"), g);
  EXPECT_EQ(g->transform().localPosition(), engine::Vec2(1, 1));
}

TEST_F(EffectPoolerTest, EmptyPoolsAndShortListsAreSafe) {
  auto* ui = scene.CreateGameObject("UI")->AddComponent<EffectPoolerUI>();
  // Even the fallback to index 0 finds nothing when the pool has no templates.
  EXPECT_EQ(ui->Generate("anything"), nullptr);
  auto* world = scene.CreateGameObject("World")->AddComponent<EffectPooler>();
  EXPECT_EQ(world->Generate(3, {}), nullptr);
  EXPECT_EQ(world->Generate(-1, {}), nullptr);
  Template t("fx/t.json", Fx("t"));
  // Index 0 is usable and index 1 is a null entry, so asking for 1 gives null although the index
  // is within the list.
  world->objPool = {&t, nullptr};
  world->fxPoolingList.clear();  // a template without its list is still pooled
  EXPECT_NE(world->Generate("t", {}), nullptr);
  EXPECT_EQ(world->Generate(1, {}), nullptr);
}

TEST_F(EffectPoolerTest, RandomizeGivesEachTakeANewTurnOrSize) {
  Template spin("fx/spin.json", Fx("spin", {{{"type", "EffectRandomize"}, {"randomType", "rotate"}}}));
  Template grow("fx/grow.json", Fx("grow", {{{"type", "EffectRandomize"}, {"randomType", "scale"}}}));
  auto* pool = scene.CreateGameObject("Pool")->AddComponent<EffectPooler>();
  pool->objPool = {&spin, &grow};
  std::vector<float> turns, sizes;
  for (int i = 0; i < 20; ++i) {
    // Both instances are switched off at the end of each round, so from the second round on this
    // is a reuse. The new turn or size must therefore come with each showing and not only with
    // creation.
    engine::GameObject* s = pool->Generate("spin", {});
    engine::GameObject* g = pool->Generate("grow", {});
    float r = s->transform().localRotation();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 359);
    EXPECT_EQ(r, std::floor(r)) << "whole degrees";
    engine::Vec2 sc = g->transform().localScale();
    EXPECT_GE(sc.x, EffectRandomize::kMinScale);
    EXPECT_LE(sc.x, EffectRandomize::kMaxScale);
    EXPECT_EQ(sc.x, sc.y);
    turns.push_back(r);
    sizes.push_back(sc.x);
    s->SetActive(false);
    g->SetActive(false);
  }
  EXPECT_EQ(pool->fxPoolingList[0].effectPooled.size(), 1u) << "one instance, reused";
  // std::unique removes only neighbouring duplicates, so the values are sorted first. The distance
  // it leaves is the number of distinct values; asking for more than 10 of 20 leaves room for
  // chance repeats.
  std::sort(turns.begin(), turns.end());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_GT(std::unique(turns.begin(), turns.end()) - turns.begin(), 10);
  EXPECT_GT(std::unique(sizes.begin(), sizes.end()) - sizes.begin(), 10);
}

TEST_F(EffectPoolerTest, InstanceClearsWhenThePoolGoes) {
  auto* pool = scene.CreateGameObject("Pool")->AddComponent<EffectPooler>();
  EXPECT_EQ(EffectPooler::instance, pool);
  engine::Component::Destroy(&pool->gameObject());
  // The destruction takes effect with the frame, and the static pointer must be empty afterwards
  // so that later callers do not reach a dead pool.
  scene.StepFrames(1);
  EXPECT_EQ(EffectPooler::instance, nullptr);
}

}  // namespace

namespace {

// Loads the shipped pool instead of a fixture, so a renamed or missing effect template shows up
// here as a null from Generate.
TEST(ShippedEffectsTest, TheBattlePoolOffersEveryNamedEffect) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject* root = engine::Instantiate(engine::Assets::LoadTemplate("templates/fx/EffectPooler.json"), scene);
  ASSERT_NE(root, nullptr);
  auto* pool = root->GetComponent<EffectPooler>();
  ASSERT_NE(pool, nullptr);
  for (const char* name : {"damage_hit", "damage_block", "effect_jump", "hit_spark", "hit_spark_heavy"}) {
    SCOPED_TRACE(name);
    engine::GameObject* fx = pool->Generate(name, {2, 1});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name(), name);
    EXPECT_NE(fx->GetComponent<EffectDisable>(), nullptr) << "every pooled effect hands itself back";
  }
  // One second has to outlast the timer of each effect shown above; one still active would keep
  // its instance from being reused.
  scene.StepSeconds(1.0f);
  for (auto& list : pool->fxPoolingList)
    for (auto& ref : list.effectPooled) EXPECT_FALSE(ref->activeSelf());
}

}  // namespace
