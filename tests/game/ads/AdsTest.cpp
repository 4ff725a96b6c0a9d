// Ad moments on the shipped battle scene with the local stand-in service: one banner
// for the whole run, and an interstitial only when a finished battle is left.
#include <gtest/gtest.h>

#include "engine/platform/AdService.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsManager.h"
#include "game/flow/PauseManager.h"
#include "tests/game/stage/StageKit.h"

namespace game {
namespace {

class AdsTest : public stagetest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    engine::AdService::Install(std::make_unique<engine::LocalAdService>());
  }
  void TearDown() override {
    ArenaTest::TearDown();
    engine::AdService::Install(nullptr);
  }
  // The frame loop ticks the service in the game; here the test does.
  static void Step(float seconds) {
    for (float t = 0.0f; t < seconds; t += stagetest::kFrame) {
      engine::SceneManager::Step(stagetest::kFrame);
      engine::AdService::Current().Update(stagetest::kFrame);
    }
  }
  static engine::AdService::Counts Counts() { return engine::AdService::Current().counts(); }
  // The way out the end panels' and the pause menu's buttons take.
  static void Leave() {
    ASSERT_TRUE(PauseManager::instance);
    PauseManager::instance->BackToMenu();
  }
};

TEST_F(AdsTest, OneBannerServesEveryScene) {
  Load("stages/test/one_section.json");
  Step(1.0f);
  Load("stages/test/one_section.json");
  Step(1.0f);
  EXPECT_EQ(Counts().bannerLoads, 1);
  AdsManager::instance->ShowBanner();
  engine::AdService::Current().Update(0.0f);
  EXPECT_TRUE(engine::AdService::Current().isBannerVisible());  // the one loaded in the first scene
  AdsManager::instance->HideBanner();
  EXPECT_FALSE(engine::AdService::Current().isBannerVisible());
}

TEST_F(AdsTest, AnInterstitialFollowsAFinishedBattleOnly) {
  Load("stages/test/one_section.json");
  Step(2.0f);  // the interstitial loads a second into the battle
  Leave();     // abandoned mid-fight
  EXPECT_EQ(Counts().interstitialsShown, 0);
  Step(2.5f);  // the fade out and the menu

  Load("stages/test/one_section.json");
  Step(2.0f);
  GameManager::instance->GameOver(true);
  Step(4.0f);  // the end panels come up with the banner
  EXPECT_TRUE(engine::AdService::Current().isBannerVisible());
  Leave();
  EXPECT_EQ(Counts().interstitialsShown, 1);
  EXPECT_FALSE(engine::AdService::Current().isBannerVisible());  // hidden under the interstitial
  Step(0.1f);
  const engine::GameObject* under = engine::UI::Raycast({640, 360});
  ASSERT_TRUE(under);
  EXPECT_EQ(under->name(), "Cover");  // a tap goes to the ad, not to the panel under it

  Step(2.5f);
}

// A format whose unit id is empty is never loaded, so it never shows.
TEST_F(AdsTest, AnEmptyUnitIdLoadsNothing) {
  engine::Scene scene("Ads");
  engine::GameObject* g = scene.CreateDormant("Ads");
  auto* ads = g->AddComponent<AdsManager>();
  ads->showInitial = true;
  scene.FinishBuilding(g);
  for (int i = 0; i < 180; ++i) {
    scene.StepFrames(1);
    engine::AdService::Current().Update(stagetest::kFrame);
  }
  ads->ShowInterstitial();
  ads->RequestRewardBasedVideo();
  ads->ShowVideo();
  EXPECT_EQ(Counts().bannerLoads, 0);
  EXPECT_FALSE(engine::AdService::Current().isBannerVisible());
  EXPECT_EQ(Counts().interstitialsShown, 0);
  EXPECT_EQ(Counts().rewardedShown, 0);
}

// Every way out of a battle by its buttons: a won or a lost battle is finished and is
// followed by one interstitial, an abandoned one by none.
TEST_F(AdsTest, InterstitialsCountedAfterWonLostAndAbandonedBattles) {
  struct Case {
    const char* outcome;
    int interstitials;
  };
  int shown = 0;
  for (const Case c : {Case{"won", 1}, Case{"abandoned", 0}, Case{"lost", 1}, Case{"abandoned", 0}}) {
    SCOPED_TRACE(c.outcome);
    Load("stages/test/one_section.json");
    Step(2.0f);  // past the interstitial's load
    const std::string outcome = c.outcome;
    if (outcome != "abandoned") {
      GameManager::instance->GameOver(outcome == "won");
      Step(4.0f);
    }
    Leave();
    shown += c.interstitials;
    EXPECT_EQ(Counts().interstitialsShown, shown);
    Step(3.0f);  // the ad closes itself; the menu loads
  }
}

// The rewarded video is there for the scene's buttons: requested, then shown, it pays
// its reward once watched to the end, and nothing when closed early.
TEST_F(AdsTest, ARewardedVideoPaysWhenWatchedToTheEnd) {
  Load("stages/test/one_section.json");
  Step(0.5f);
  AdsManager& ads = *AdsManager::instance;
  ads.ShowVideo();  // not loaded yet: nothing shows
  EXPECT_EQ(Counts().rewardedShown, 0);
  ads.RequestRewardBasedVideo();
  Step(1.0f);
  ads.ShowVideo();
  EXPECT_TRUE(engine::AdService::Current().Overlay().fullScreenVisible);
  Step(4.0f);
  EXPECT_EQ(Counts().rewardsGranted, 1);

  ads.RequestRewardBasedVideo();
  Step(1.0f);
  ads.ShowVideo();
  Step(0.5f);
  static_cast<engine::LocalAdService&>(engine::AdService::Current()).Dismiss();
  EXPECT_EQ(Counts().rewardedShown, 2);
  EXPECT_EQ(Counts().rewardsGranted, 1);
  EXPECT_FALSE(engine::AdService::Current().Overlay().fullScreenVisible);
}

}  // namespace
}  // namespace game
