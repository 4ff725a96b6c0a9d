#include "game/destructibles/Fx_ScaleUpFade.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Fx_ScaleUpFade::OnEnable() {
  scaleUpAllDone = false;
  for (auto& ref : allSprite)
    if (engine::SpriteRenderer* sr = ref.Get()) sr->color = initializeColor;
}

float Fx_ScaleUpFade::Facing(float v) const { return initializeFacing > 0.0f ? std::fabs(v) : -std::fabs(v); }

void Fx_ScaleUpFade::InitializeTransform(const engine::Transform& vScale) {
  initializeFacing = vScale.localScale().x;
  transform().SetLocalScale({std::fabs(initializeScale.x), 1.0f});
  StopAllCoroutines();
  StartCoroutine(ScalePhase(startValue, endValue, timeToLerp, true));
}

engine::Routine Fx_ScaleUpFade::ScalePhase(float from, float to, float duration, bool first) {
  if (scaleUpAllDone) co_return;
  const engine::Vec2 recorded = transform().localScale();
  for (float t = 0.0f; t < duration; t += engine::Time::deltaTime()) {
    const float k = std::fabs(from + (to - from) * (t / duration));
    transform().SetLocalScale({Facing(recorded.x * k), recorded.y * k});
    co_await engine::NextFrame{};
  }
  transform().SetLocalScale({Facing(recorded.x * to), recorded.y * to});
  if (first) {
    StartCoroutine(Fade());
    StartCoroutine(ScalePhase(startValue2, endValue2, timeToLerp2, false));
  } else {
    scaleUpAllDone = true;
  }
}

engine::Routine Fx_ScaleUpFade::Fade() {
  std::vector<engine::Color> from;
  for (auto& ref : allSprite) from.push_back(ref ? ref->color : fadeOutColor);
  for (float t = 0.0f; t < kFadeSeconds; t += engine::Time::deltaTime()) {
    const float k = t / kFadeSeconds;
    for (size_t i = 0; i < allSprite.size(); ++i)
      if (engine::SpriteRenderer* sr = allSprite[i].Get()) sr->color = engine::Color::Lerp(from[i], fadeOutColor, k);
    co_await engine::NextFrame{};
  }
  for (auto& ref : allSprite)
    if (engine::SpriteRenderer* sr = ref.Get()) sr->color = fadeOutColor;
}

SIDEBRAWL_COMPONENT(Fx_ScaleUpFade);

}  // namespace game
