#include "engine/platform/AdService.h"

#include "engine/core/AppLoop.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct AdState {
  std::unique_ptr<AdService> service;
  Connection tick;
};
AdState& S() {
  static AdState s;
  return s;
}
}  // namespace

AdService& AdService::Current() {
  static AdService nullService;
  return S().service ? *S().service : nullService;
}

void AdService::Install(std::unique_ptr<AdService> service) {
  S().service = std::move(service);
  // The handler looks up Current() on every tick, so one connection serves whichever service is
  // installed later.
  if (!S().tick.Connected())
    S().tick = AppLoop::beforeFrame().Connect([](float dt) { AdService::Current().Update(dt); });
  Log::Info("Ads: {} service", Current().name());
}

bool LocalAdService::Load(Slot& slot, const std::string& unitId) {
  if (unitId.empty()) return false;          // that format is switched off
  if (slot.state == State::Showing) return false;  // a new load waits until this one closes
  const bool same = slot.unitId == unitId;
  slot.unitId = unitId;
  if (same && (slot.state == State::Ready || slot.state == State::Loading)) return false;
  slot.state = State::Loading;
  slot.timer = loadSeconds;
  return true;
}

void LocalAdService::LoadBanner(const std::string& adUnitId) {
  if (Load(banner_, adUnitId)) ++counts_.bannerLoads;
}
void LocalAdService::LoadInterstitial(const std::string& adUnitId) { Load(interstitial_, adUnitId); }
void LocalAdService::LoadRewardedVideo(const std::string& adUnitId) { Load(rewarded_, adUnitId); }

void LocalAdService::ShowInterstitial(std::function<void()> onClosed) {
  if (interstitial_.state != State::Ready || rewarded_.state == State::Showing) return;
  interstitial_.state = State::Showing;
  ++counts_.interstitialsShown;
  interstitial_.timer = interstitialSeconds;
  interstitial_.onClosed = std::move(onClosed);
}

void LocalAdService::ShowRewardedVideo(std::function<void()> onRewarded, std::function<void()> onClosed) {
  if (rewarded_.state != State::Ready || interstitial_.state == State::Showing) return;
  rewarded_.state = State::Showing;
  ++counts_.rewardedShown;
  rewarded_.timer = rewardedSeconds;
  rewarded_.onRewarded = std::move(onRewarded);
  rewarded_.onClosed = std::move(onClosed);
}

void LocalAdService::Close(Slot& slot, bool watched) {
  // Shown ads are used up, as with a real network: the game loads the next one.
  slot.state = State::Empty;
  auto rewarded = std::move(slot.onRewarded);
  auto closed = std::move(slot.onClosed);
  slot.onRewarded = nullptr;
  slot.onClosed = nullptr;
  if (watched && &slot == &rewarded_) ++counts_.rewardsGranted;
  if (watched && rewarded) rewarded();
  if (closed) closed();
}

void LocalAdService::Dismiss() {
  if (interstitial_.state == State::Showing) Close(interstitial_, true);
  if (rewarded_.state == State::Showing) Close(rewarded_, false);
}

void LocalAdService::Update(float dt) {
  for (Slot* slot : {&banner_, &interstitial_, &rewarded_}) {
    if (slot->state != State::Loading && slot->state != State::Showing) continue;
    // With the default 0.5 s load and a dt of 0.25 the timer goes to 0.25, then 0, and the slot is
    // Ready on the second tick.
    slot->timer -= dt;
    if (slot->timer > 0) continue;
    if (slot->state == State::Loading) slot->state = State::Ready;
    else Close(*slot, true);
  }
}

AdOverlay LocalAdService::Overlay() const {
  AdOverlay o;
  if (isBannerVisible()) {
    // The standard 320 x 50 banner as it sits on a landscape phone: about 40% of the width.
    o.bannerVisible = true;
    o.bannerWidth = 512;
    o.bannerHeight = 80;
    o.bannerX = (1280 - o.bannerWidth) / 2;
    o.bannerY = 720 - o.bannerHeight;
    // The shipped placeholder ids already say "stand-in"; a real id is worth showing.
    const bool plainId = banner_.unitId.empty() || banner_.unitId.rfind("stand-in", 0) == 0;
    o.bannerLabel = "AD BANNER (stand-in)" + (plainId ? std::string() : " " + banner_.unitId);
  }
  if (interstitial_.state == State::Showing) {
    o.fullScreenVisible = true;
    o.fullScreenLabel = "INTERSTITIAL AD (stand-in)";
    o.fullScreenSecondsLeft = interstitial_.timer;
  } else if (rewarded_.state == State::Showing) {
    o.fullScreenVisible = true;
    o.fullScreenLabel = "REWARDED VIDEO (stand-in)";
    o.fullScreenSecondsLeft = rewarded_.timer;
  }
  return o;
}

}  // namespace engine
