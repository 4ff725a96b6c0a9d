#include "game/hud/UI_EffectTimeAdditionSubstraction.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void UI_EffectTimeAdditionSubstraction::Awake() {
  rect_ = GetComponent<engine::RectTransform>();
  label_ = GetComponentInChildren<engine::Text>(true);
  if (engine::Text* t = label_.Get()) ownAlpha_ = t->color.a;
}

void UI_EffectTimeAdditionSubstraction::OnEnable() {
  engine::RectTransform* rt = rect_.Get();
  if (!rt) return;
  originalPos_ = rt->anchoredPosition;
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  engine::Vec2 p;
  do p = {d(scatter_), d(scatter_)};
  while (p.SqrLength() > 1.0f);
  rt->anchoredPosition = originalPos_ + p * kScatter;
  age_ = 0.0f;
  if (engine::Text* t = label_.Get()) t->color.a = ownAlpha_;
}

void UI_EffectTimeAdditionSubstraction::OnDisable() {
  if (engine::RectTransform* rt = rect_.Get()) rt->anchoredPosition = originalPos_;
  if (engine::Text* t = label_.Get()) t->color.a = ownAlpha_;
}

void UI_EffectTimeAdditionSubstraction::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  age_ += dt;
  if (engine::RectTransform* rt = rect_.Get()) rt->anchoredPosition.y += riseSpeed * dt;
  // Full for the first half, then fading out.
  const float fade = std::clamp(2.0f * (1.0f - age_ / std::max(lifetime, 0.01f)), 0.0f, 1.0f);
  if (engine::Text* t = label_.Get()) t->color.a = ownAlpha_ * fade;
  if (age_ >= lifetime) gameObject().SetActive(false);
}

void UI_EffectTimeAdditionSubstraction::SetText(const std::string& text) {
  if (engine::Text* t = label_.Get()) t->text = text;
}

std::string UI_EffectTimeAdditionSubstraction::text() const {
  const engine::Text* t = label_.Get();
  return t ? t->text : std::string();
}

SIDEBRAWL_COMPONENT(UI_EffectTimeAdditionSubstraction);

}  // namespace game
