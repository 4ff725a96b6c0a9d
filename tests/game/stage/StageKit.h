#pragma once
// Loads the battle scene "Building Arena" from its content file with a given stage, the
// way the executable does (`--scene "Building Arena" --stage ...`), on a scratch save
// store, and steps it on the executable's fixed frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/SettingsStore.h"
#include "game/flow/GameManager.h"
#include "game/run/LaunchOptions.h"
#include "game/persistence/SaveData.h"
#include "game/stage/Level.h"
#include "game/stage/StageGenerator.h"
#include "game/units/CharacterCounter.h"
#include "game/units/UnitBase.h"
#include "tests/kit/TempDir.h"

namespace stagetest {

constexpr float kFrame = 1.0f / 60.0f;

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(1);
    engine::Physics::LoadSettings();
    dir_ = game::kit::OwnTempDir("arena");
    std::filesystem::remove_all(dir_);
    store_.Open(dir_);
    game::SaveData::UseStore(&store_);
    engine::SceneManager::SetLoader([](const std::string& name, engine::Scene& scene) {
      return engine::LoadSceneFile("scenes/" + name + ".json", scene);
    });
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    game::SaveData::UseStore(nullptr);
    game::Launch().stage.clear();
    game::Launch().autoplay = false;
    engine::Time::Reset();
    std::filesystem::remove_all(dir_);
  }

  engine::Scene& Load(const std::string& stage, bool autoplay = false) {
    game::Launch().stage = stage;
    game::Launch().autoplay = autoplay;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Building Arena"));
    return *engine::SceneManager::activeScene();
  }
  static void Step(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine::SceneManager::Step(kFrame);
  }
  // Steps until `done` holds or `limit` seconds pass; true when it held.
  template <class F>
  static bool StepUntil(F done, float limit) {
    for (float t = 0.0f; t < limit; t += kFrame) {
      if (done()) return true;
      engine::SceneManager::Step(kFrame);
    }
    return done();
  }
  static game::Level& level() { return *game::Level::instance; }
  static game::StageGenerator& generator() { return *game::StageGenerator::instance; }
  static engine::GameObject* player() { return generator().player(); }
  // Kills every enemy fighter of the section being played.
  static void DefeatSection() {
    if (engine::GameObject* section = level().CurrentStageObject())
      for (game::UnitBase* u : section->GetComponentsInChildren<game::UnitBase>())
        if (u->unitFaction == game::Faction::enemy) u->Die({});
  }

 private:
  std::filesystem::path dir_;
  engine::SettingsStore store_;
};

}  // namespace stagetest
