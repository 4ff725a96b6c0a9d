#pragma once
// The white flash of a big explosion: the screen turns white, and at its brightest it
// calls back (`OnFxCalled`) so the one who set it off deals its blast then; when the
// flash has faded the effect removes itself. Timed in unscaled seconds, so the flash
// plays through a hit-stop.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class UI_EffectScreenWhite : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> flash;  // a picture big enough to cover the view
  float callAt = 0.3f;    // seconds after the switch-on: brightest, and the callback
  float duration = 1.4f;  // seconds until it is gone
  engine::Event<> OnFxCalled;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("flash", &UI_EffectScreenWhite::flash)
        .Field("callAt", &UI_EffectScreenWhite::callAt).Range(0, engine::Limits::kDuration)
        .Field("duration", &UI_EffectScreenWhite::duration).Range(0, engine::Limits::kDuration);
  }

  void OnEnable() override;
  void Update() override;

  void EffectCall() { OnFxCalled.Invoke(); }
  // Destroys the effect this flash belongs to (its parent, or itself at the root).
  void Destroy();

 private:
  float t_ = 0.0f;
  bool called_ = false;
};

}  // namespace game
