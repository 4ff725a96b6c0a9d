#include "game/ads/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdOverlaySystem.h"

namespace game {

void AdsManager::Describe(engine::Fields<AdsManager>& f) {
  f.Field("bannerAdUnitId", &AdsManager::bannerAdUnitId)
      .Field("interstitialAdUnitId", &AdsManager::interstitialAdUnitId)
      .Field("rewardedAdUnitId", &AdsManager::rewardedAdUnitId)
      .Field("showInitial", &AdsManager::showInitial);
}

engine::AdService& AdsManager::service() const { return service_ ? *service_ : engine::AdService::Current(); }

void AdsManager::Awake() {
  instance = this;
  scene().System<AdOverlaySystem>();
  // Above every other canvas; transparent, the overlay draws the ad itself.
  engine::GameObject* canvas = scene().CreateGameObject("Ad Cover", &transform());
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 32000;
  engine::GameObject* cover = scene().CreateGameObject("Cover", &canvas->transform());
  cover->AddComponent<engine::RectTransform>()->ApplyAnchor(engine::AnchorPreset::stretch);
  cover->GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
  cover->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
  canvas->SetActive(false);
  cover_ = canvas;
  if (!bannerAdUnitId.empty()) service().LoadBanner(bannerAdUnitId);
}

void AdsManager::Start() {
  interstitialLoadIn_ = kInterstitialLoadDelay;
  if (showInitial) ShowBanner();
  else HideBanner();
}

void AdsManager::Update() {
  const bool fullScreen = service().Overlay().fullScreenVisible;
  if (cover_ && cover_->activeSelf() != fullScreen) cover_->SetActive(fullScreen);
  if (interstitialLoadIn_ < 0.0f) return;
  // Real time: the battle is often paused or in a hit-stop meanwhile.
  interstitialLoadIn_ -= engine::Time::unscaledDeltaTime();
  if (interstitialLoadIn_ > 0.0f) return;
  interstitialLoadIn_ = -1.0f;
  if (!interstitialAdUnitId.empty()) service().LoadInterstitial(interstitialAdUnitId);
}

void AdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdsManager::ShowBanner() { service().ShowBanner(); }
void AdsManager::HideBanner() { service().HideBanner(); }

void AdsManager::ShowInterstitial() { service().ShowInterstitial(); }

void AdsManager::RequestRewardBasedVideo() {
  engine::Log::Info("reqVideo");
  if (!rewardedAdUnitId.empty()) service().LoadRewardedVideo(rewardedAdUnitId);
}

void AdsManager::ShowVideo() { service().ShowRewardedVideo(); }

void AdsManager::LeavingBattle(bool battleFinished) {
  if (!battleFinished) return;
  HideBanner();
  ShowInterstitial();
  engine::Log::Info("SHOW INTERSTITIAL");
}

SIDEBRAWL_COMPONENT(AdsManager);

}  // namespace game
