#pragma once
// A small bar over a fighter's head, so a dummy shows what a combo took off it. It
// hangs under the fighter's object and reads the fighter's unit. Without a `fill` it
// shows the number alone (over a scene's own world bar).
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace game {

class UnitBase;

class TrainingHealthBar : public engine::Component {
 public:
  engine::Ref<engine::Transform> fill;     // a unit-wide box, scaled from its left end
  engine::Ref<engine::TextLabel> label;    // the health as a number
  float width = 0.8f;                      // world units
  bool showValue = true;
  engine::Color playerColor = engine::Color::Hex(0x4fd46a);
  engine::Color enemyColor = engine::Color::Hex(0xe8523f);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("fill", &TrainingHealthBar::fill)
        .Field("label", &TrainingHealthBar::label)
        .Field("width", &TrainingHealthBar::width).Range(0, engine::Limits::kDistance)
        .Field("showValue", &TrainingHealthBar::showValue)
        .Field("playerColor", &TrainingHealthBar::playerColor)
        .Field("enemyColor", &TrainingHealthBar::enemyColor);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<UnitBase> unit_;
};

}  // namespace game
