#pragma once
// The body of a producing structure (a gate, a portal): it counts as a destroyable object
// while it stands, so a section can ask for it to be brought down, and when its unit core
// dies it bursts, darkens and is removed.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class UnitBase;

class ProducerWreck : public engine::Component {
 public:
  static constexpr float kWreckShade = 0.35f;  // the burnt-out body keeps this much of its colour

  float removeDelay = 1.2f;   // seconds of game time from the burst to removal
  std::string burstFx = "explosion_small";  // pooled effect at the burst
  int bursts = 3;             // effects spread over the body
  float bodyHeight = 3.0f;    // world units the bursts are spread over

  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::Fields<ProducerWreck>& f);

 private:
  void Burst();
  bool registered_ = false;
};

}  // namespace game
