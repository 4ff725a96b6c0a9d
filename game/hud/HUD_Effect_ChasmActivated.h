#pragma once
// The full-screen storm overlay: fades in over half a second of game time when a storm
// starts and out again when it ends (it stays shown at alpha 0 afterwards).
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class HUD_Effect_ChasmActivated : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.5f;  // seconds

  engine::Ref<engine::CanvasGroup> canvasGroup;

  static void Describe(engine::Fields<HUD_Effect_ChasmActivated>& f);
  void Awake() override;
  void Activated(bool isActive);
  bool active() const { return isActive_; }

 private:
  void FadeTo(float end);
  engine::Routine Fade(float end);
  bool isActive_ = false;
  engine::RoutineHandle fade_{};
};

}  // namespace game
