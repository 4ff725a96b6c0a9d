// A development scene file with a bad field: the content check names the file and the
// field, and loading the scene by name still gives a scene (without that fighter)
// instead of a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/SourceDir.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/units/UnitBase.h"
#include "tests/kit/TempDir.h"

namespace game {
namespace {

TEST(DevSceneFileTest, ABadSpawnerIsNamedByTheCheckAndSkippedByTheLoad) {
  const std::filesystem::path dir = kit::OwnTempDir("dev_scene_check");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::copy(engine::SourceContentDir() / "templates", dir / "templates",
                        std::filesystem::copy_options::recursive);
  std::filesystem::copy(engine::SourceContentDir() / "characters", dir / "characters",
                        std::filesystem::copy_options::recursive);
  std::ofstream(dir / "scenes/Broken.json") << R"({ "objects": [
    { "name": "Good", "position": [0, 0.02], "components": [
      { "type": "DevFighterSpawner", "fighterTemplate": "templates/fighters/TrainingDummy.json" } ] },
    { "name": "Typo", "position": [3, 0.02], "components": [
      { "type": "DevFighterSpawner", "fighterTemplate": "templates/fighters/Nobody.json", "facing": "left" } ] }
  ] })";
  engine::Assets::SetRoot(dir.string());
  engine::Physics::LoadSettings();
  std::vector<std::string> errors;
  for (const std::string& e : engine::Assets::ValidateAll())
    if (e.rfind("scenes/", 0) == 0) errors.push_back(e);
  ASSERT_EQ(errors.size(), 2u);
  auto named = [&](const std::string& where) {
    for (const std::string& e : errors)
      if (e.find(where) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(named("scenes/Broken.json: /objects/1/components/0/fighterTemplate: no template")) << errors[0];
  EXPECT_TRUE(named("scenes/Broken.json: /objects/1/components/0/facing")) << errors[1];

  engine::Time::Reset();
  engine::UseSceneFiles();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Broken"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  scene.StepSeconds(0.2f);
  EXPECT_EQ(scene.FindObjectsOfType<UnitBase>().size(), 1u) << "the good spawner's dummy stands, the bad one is skipped";
  engine::SceneManager::Shutdown();
  engine::Assets::SetRoot(engine::SourceContentDir().string());
  engine::Physics::LoadSettings();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
