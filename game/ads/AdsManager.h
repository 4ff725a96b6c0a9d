#pragma once
// The scene's one door to the ad service: the bottom banner, interstitials and the
// rewarded video. Every other part asks it to show or hide the banner or to show an
// interstitial; nothing in the game waits for an ad or reads what came of it.
//
// While a full-screen ad is up, a cover over the whole interface takes every tap, as a
// real one would.
//
// The unit ids are authored settings (empty by default); a format whose id is empty is
// never loaded. The service keeps one banner for the whole run: a later scene's manager
// shows or hides that same banner instead of loading another.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class AdService;
class GameObject;
}  // namespace engine

namespace game {

class AdsManager : public engine::Component {
 public:
  static inline AdsManager* instance = nullptr;
  static constexpr float kInterstitialLoadDelay = 1.0f;  // real seconds after the scene starts

  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  bool showInitial = false;  // the banner shows when the scene starts

  static void Describe(engine::Fields<AdsManager>& f);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void RequestRewardBasedVideo();
  void ShowVideo();
  // Leaving a battle by the end panels' or the pause menu's buttons: a finished battle
  // hides the banner and shows an interstitial; one left mid-fight shows none.
  void LeavingBattle(bool battleFinished);

  // The service this talks to (the installed one unless a test gives its own).
  void SetService(engine::AdService* service) { service_ = service; }
  engine::AdService& service() const;

 private:
  engine::AdService* service_ = nullptr;
  engine::GameObject* cover_ = nullptr;
  float interstitialLoadIn_ = -1.0f;
};

}  // namespace game
