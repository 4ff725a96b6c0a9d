#include "game/destructibles/PropFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/HitBox.h"
#include "game/objectives/DestroyableObjectCounter.h"
#include "game/props/EffectPooler.h"
#include "game/units/UnitBase.h"

namespace game {

void PropShake::Start(float amount) {
  shakeAmount = std::clamp(amount / 500.0f, 0.2f, 0.7f);
  shakeDuration = std::min(amount / 300.0f, 1.0f);
}

void PropShake::Tick(engine::Transform* visual, engine::Vec2 rest, float unscaledDeltaTime) {
  if (shakeDuration > 0.0f) {
    // A random point inside the unit circle.
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float r = std::sqrt(engine::Random::value());
    if (visual) visual->SetLocalPosition(rest + engine::Vec2{std::cos(angle), std::sin(angle)} * (r * shakeAmount));
    shakeDuration -= unscaledDeltaTime;
  } else {
    shakeDuration = 0.0f;
    if (visual) visual->SetLocalPosition(rest);
  }
}

EffectPooler* PoolOf(const UnitBase* unit) {
  if (unit && unit->fxPool) return unit->fxPool.Get();
  return EffectPooler::instance;
}

void ShowDamageNumber(EffectPooler* pool, engine::Vec2 at, float amount, engine::Color color) {
  if (!pool) return;
  at.x += engine::Random::Range(-0.5f, 0.4f);
  at.y += engine::Random::Range(-0.5f, 1.8f);
  engine::GameObject* fx = pool->Generate("damage_hit", at);
  if (!fx) return;
  // Read at the template's size for 50 points; the fighters' bounds keep a building's
  // finishing blow from covering the screen.
  const float s = std::clamp(amount / 50.0f, CharacterMainController::kDamageNumberMinScale,
                             CharacterMainController::kDamageNumberMaxScale);
  fx->transform().SetLocalScale({s, s});
  if (auto* label = fx->GetComponentInChildren<engine::TextLabel>()) {
    label->text = std::to_string(static_cast<long long>(std::llround(amount)));
    label->color = color;
  } else if (auto* sprite = fx->GetComponentInChildren<engine::SpriteRenderer>()) {
    sprite->color = color;
  }
}

bool FighterHitMark(const engine::GameObject* source, engine::Vec2 propAt, engine::Vec2& at, engine::Color& color) {
  if (!source) return false;
  const auto* combat = source->GetComponent<CharacterCombat>();
  if (!combat) return false;
  const HitBox* box = combat->atkHitBox.Get();
  at = combat->isGunner || !box ? propAt : box->Center();
  const auto* unit = source->GetComponent<UnitBase>();
  color = unit && unit->unitData ? unit->unitData->unitColorCode : engine::Color::Yellow();
  return true;
}

void RegisterDestroyable(engine::GameObject& prop) {
  if (DestroyableObjectCounter* c = DestroyableObjectCounter::instance) c->RegisterItem(&prop);
}

void UnRegisterDestroyable(engine::GameObject& prop) {
  if (DestroyableObjectCounter* c = DestroyableObjectCounter::instance) c->UnRegisterItem(&prop);
}

}  // namespace game
