#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/OpenURL.h"

namespace engine {
namespace {

TEST(OpenURL, OnlyWebAddressesGoThrough) {
  std::vector<std::string> opened;
  // The opener is shared by later calls and holds a reference to the local list, so it has to be
  // reset before this test returns.
  SetURLOpener([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/sidebrawl", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Path?q=1#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"/usr/bin/xterm", false},
      {"https://", false},
      {"https:///local", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://example.org/\n--option", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    opened.clear();
    LogCapture log;
    EXPECT_EQ(OpenURL(c.address), c.opens);
    // A refused address must not reach the opener at all; returning false would not be enough.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (!c.opens) EXPECT_TRUE(log.Contains("refused"));
  }
  SetURLOpener({});
}

TEST(AdService, NullServiceShowsNothingAndCallsNothingBack) {
  AdService& ads = AdService::Current();
  EXPECT_STREQ(ads.name(), "null");
  bool called = false;
  ads.LoadInterstitial("unit");
  // Ten seconds give a load time to finish, if there were one.
  ads.Update(10.0f);
  ads.ShowInterstitial([&] { called = true; });
  ads.LoadRewardedVideo("unit");
  ads.ShowRewardedVideo([&] { called = true; }, [&] { called = true; });
  ads.ShowBanner();
  EXPECT_FALSE(called);
  EXPECT_FALSE(ads.isBannerVisible());
  EXPECT_FALSE(ads.Overlay().fullScreenVisible);
}

TEST(AdService, StandInLoadsShowsAndCallsBackInOrder) {
  LocalAdService ads;
  std::vector<std::string> calls;
  ads.ShowRewardedVideo([&] { calls.push_back("early reward"); });  // not loaded: nothing
  ads.LoadRewardedVideo("rewarded-unit");
  ads.Update(ads.loadSeconds * 0.5f);
  EXPECT_FALSE(ads.isRewardedVideoLoaded());
  // Together with the half above this makes one and a half load times, clearly past the end.
  ads.Update(ads.loadSeconds);
  ASSERT_TRUE(ads.isRewardedVideoLoaded());

  ads.ShowRewardedVideo([&] { calls.push_back("rewarded"); }, [&] { calls.push_back("closed"); });
  EXPECT_TRUE(ads.Overlay().fullScreenVisible);
  ads.Update(ads.rewardedSeconds * 0.5f);
  EXPECT_TRUE(calls.empty());
  ads.Update(ads.rewardedSeconds);
  // The reward comes before the close, so game code that resumes on close already has it.
  EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
  EXPECT_FALSE(ads.isRewardedVideoLoaded());  // used up
  EXPECT_FALSE(ads.Overlay().fullScreenVisible);

  calls.clear();
  ads.LoadInterstitial("interstitial-unit");
  ads.Update(ads.loadSeconds);
  ads.ShowInterstitial([&] { calls.push_back("interstitial closed"); });
  ads.Update(ads.interstitialSeconds);
  EXPECT_EQ(calls, (std::vector<std::string>{"interstitial closed"}));

  calls.clear();  // a video closed early pays nothing but still closes
  ads.LoadRewardedVideo("rewarded-unit");
  ads.Update(ads.loadSeconds);
  ads.ShowRewardedVideo([&] { calls.push_back("rewarded"); }, [&] { calls.push_back("closed"); });
  ads.Dismiss();
  EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
}

TEST(AdService, StandInBannerShowsOnceLoadedAtTheBottom) {
  LocalAdService ads;
  ads.LoadBanner("banner-unit");
  ads.ShowBanner();
  EXPECT_FALSE(ads.isBannerVisible());  // still loading
  // The earlier ShowBanner is remembered, so the banner appears by itself when loading ends.
  ads.Update(ads.loadSeconds);
  ASSERT_TRUE(ads.isBannerVisible());
  AdOverlay o = ads.Overlay();
  EXPECT_EQ(o.bannerY + o.bannerHeight, 720.0f);
  // Twice the left margin plus the width fills 1280, which means the banner is centred.
  EXPECT_NEAR(o.bannerX * 2 + o.bannerWidth, 1280.0f, 1e-3f);
  EXPECT_NE(o.bannerLabel.find("banner-unit"), std::string::npos);
  ads.HideBanner();
  EXPECT_FALSE(ads.Overlay().bannerVisible);
}

}  // namespace
}  // namespace engine
