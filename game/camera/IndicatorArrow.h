#pragma once
// The drawing of an off-screen arrow: a round badge with a pointer toward `direction`
// and a mark for its kind. The interface does not rotate its rectangles, so the arrow
// turns itself.
#include "engine/assets/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

enum class IndicatorMark { Enemy, Defeat, Protect };

class IndicatorArrow : public engine::Graphic {
 public:
  engine::Vec2 direction{1.0f, 0.0f};  // unit vector, y up; where the target lies
  IndicatorMark mark = IndicatorMark::Enemy;
  engine::Color markColor = engine::Color::White();

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    engine::Graphic::Describe(f);
    f.Field("mark", &IndicatorArrow::mark).Field("markColor", &IndicatorArrow::markColor);
  }

  IndicatorArrow() { raycastTarget = false; }
  void Draw(const engine::UIDrawContext& ctx) override;
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::IndicatorMark, "Enemy", "Defeat", "Protect");
