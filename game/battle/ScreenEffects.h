#pragma once
// The battle's full-screen effects as skills ask for them, by name; the battle HUD
// (HUD_EffectScreenUnit) provides them. Without a HUD in the scene the calls are skipped.
#include <string_view>

namespace game {

class ScreenEffects {
 public:
  static inline ScreenEffects* current = nullptr;

  virtual ~ScreenEffects() = default;
  // `owner` is whoever switches the effect: switching it off lets go of that owner's hold
  // only, so one storm ending never hides another storm's overlay.
  virtual void ActivatedEffect(std::string_view fxName, bool isActive, const void* owner) = 0;
};

}  // namespace game
