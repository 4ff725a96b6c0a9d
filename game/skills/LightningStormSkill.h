#pragma once
// The storm two ultimates end with: from "ThunderStrikeActivated", for
// `thunderStrikeDuration` s of game time, a strike falls every `thunderStrikeSpawnRate` s
// on ground found straight below a random spawn point, each armed with the caster's side
// and `ThunderStrikeHit`. While it runs the caster gains no ultimate energy and the
// storm overlay is up. Game pauses freeze it (its clock is the scaled frame time).
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "game/skills/AnimationSkill.h"

namespace game {

class LightningStormSkill : public AnimationSkill {
 public:
  static constexpr int kSpotTries = 21;
  static constexpr float kSpotRay = 50.0f;

  bool isThunderStrikeActive = false;
  Hit ThunderStrikeHit;
  const engine::Template* prefabLightningStrike = nullptr;
  std::vector<engine::Ref<engine::Transform>> thunderSpawnPosition;
  float thunderStrikeDuration = 6.0f;
  float thunderStrikeTimeLeft = 0.0f;
  float thunderStrikeSpawnRate = 0.4f;
  float thunderStrikeSpawnTime = 0.0f;
  int strikesSpawned = 0;  // this storm's strikes so far

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    AnimationSkill::Describe(f);
    f.Field("ThunderStrikeHit", &LightningStormSkill::ThunderStrikeHit)
        .Field("prefabLightningStrike", &LightningStormSkill::prefabLightningStrike).Required()
        .Field("thunderSpawnPosition", &LightningStormSkill::thunderSpawnPosition)
        .Field("thunderStrikeDuration", &LightningStormSkill::thunderStrikeDuration).Range(0.0f, 120.0f)
        .Field("thunderStrikeSpawnRate", &LightningStormSkill::thunderStrikeSpawnRate).Range(0.01f, 60.0f);
  }

  void Update() override;
  void ActionSkill(std::string_view actionName) override;
  void OnDestroy() override;
  void ThunderStrikeActive(bool on);
  // One strike at a spot found below the spawn points; nullptr without pool or template.
  engine::GameObject* SpawnStrike();
  engine::Vec2 FindStrikeSpot() const;

 protected:
  // Energy charging off from the ultimate's start; the storm's idle stop turns it back on.
  void ChargeOffForUltimate();
};

}  // namespace game
