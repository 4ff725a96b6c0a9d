// The Training scene run headless the way the executable runs it: the scene built by
// name, the input script fed before each frame, the run report read at the end.
#include "engine/assets/SourceDir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "game/ai/AI_Basic.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/report/BattleReport.h"
#include "game/run/LaunchOptions.h"
#include "game/run/RunReport.h"
#include "game/input/HUD_PlayerController.h"
#include "game/input/PlayerController.h"
#include "game/units/CharacterData.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the headless executable's frame

class TrainingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(0);  // the executable's default, so a run here replays one there
    engine::Physics::LoadSettings();
    engine::UseSceneFiles();
    Launch().fighter.clear();
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Input::Reset();
    Launch().fighter.clear();
  }

  engine::Scene& Load() {
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Training"));
    return *engine::SceneManager::activeScene();
  }

  // Steps `seconds` of frames, firing the script's events due at each frame's start
  // (as the executable's frame loop does); `each` runs after every frame.
  template <class F>
  void Run(engine::InputScript* script, float seconds, F&& each) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
      if (script) script->Advance(elapsed);
      engine::SceneManager::Step(kFrame);
      elapsed += kFrame;
      each();
    }
  }
  void Run(float seconds) {
    Run(nullptr, seconds, [] {});
  }

  static engine::GameObject* Player() {
    auto* hub = PlayerController::instance ? PlayerController::instance->mainControl.Get() : nullptr;
    return hub ? &hub->gameObject() : nullptr;
  }

  static const nlohmann::json* Unit(const nlohmann::json& report, const std::string& name) {
    for (const auto& u : report["units"])
      if (u["name"] == name) return &u;
    return nullptr;
  }

  double elapsed = 0.0;
};

// The shipped script walks onto the platform, drops back to the street and lands the
// whole three-step combo on the first dummy: exactly the combo's damage comes off it,
// nothing off anyone else, and the report says so.
TEST_F(TrainingSceneTest, ComboScriptTakesExactlyTheComboDamageOffTheFirstDummy) {
  engine::InputScript script;
  ASSERT_TRUE(engine::InputScript::LoadFile((engine::SourceDir() / "tests/fixtures/scripts/training_combo.txt").string(), script));
  ASSERT_TRUE(script.errors().empty());
  engine::Scene& scene = Load();
  engine::GameObject* platform = scene.Find("Platform");
  ASSERT_NE(platform, nullptr);
  const auto* deck = platform->GetComponent<engine::BoxCollider2D>();
  const float platformX = platform->transform().position().x;
  const float platformTop = platform->transform().position().y + deck->size().y * 0.5f;
  const float half = deck->size().x * 0.5f;

  bool stoodOnPlatform = false;
  float lowestOnPlatformRun = 1e9f;
  Run(&script, 5.0f, [&] {
    engine::GameObject* p = Player();
    if (!p) return;
    auto* stats = p->GetComponent<Stats>();
    engine::Vec2 at = p->transform().position();
    if (stats->onGround && std::abs(at.y - platformTop) < 0.1f && std::abs(at.x - platformX) < half)
      stoodOnPlatform = true;
    if (stoodOnPlatform) lowestOnPlatformRun = std::min(lowestOnPlatformRun, at.y);
  });
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(stoodOnPlatform) << "the jump never landed on the platform";
  EXPECT_LT(lowestOnPlatformRun, 0.1f) << "the fighter never dropped back to the street";

  engine::GameObject* player = Player();
  ASSERT_NE(player, nullptr);
  const CharacterData* data = player->GetComponent<UnitBase>()->unitData;
  ASSERT_NE(data, nullptr);
  float combo = 0.0f;
  for (int step = 0; step < 3; ++step) combo += data->Damage * data->damageComboPercent[step];

  nlohmann::json report = RunReport::Build();
  EXPECT_EQ(report["player"]["kind"], "DarerodIro");
  EXPECT_EQ(report["player"]["health"], data->HP);
  EXPECT_EQ(report["hitsDealtByPlayer"], 3);
  EXPECT_EQ(report["hitsTakenByPlayer"], 0);
  EXPECT_EQ(report["kills"]["enemiesKilled"], 0);
  const nlohmann::json* first = Unit(report, "Training Dummy 1");
  const nlohmann::json* second = Unit(report, "Training Dummy 2");
  ASSERT_TRUE(first && second);
  const float dummyHp = engine::Assets::Load<CharacterData>("characters/TrainingDummy.json")->HP;
  EXPECT_FLOAT_EQ((*first)["health"].get<float>(), dummyHp - combo);
  EXPECT_FLOAT_EQ((*second)["health"].get<float>(), dummyHp);
  EXPECT_EQ((*first)["faction"], "enemy");
  EXPECT_EQ((*first)["alive"], true);
}

// Every fighter template can be the player's: it loads without content errors, and the
// scene hands it to the player input with the battle's player settings.
TEST_F(TrainingSceneTest, EachFighterTemplateBecomesThePlayersFighter) {
  const char* kinds[] = {"DarerodIro", "ReravarPrime", "TrainingDummy", "Grunt"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const std::string path = std::string("templates/fighters/") + kind + ".json";
    {
      auto json = engine::Assets::ReadJson(path);
      ASSERT_TRUE(json);
      engine::LoadContext ctx(path);
      engine::ValidateTemplate(*json, ctx);
      EXPECT_TRUE(ctx.errors().empty()) << (ctx.errors().empty() ? "" : ctx.errors().front());
    }
    engine::Time::Reset();
    Launch().fighter = path;
    Load();
    Run(0.2f);
    engine::GameObject* player = Player();
    ASSERT_NE(player, nullptr) << "the player input never found its fighter";
    auto* unit = player->GetComponent<UnitBase>();
    EXPECT_EQ(unit->unitFaction, Faction::player);
    EXPECT_EQ(unit->type, UnitType::bos);
    EXPECT_EQ(player->layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_EQ(std::filesystem::path(unit->unitData->assetPath()).stem().string(), kind);
    EXPECT_LE(player->GetComponent<CharacterSkill>()->cdSkillA, 0.0f) << "the player starts with skills ready";
    for (AI_Basic* brain : player->GetComponents<AI_Basic>()) EXPECT_FALSE(brain->enabled()) << "the player's brain is off";
    int thinking = 0;
    for (AI_Basic* brain : engine::SceneManager::activeScene()->FindObjectsOfType<AI_Basic>())
      if (&brain->gameObject() != player && brain->isActiveAndEnabled()) ++thinking;
    EXPECT_EQ(thinking, 1) << "the Grunt, and only it, thinks for itself";
    engine::SceneManager::Shutdown();
  }
}

// A --fighter that names nothing still gives a playable scene with the default fighter.
TEST_F(TrainingSceneTest, UnknownFighterFallsBackToTheDefault) {
  Launch().fighter = "templates/fighters/Nobody.json";
  Load();
  Run(0.2f);
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(RunReport::Build()["player"]["kind"], "DarerodIro");
}

// A fallen player's fighter comes back at the start, as the Grunt does, and the
// controls and the skill display take the new one: the street is for practice.
TEST_F(TrainingSceneTest, ThePlayersFighterComesBackAfterDying) {
  engine::Scene& scene = Load();
  Run(0.2f);
  engine::GameObject* first = Player();
  ASSERT_NE(first, nullptr);
  const engine::Vec2 start = first->transform().position();
  first->transform().SetPosition({start.x + 3.0f, start.y});
  const engine::ObjectId firstId = first->objectId();
  first->GetComponent<UnitBase>()->Die({0.0f, 0.0f});

  Run(3.5f);
  EXPECT_EQ(Player(), nullptr) << "the body is gone and no new fighter stands yet";
  Run(1.0f);
  engine::GameObject* second = Player();
  ASSERT_NE(second, nullptr) << "no fighter came back";
  EXPECT_NE(second->objectId(), firstId);
  EXPECT_TRUE(second->GetComponent<UnitBase>()->isAlive);
  EXPECT_EQ(second->GetComponent<UnitBase>()->unitFaction, Faction::player);
  EXPECT_NEAR(second->transform().position().x, start.x, 0.2f);
  EXPECT_LE(second->GetComponent<CharacterSkill>()->cdSkillA, 0.0f);
  auto* hud = scene.FindObjectOfType<HUD_PlayerController>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->player.Get(), second->GetComponent<CharacterMainController>());

  // And again: a second death is no different from the first.
  const engine::ObjectId secondId = second->objectId();
  second->GetComponent<UnitBase>()->Die({0.0f, 0.0f});
  Run(4.5f);
  ASSERT_NE(Player(), nullptr);
  // By id: the new fighter may well take the freed one's memory.
  EXPECT_NE(Player()->objectId(), secondId);
}

// Hits the player takes are counted apart from those it deals; a hit between two other
// units counts for neither.
TEST_F(TrainingSceneTest, ReportCountsHitsByWhoGaveAndTookThem) {
  engine::Scene& scene = Load();
  Run(0.2f);
  engine::GameObject* player = Player();
  engine::GameObject* dummy = scene.Find("Training Dummy 1");
  engine::GameObject* grunt = scene.Find("Grunt");
  ASSERT_TRUE(player && dummy && grunt);
  auto hit = [](engine::GameObject* from, engine::GameObject* to) {
    Hit h;
    h.hitSource = from;
    h.amount = 1.0f;
    h.hitType = AttackType::Skill;
    to->GetComponent<UnitBase>()->TakeHit(h);
  };
  hit(grunt, player);
  hit(grunt, player);
  hit(player, dummy);
  hit(grunt, dummy);
  ASSERT_NE(BattleReport::instance, nullptr);
  EXPECT_EQ(BattleReport::instance->hitsTakenByPlayer, 2);
  EXPECT_EQ(BattleReport::instance->hitsDealtByPlayer, 1);
}

}  // namespace
}  // namespace game
