#include "game/ai/AI_State_Combat_Crawler.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "game/ai/AI_Basic.h"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265f;
constexpr float kBodyMiddle = 0.8f;  // world units above a fighter's feet: aim at its body
}  // namespace

void AI_State_Combat_Crawler::Describe(engine::Fields<AI_State_Combat_Crawler>& f) {
  f.Field("ai", &AI_State_Combat_Crawler::ai).Field("aimingPoint", &AI_State_Combat_Crawler::aimingPoint);
}

void AI_State_Combat_Crawler::Awake() {
  if (!ai) ai = GetComponentInParent<AI_Basic>();
}

void AI_State_Combat_Crawler::AimAt(engine::Vec2 worldPoint) {
  engine::Transform* aim = aimingPoint.Get();
  if (!aim) return;
  const engine::Vec2 d = worldPoint - aim->position();
  if (d.x == 0.0f && d.y == 0.0f) return;
  // The parent's mirror flips x: a local angle a shows in the world as (-cos a, sin a).
  const engine::Transform* parent = aim->parent();
  const float mirror = parent && parent->lossyScale().x < 0.0f ? -1.0f : 1.0f;
  const float parentTurn = parent ? parent->rotation() : 0.0f;
  aim->SetLocalRotation(std::atan2(d.y, d.x * mirror) * kRadToDeg - parentTurn * mirror);
}

void AI_State_Combat_Crawler::Action() {
  AI_Basic* brain = ai.Get();
  const engine::GameObject* t = brain ? brain->target.Get() : nullptr;
  if (!t) return;
  AimAt(t->transform().position() + engine::Vec2{0.0f, kBodyMiddle});
}

SIDEBRAWL_COMPONENT(AI_State_Combat_Crawler);

}  // namespace game
