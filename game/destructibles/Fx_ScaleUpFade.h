#pragma once
// A skill projectile's picture that swells as it leaves the hand and fades out: a first
// scale phase, then a second one while its sprites fade to `fadeOutColor` over 0.5 s,
// always mirrored to the firing fighter's facing.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Fx_ScaleUpFade : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> allSprite;
  engine::Vec2 initializeScale{1.0f, 1.0f};
  engine::Color initializeColor = engine::Color::White();
  engine::Color fadeOutColor = engine::Color::White().WithAlpha(0.0f);
  float initializeFacing = 1.0f;
  float startValue = 0.0f, endValue = 1.0f, timeToLerp = 0.25f;
  float startValue2 = 1.0f, endValue2 = 1.2f, timeToLerp2 = 2.0f;
  bool scaleUpAllDone = false;

  static constexpr float kFadeSeconds = 0.5f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("allSprite", &Fx_ScaleUpFade::allSprite)
        .Field("initializeScale", &Fx_ScaleUpFade::initializeScale).Range(-engine::Limits::kScale, engine::Limits::kScale)
        .Field("initializeColor", &Fx_ScaleUpFade::initializeColor)
        .Field("fadeOutColor", &Fx_ScaleUpFade::fadeOutColor)
        .Field("startValue", &Fx_ScaleUpFade::startValue).Range(-engine::Limits::kScale, engine::Limits::kScale)
        .Field("endValue", &Fx_ScaleUpFade::endValue).Range(-engine::Limits::kScale, engine::Limits::kScale)
        .Field("timeToLerp", &Fx_ScaleUpFade::timeToLerp).Range(0, engine::Limits::kDuration)
        .Field("startValue2", &Fx_ScaleUpFade::startValue2).Range(-engine::Limits::kScale, engine::Limits::kScale)
        .Field("endValue2", &Fx_ScaleUpFade::endValue2).Range(-engine::Limits::kScale, engine::Limits::kScale)
        .Field("timeToLerp2", &Fx_ScaleUpFade::timeToLerp2).Range(0, engine::Limits::kDuration);
  }

  void OnEnable() override;
  // Called by the skill that fires it, with the firing fighter's transform.
  void InitializeTransform(const engine::Transform& vScale);

 private:
  engine::Routine ScalePhase(float from, float to, float duration, bool first);
  engine::Routine Fade();
  float Facing(float v) const;
};

}  // namespace game
