#pragma once
// A small health bar over a prop: full at first, drawn as a fill scaled across its
// width, and hidden once the prop's health is gone. It follows the health of the unit
// core on its parents by itself; `RockItem_OnHitUpdateHP` sets it directly.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

class UnitBase;

class DestroyableItem_HPBarCanvas : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;     // the whole bar
  engine::Ref<engine::Transform> hpBarSlide;  // the fill; its x scale is the fraction left

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("canvas", &DestroyableItem_HPBarCanvas::canvas).Field("hpBarSlide", &DestroyableItem_HPBarCanvas::hpBarSlide);
  }

  void Start() override;
  void RockItem_OnHitUpdateHP(float percentHP);
  float fill() const { return fill_; }

 private:
  float fill_ = 1.0f;
};

}  // namespace game
