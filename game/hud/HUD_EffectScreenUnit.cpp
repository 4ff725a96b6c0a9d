#include "game/hud/HUD_EffectScreenUnit.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/hud/HUD_Effect_ChasmActivated.h"

namespace game {

void HUD_EffectScreenUnit::Describe(engine::Fields<HUD_EffectScreenUnit>& f) {
  f.Field("chasmFx", &HUD_EffectScreenUnit::chasmFx);
}

void HUD_EffectScreenUnit::Awake() {
  instance = this;
  ScreenEffects::current = this;
}

void HUD_EffectScreenUnit::Start() {
  if (HUD_Effect_ChasmActivated* fx = chasmFx.Get()) fx->gameObject().SetActive(false);
}

void HUD_EffectScreenUnit::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  if (ScreenEffects::current == this) ScreenEffects::current = nullptr;
}

void HUD_EffectScreenUnit::ActivatedEffect(std::string_view fxName, bool isActive, const void* owner) {
  if (fxName != "Chasm") return;
  auto held = std::find(chasmHolders_.begin(), chasmHolders_.end(), owner);
  const bool wasHeld = ChasmHeld();
  if (isActive && held == chasmHolders_.end()) chasmHolders_.push_back(owner);
  if (!isActive && held != chasmHolders_.end()) chasmHolders_.erase(held);
  HUD_Effect_ChasmActivated* fx = chasmFx.Get();
  if (!fx || wasHeld == ChasmHeld()) return;
  fx->Activated(ChasmHeld());
}

SIDEBRAWL_COMPONENT(HUD_EffectScreenUnit);

}  // namespace game
