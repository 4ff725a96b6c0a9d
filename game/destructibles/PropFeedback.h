#pragma once
// What every breakable prop does when it is hit, shared so walls, barrels and buildings
// agree: its picture shakes for a time that grows with the hit, and a damage number
// pops up in the attacker's colour. Also the registration that makes a prop count for
// the section's objectives.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EffectPooler;
class UnitBase;

struct PropShake {
  float shakeDuration = 0.0f;  // seconds left, unscaled
  float shakeAmount = 0.2f;    // world units

  // A hit of `amount` shakes by amount/500 (0.2 to 0.7) for amount/300 s (at most 1 s).
  void Start(float amount);
  // Every frame: the picture jitters around `rest` while the shake lasts, then sits on it.
  void Tick(engine::Transform* visual, engine::Vec2 rest, float unscaledDeltaTime);
};

// The "damage_hit" number at `at` plus a random scatter, sized by the amount and tinted.
void ShowDamageNumber(EffectPooler* pool, engine::Vec2 at, float amount, engine::Color color);
// The pool a prop uses: its unit core's, else the scene's.
EffectPooler* PoolOf(const UnitBase* unit);

// Where a hit's number shows and in which colour, when the attacker is a fighter: at the
// attacked prop for gunners, at the attacker's attack point otherwise, in its colour.
// False when the source is no fighter.
bool FighterHitMark(const engine::GameObject* source, engine::Vec2 propAt, engine::Vec2& at, engine::Color& color);

// Props join the destroyable-object registry so a section can ask for them; leaving it
// is what the objectives count.
void RegisterDestroyable(engine::GameObject& prop);
void UnRegisterDestroyable(engine::GameObject& prop);

}  // namespace game
