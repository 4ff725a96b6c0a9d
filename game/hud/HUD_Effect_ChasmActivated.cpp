#include "game/hud/HUD_Effect_ChasmActivated.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void HUD_Effect_ChasmActivated::Describe(engine::Fields<HUD_Effect_ChasmActivated>& f) {
  f.Field("canvasGroup", &HUD_Effect_ChasmActivated::canvasGroup);
}

void HUD_Effect_ChasmActivated::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void HUD_Effect_ChasmActivated::Activated(bool isActive) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (isActive) {
    isActive_ = true;
    if (group) group->alpha = 0.0f;
    gameObject().SetActive(true);
    FadeTo(1.0f);
    return;
  }
  if (!isActive_) return;
  isActive_ = false;
  if (group) group->alpha = 1.0f;
  FadeTo(0.0f);
}

void HUD_Effect_ChasmActivated::FadeTo(float end) {
  StopCoroutine(fade_);
  if (gameObject().activeInHierarchy()) fade_ = StartCoroutine(Fade(end));
  else if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = end;
}

engine::Routine HUD_Effect_ChasmActivated::Fade(float end) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) co_return;
  const float start = group->alpha;
  for (float t = 0.0f; t < kFadeTime; t += engine::Time::deltaTime()) {
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = start + (end - start) * (t / kFadeTime);
    co_await engine::NextFrame{};
  }
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = end;
}

SIDEBRAWL_COMPONENT(HUD_Effect_ChasmActivated);

}  // namespace game
