#pragma once
// The "Controls" development scene's behaviour (its layout is content/scenes/Controls.json):
// one text line naming whatever happened last (a key, a tap, a drag of the stick or
// the volume), a skill button that cools down, and an ultimate that charges from
// attacks. Sits on the scene's canvas; its links are paths inside that canvas.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class ControlsDemo : public engine::Component {
 public:
  engine::Ref<engine::Text> lastEvent;
  std::string firstLine = "Touch, click or press a key";
  engine::Ref<engine::Button> attack, block, skill, ultimate;
  engine::Ref<engine::Image> cooldownShade;  // a dark sweep over the skill's disc
  engine::Ref<engine::Image> cooldownIcon;   // dimmed while the skill cools down
  engine::Ref<engine::Text> cooldownSeconds;
  float cooldownDuration = 3.0f;             // seconds
  engine::Ref<engine::Image> charge;         // the ultimate's ring, full when ready
  float chargePerAttack = 0.25f;
  float startCharge = 0.25f;
  engine::Ref<engine::Slider> volume;
  engine::Ref<engine::Text> volumeValue;  // the volume in per cent

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("lastEvent", &ControlsDemo::lastEvent)
        .Field("firstLine", &ControlsDemo::firstLine)
        .Field("attack", &ControlsDemo::attack)
        .Field("block", &ControlsDemo::block)
        .Field("skill", &ControlsDemo::skill)
        .Field("ultimate", &ControlsDemo::ultimate)
        .Field("cooldownShade", &ControlsDemo::cooldownShade)
        .Field("cooldownIcon", &ControlsDemo::cooldownIcon)
        .Field("cooldownSeconds", &ControlsDemo::cooldownSeconds)
        .Field("cooldownDuration", &ControlsDemo::cooldownDuration).Range(0, engine::Limits::kDuration)
        .Field("charge", &ControlsDemo::charge)
        .Field("chargePerAttack", &ControlsDemo::chargePerAttack).Range(0, 1)
        .Field("startCharge", &ControlsDemo::startCharge).Range(0, 1)
        .Field("volume", &ControlsDemo::volume)
        .Field("volumeValue", &ControlsDemo::volumeValue);
  }

  void Awake() override;
  void Update() override;
  void Show(const std::string& what);

 private:
  float cooldownLeft_ = 0.0f;
};

}  // namespace game
