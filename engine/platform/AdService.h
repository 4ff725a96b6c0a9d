#pragma once
// Advertising behind one interface: a bottom banner, interstitials and rewarded videos.
// The game only asks; nothing it does depends on an ad loading or showing (a show call
// for an ad that has not loaded shows nothing and calls nothing back).
//
//   engine::AdService::Current()           // the null service unless another is installed
//   engine::AdService::Install(std::make_unique<engine::LocalAdService>());
//
// A load for an empty unit id is not made: the ids are settings of the game, and an
// unset one means that format is off.
//
// `LocalAdService` is the stand-in for development: no network, loads and shows take a
// moment of real time, and it reports a labelled placeholder (banner rectangle, full-
// screen card) through `Overlay()` for the interface layer to draw over the game.
#include <functional>
#include <memory>
#include <string>


namespace engine {

// What an ad service wants drawn this frame, in reference pixels (1280 x 720, y down).
struct AdOverlay {
  bool bannerVisible = false;
  float bannerX = 0, bannerY = 0, bannerWidth = 0, bannerHeight = 0;
  std::string bannerLabel;
  bool fullScreenVisible = false;  // an interstitial or rewarded video is on screen
  std::string fullScreenLabel;
  float fullScreenSecondsLeft = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  static AdService& Current();
  // Makes `service` current (null: back to the null service) and ticks it every frame.
  static void Install(std::unique_ptr<AdService> service);

  virtual const char* name() const { return "null"; }

  // Bottom banner of the standard size.
  virtual void LoadBanner(const std::string& /*adUnitId*/) {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual bool isBannerVisible() const { return false; }

  virtual void LoadInterstitial(const std::string& /*adUnitId*/) {}
  virtual bool isInterstitialLoaded() const { return false; }
  // onClosed runs when the player dismisses it.
  virtual void ShowInterstitial(std::function<void()> /*onClosed*/ = {}) {}

  virtual void LoadRewardedVideo(const std::string& /*adUnitId*/) {}
  virtual bool isRewardedVideoLoaded() const { return false; }
  // onRewarded runs when the video was watched to the end, then onClosed.
  virtual void ShowRewardedVideo(std::function<void()> /*onRewarded*/ = {}, std::function<void()> /*onClosed*/ = {}) {}

  // Advances loads and shows by `unscaledDt` seconds of real time (ads ignore the game's
  // time scale: the game is often paused while one shows).
  virtual void Update(float /*unscaledDt*/) {}
  virtual AdOverlay Overlay() const { return {}; }

  // What the service has done this run (the run report).
  struct Counts {
    int bannerLoads = 0;          // loads started (a ready banner is reused, not reloaded)
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int rewardsGranted = 0;       // videos watched to the end
  };
  virtual Counts counts() const { return {}; }
};

class LocalAdService final : public AdService {
 public:
  float loadSeconds = 0.5f;          // how long a load takes
  float interstitialSeconds = 2.0f;  // how long an interstitial stays up before closing itself
  float rewardedSeconds = 3.0f;      // how long the video "plays"

  const char* name() const override { return "local"; }

  void LoadBanner(const std::string& adUnitId) override;
  void ShowBanner() override { bannerWanted_ = true; }
  void HideBanner() override { bannerWanted_ = false; }
  bool isBannerVisible() const override { return bannerWanted_ && banner_.state == State::Ready; }

  void LoadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialLoaded() const override { return interstitial_.state == State::Ready; }
  void ShowInterstitial(std::function<void()> onClosed = {}) override;

  void LoadRewardedVideo(const std::string& adUnitId) override;
  bool isRewardedVideoLoaded() const override { return rewarded_.state == State::Ready; }
  void ShowRewardedVideo(std::function<void()> onRewarded = {}, std::function<void()> onClosed = {}) override;

  void Update(float unscaledDt) override;
  AdOverlay Overlay() const override;
  // The player closes the full-screen ad early (a rewarded video closed early pays nothing).
  void Dismiss();
  Counts counts() const override { return counts_; }

 private:
  enum class State { Empty, Loading, Ready, Showing };
  struct Slot {
    State state = State::Empty;
    std::string unitId;
    float timer = 0;
    std::function<void()> onRewarded, onClosed;
  };
  // False when nothing was started (no id, already loading or ready for that id, showing).
  bool Load(Slot& slot, const std::string& unitId);
  void Close(Slot& slot, bool watched);

  Slot banner_, interstitial_, rewarded_;
  bool bannerWanted_ = false;
  Counts counts_;
};

}  // namespace engine
