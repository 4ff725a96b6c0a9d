#include "game/hud/UI_EffectScreenWhite.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/EffectPoolBase.h"

namespace game {

void UI_EffectScreenWhite::OnEnable() {
  t_ = 0.0f;
  called_ = false;
}

void UI_EffectScreenWhite::Update() {
  t_ += engine::Time::unscaledDeltaTime();
  float alpha = 0.0f;
  if (t_ < callAt) {
    alpha = callAt > 0.0f ? t_ / callAt : 1.0f;
  } else if (duration > callAt) {
    alpha = 1.0f - (t_ - callAt) / (duration - callAt);
  }
  if (engine::SpriteRenderer* sr = flash.Get()) sr->color = sr->color.WithAlpha(engine::mathf::Clamp01(alpha) * 0.9f);
  if (!called_ && t_ >= callAt) {
    called_ = true;
    EffectCall();
  }
  if (t_ >= duration) Destroy();
}

void UI_EffectScreenWhite::Destroy() {
  // Never the pool that holds the effect, when the flash sits on the effect's root.
  engine::Transform* parent = transform().parent();
  const bool parentIsEffect = parent && !parent->gameObject().GetComponent<EffectPoolBase>();
  engine::Component::Destroy(parentIsEffect ? &parent->gameObject() : &gameObject());
}

SIDEBRAWL_COMPONENT(UI_EffectScreenWhite);

}  // namespace game
