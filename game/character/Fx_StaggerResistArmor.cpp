#include "game/character/Fx_StaggerResistArmor.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/Character_StaggerBar.h"

namespace game {

namespace {
constexpr float kBreathe = 2.5f;      // radians per second of the resting pulse
constexpr float kBreakGrowth = 0.6f;  // share the shell grows by as it bursts
}  // namespace

void Fx_StaggerResistArmor::Awake() {
  if (!parent) parent = &gameObject();
  if (!stagger) stagger = GetComponentInParent<Character_StaggerBar>(true);
  shell_ = GetComponentInChildren<engine::SpriteRenderer>(true);
  restScale_ = transform().localScale();
}

void Fx_StaggerResistArmor::Start() {
  if (Character_StaggerBar* bar = stagger.Get()) {
    Listen(bar->OnDecrease, [this](float p) { Stagger_OnDecrease(p); });
    Listen(bar->OnEmpty, [this](float p) { Stagger_OnEmpty(p); });
  }
}

void Fx_StaggerResistArmor::OnEnable() {
  hitLeft_ = breakLeft_ = 0.0f;
  transform().SetLocalScale(restScale_);
}

void Fx_StaggerResistArmor::Stagger_OnDecrease(float) {
  if (breakLeft_ <= 0.0f) hitLeft_ = kHitFlash;
}

void Fx_StaggerResistArmor::Stagger_OnEmpty(float) {
  engine::GameObject* p = parent.Get();
  if (!p || !p->activeInHierarchy()) return;
  hitLeft_ = 0.0f;
  breakLeft_ = kBreakTime;
}

void Fx_StaggerResistArmor::DisableFx() {
  breakLeft_ = 0.0f;
  if (engine::GameObject* p = parent.Get()) p->SetActive(false);
}

const char* Fx_StaggerResistArmor::state() const {
  if (breakLeft_ > 0.0f) return "Destroy";
  return hitLeft_ > 0.0f ? "Hit" : "Idle";
}

void Fx_StaggerResistArmor::Update() {
  const float dt = engine::Time::deltaTime();
  clock_ += dt;
  engine::SpriteRenderer* shell = shell_.Get();
  float alpha = restAlpha * (0.8f + 0.2f * std::sin(clock_ * kBreathe));
  float grow = 0.0f;
  if (breakLeft_ > 0.0f) {
    breakLeft_ -= dt;
    const float t = 1.0f - std::max(breakLeft_, 0.0f) / kBreakTime;  // 0 -> 1 over the burst
    alpha = restAlpha * 2.0f * (1.0f - t);
    grow = kBreakGrowth * t;
    if (breakLeft_ <= 0.0f) {
      DisableFx();
      return;
    }
  } else if (hitLeft_ > 0.0f) {
    hitLeft_ -= dt;
    const float t = std::max(hitLeft_, 0.0f) / kHitFlash;  // 1 -> 0 as the flash fades
    alpha = std::min(1.0f, alpha + 0.5f * t);
    grow = 0.08f * t;
  }
  transform().SetLocalScale(restScale_ * (1.0f + grow));
  // A faint fill with a bright rim: the fighter stays readable inside its shell.
  if (shell) {
    shell->color.a = std::clamp(alpha * 0.4f, 0.0f, 1.0f);
    shell->outlineColor.a = std::clamp(alpha * 2.5f, 0.0f, 1.0f);
  }
}

SIDEBRAWL_COMPONENT(Fx_StaggerResistArmor);

}  // namespace game
