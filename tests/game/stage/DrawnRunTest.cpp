// A run of one seed plays the same fight whether its frames are drawn or not: a sweep's
// headless run and a watched (or screenshot) run of the seed must be one game.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/run/RunReport.h"
#include "tests/game/stage/StageKit.h"

namespace stagetest {
namespace {

class DrawnRunTest : public ArenaTest {
 protected:
  void TearDown() override {
    engine::Graphics::Stop();
    ArenaTest::TearDown();
  }

  // The fight's state every few seconds of an autoplayed stage, seed 3.
  std::vector<nlohmann::json> Play(bool drawn) {
    engine::SceneManager::Shutdown();
    engine::Graphics::Stop();
    if (drawn) engine::Graphics::Use(std::make_unique<engine::SoftwareRenderer>(1280, 720));
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(3);
    engine::Scene& scene = Load("stages/free/hero_bandit_country.json", true);
    // The executable's frame hook adds the world's drawer to a scene it draws.
    if (drawn) scene.System<engine::RenderSystem>();
    std::vector<nlohmann::json> samples;
    for (int i = 0; i < 5; ++i) {
      for (int f = 0; f < 240; ++f) engine::SceneManager::Step(kFrame);
      nlohmann::json r = game::RunReport::Build();
      samples.push_back({{"hitsDealtByPlayer", r["hitsDealtByPlayer"]},
                         {"hitsTakenByPlayer", r["hitsTakenByPlayer"]},
                         {"kills", r["kills"]},
                         {"player", r["player"]},
                         {"units", r["units"]},
                         {"spawner", r["spawner"]}});
    }
    return samples;
  }
};

TEST_F(DrawnRunTest, DrawingEveryFrameLeavesTheFightAsItWas) {
  const auto unseen = Play(false);
  const auto drawn = Play(true);
  ASSERT_EQ(unseen.size(), drawn.size());
  for (size_t i = 0; i < unseen.size(); ++i) EXPECT_EQ(unseen[i], drawn[i]) << "at " << (i + 1) * 4 << " s";
  // The sample reached the fight, so an equal pair is not two empty streets.
  EXPECT_GT(unseen.back()["hitsDealtByPlayer"].get<int>(), 0);
}

}  // namespace
}  // namespace stagetest
