#pragma once
// Switches its effect off a while after each switch-on, which hands it back to its pool.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class EffectDisable : public engine::Component {
 public:
  float disableTimer = 1.0f;  // seconds of game time

  void OnEnable() override;
  void OnDisable() override;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("disableTimer", &EffectDisable::disableTimer).Range(0, engine::Limits::kDuration); }
};

}  // namespace game
