#pragma once
// The label that tells time added to or taken from a countdown ("+2 sec", "-2 sec"):
// taken from the interface's effect pool, it starts a little off its authored place,
// drifts up and fades, then switches itself off and goes back to its place for the next
// use.
//
// Hook-up: on the label's root (a RectTransform) in a template of the canvas effect pool;
// the text is the Text on it or below it.
#include <random>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/units/UnitHooks.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UI_EffectTimeAdditionSubstraction : public engine::Component, public EffectText {
 public:
  static constexpr float kScatter = 10.0f;  // canvas units of the random start offset

  float lifetime = 1.4f;    // seconds on screen, unscaled (a hit-stop does not hold it)
  float riseSpeed = 28.0f;  // canvas units per second

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("lifetime", &UI_EffectTimeAdditionSubstraction::lifetime).Range(0, engine::Limits::kDuration)
        .Field("riseSpeed", &UI_EffectTimeAdditionSubstraction::riseSpeed).Range(-engine::Limits::kCount, engine::Limits::kCount);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SetText(const std::string& text) override;

  engine::Vec2 originalPos() const { return originalPos_; }
  std::string text() const;

 private:
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Text> label_;
  engine::Vec2 originalPos_;
  float age_ = 0.0f;
  float ownAlpha_ = 1.0f;
  std::minstd_rand scatter_{1013u};  // its own: labels leave the battle's dice alone
};

}  // namespace game
