#pragma once
// Whether the battle is paused; fighters freeze their input, cooldowns and energy.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class PauseManager : public engine::Component {
 public:
  static inline PauseManager* instance = nullptr;

  bool isPaused = false;

  void Awake() override;
  void OnDestroy() override;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("isPaused", &PauseManager::isPaused); }

  static bool IsPaused() { return instance && instance->isPaused; }
};

}  // namespace game
