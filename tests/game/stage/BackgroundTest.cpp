// The generated city: the strips, rows and heights it lays, its random draws, the
// parallax that follows the camera, and the shipped city being one per seed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/background/BGGenerator.h"
#include "game/stage/background/BackgroundLayout.h"
#include "game/stage/background/BackgroundRandom.h"
#include "game/stage/background/BuildingLenghtRandomize.h"
#include "game/stage/background/DuelThemeRandomize.h"
#include "game/stage/background/Parallax.h"
#include "game/stage/background/Randomize_Civilian.h"
#include "game/stage/background/WindowRandomize.h"

using namespace game;
using engine::Template;

namespace {

nlohmann::json Piece(const std::string& name, float width) {
  return {{"name", name},
          {"components", {{{"type", "SpriteRenderer"}, {"sprite", {{"shape", "Rect"}, {"size", {width, 2.0f}}}}}}}};
}

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(5);
  }
  BGGenerator* Generator(std::vector<const Template*> variants, int amount) {
    auto* g = scene.CreateGameObject("Strip")->AddComponent<BGGenerator>();
    g->bgVariant = std::move(variants);
    g->amount = amount;
    return g;
  }
  engine::Scene scene;
  Template wide{"bg/wide.json", Piece("Wide", 10)};
  Template narrow{"bg/narrow.json", Piece("Narrow", 6)};
};

TEST_F(BackgroundTest, NoGapPiecesTouchAndEmptyOrZeroStripsLayNothing) {
  BGGenerator* touching = Generator({&wide, &narrow}, 8);
  touching->isNoGap = true;
  BGGenerator* none = Generator({&wide}, 0);
  BGGenerator* empty = Generator({}, 5);
  BGGenerator* holes = Generator({nullptr, &narrow, nullptr}, 3);
  holes->isNoGap = true;
  scene.StepFrames(1);
  EXPECT_TRUE(none->bgInstantiated.empty());
  EXPECT_TRUE(empty->bgInstantiated.empty());
  ASSERT_EQ(holes->bgInstantiated.size(), 3u);
  EXPECT_FLOAT_EQ(holes->laidOffsets[2].x - holes->laidOffsets[1].x, 6.0f);
  ASSERT_EQ(touching->bgInstantiated.size(), 8u);
  bool sawMixedPair = false;
  for (size_t i = 1; i < 8; ++i) {
    const float a = touching->LocalWidth(*touching->bgInstantiated[i - 1].Get());
    const float b = touching->LocalWidth(*touching->bgInstantiated[i].Get());
    EXPECT_FLOAT_EQ(touching->bgInstantiated[i]->transform().localPosition().x -
                        touching->bgInstantiated[i - 1]->transform().localPosition().x,
                    (a + b) * 0.5f);
    if (a != b) sawMixedPair = true;
  }
  EXPECT_TRUE(sawMixedPair) << "a wide and a narrow piece side by side stand 8 apart";
}

TEST_F(BackgroundTest, GapModeStepsAndHeightsStayInTheirRangesGivenEitherWay) {
  BGGenerator* g = Generator({&narrow}, 40);
  g->randomizeXRange = {4, 2};
  g->randomizeYRange = {-1, -3};
  scene.StepFrames(1);
  ASSERT_EQ(g->laidOffsets.size(), 40u);
  float x = 0;
  for (engine::Vec2 p : g->laidOffsets) {
    EXPECT_GE(p.x - x, 2.0f);
    EXPECT_LE(p.x - x, 4.0f);
    EXPECT_GE(p.y, -3.0f);
    EXPECT_LE(p.y, -1.0f);
    x = p.x;
  }
}

TEST(BackgroundRandomTest, WholeNumbersIncludeBothEndsInEitherOrder) {
  BackgroundRandom rng(42);
  for (auto [a, b] : {std::pair{4, 8}, std::pair{-9, -13}}) {
    bool low = false, high = false;
    for (int i = 0; i < 400; ++i) {
      const int v = rng.RangeInt(a, b);
      EXPECT_GE(v, std::min(a, b));
      EXPECT_LE(v, std::max(a, b));
      low |= v == std::min(a, b);
      high |= v == std::max(a, b);
    }
    EXPECT_TRUE(low && high) << a << " to " << b;
  }
  EXPECT_EQ(rng.Index(0), -1);
}

TEST(BuildingHeightTest, PiecesStandAtTheirOffsets) {
  const std::vector<float> four = BuildingLenghtRandomize::PieceOffsets(4);
  ASSERT_EQ(four.size(), 4u);
  const float want[] = {0.0f, 0.96f, 2.92f, 3.88f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(four[i], want[i], 1e-5f);
  const std::vector<float> six = BuildingLenghtRandomize::PieceOffsets(6);
  EXPECT_NEAR(six[4], 6.84f, 1e-4f);
  EXPECT_NEAR(six[5], 7.80f, 1e-4f);
}

// The old rule moved a layer a frame-time fraction of the way and dropped the rest, so
// the city drifted at another pace on every frame rate. Now the travel counts in full.
TEST(ParallaxTest, ALayerMovesByTheCamerasTravelTimesItsDepthAtAnyFrameRate) {
  engine::Time::Reset();
  engine::Scene scene;
  auto layer = [&](float depth) {
    auto* p = scene.CreateGameObject("Layer")->AddComponent<Parallax>();
    p->distanceX = depth;
    p->distanceY = depth * 0.5f;
    return p;
  };
  Parallax* unready = layer(0.5f);
  unready->Follow({10, 4});
  EXPECT_FLOAT_EQ(unready->transform().position().x, 0.0f) << "waits for the camera to find the player";

  Parallax* at30 = layer(-0.8f);
  Parallax* at60 = layer(-0.8f);
  for (Parallax* p : {at30, at60}) p->isParallaxReady = true;
  for (int i = 1; i <= 30; ++i) at30->Follow({i * 12.0f / 30, i * 3.0f / 30});
  for (int i = 1; i <= 60; ++i) at60->Follow({i * 12.0f / 60, i * 3.0f / 60});
  EXPECT_NEAR(at30->transform().position().x, 0.8f * 12.0f, 1e-4f);
  EXPECT_NEAR(at30->transform().position().y, 0.4f * 3.0f, 1e-4f);
  EXPECT_NEAR(at60->transform().position().x, at30->transform().position().x, 1e-4f);
  EXPECT_NEAR(at60->transform().position().y, at30->transform().position().y, 1e-4f);
}

// A scene's duel theme decides the side's look over the saved side, and is forgotten
// with its scene.
TEST(DuelThemeTest, TheThemeRulesItsSceneAndIsForgottenWithIt) {
  EXPECT_EQ(DuelThemeRandomize::instance, nullptr);
  EXPECT_FALSE(DuelThemeRandomize::IsHeroSide()) << "no theme, no save: the villains' look";
  {
    engine::Scene scene;
    auto* theme = scene.CreateGameObject("Theme")->AddComponent<DuelThemeRandomize>();
    EXPECT_EQ(DuelThemeRandomize::instance, theme);
    for (bool hero : {true, false}) {
      theme->isHeroTheme = hero;
      EXPECT_EQ(DuelThemeRandomize::IsHeroSide(), hero);
    }
  }
  EXPECT_EQ(DuelThemeRandomize::instance, nullptr);
}

// About three windows in ten are lit, differently per building.
TEST(WindowRandomizeTest, AboutAThirdOfTheWindowsAreLit) {
  engine::Scene scene;
  engine::GameObject* building = scene.CreateDormant("Building");
  for (int i = 0; i < 600; ++i) {
    engine::GameObject* w = scene.CreateDormant("Light", &building->transform());
    w->AddComponent<engine::SpriteRenderer>();
  }
  auto* windows = building->AddComponent<WindowRandomize>();
  scene.FinishBuilding(building);
  scene.StepFrames(1);
  ASSERT_EQ(windows->windows.size(), 600u);
  EXPECT_GT(windows->litCount(), 600 * 0.22);
  EXPECT_LT(windows->litCount(), 600 * 0.38);
}

// The shipped civilian: one body shows, its glasses go with it, and a crowd has both.
TEST(CivilianTest, EachCivilianIsAManOrAWomanInOneOfTheOutfits) {
  engine::Random::Seed(9);
  engine::Scene scene;
  const Template* t = engine::Assets::LoadTemplate("templates/background/Civilian.json");
  ASSERT_NE(t, nullptr);
  int men = 0, women = 0, outfits[2] = {0, 0};
  for (int i = 0; i < 24; ++i) {
    engine::GameObject* g = engine::Instantiate(t, scene, engine::Vec2{i * 1.5f, 0});
    auto* looks = g->GetComponent<Randomize_Civilian>();
    ASSERT_NE(looks, nullptr);
    EXPECT_NE(looks->man->activeSelf(), looks->woman->activeSelf());
    for (auto& glasses : looks->glasses) EXPECT_EQ(glasses->activeSelf(), looks->hasGlasses());
    (looks->isMan ? men : women)++;
    outfits[looks->upperSet()]++;
  }
  EXPECT_GT(men, 0);
  EXPECT_GT(women, 0);
  EXPECT_GT(outfits[0] * outfits[1], 0);
}

// The shipped city laid twice with one seed is the same city; another seed lays another.
TEST(CityTest, OneSeedLaysOneCity) {
  auto lay = [](uint64_t seed) {
    engine::Time::Reset();
    engine::Random::Seed(seed);
    engine::Scene scene;
    EXPECT_NE(engine::Instantiate(engine::Assets::LoadTemplate("templates/background/City.json"), scene), nullptr);
    scene.StepFrames(1);
    return MeasureBackground(scene);
  };
  const BackgroundLayout a = lay(1), again = lay(1), b = lay(2);
  EXPECT_GT(a.count, 100);
  EXPECT_EQ(a.count, again.count);
  EXPECT_EQ(a.checksum, again.checksum);
  EXPECT_NE(a.checksum, b.checksum);
}

}  // namespace
