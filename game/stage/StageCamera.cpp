#include "game/stage/StageCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ReadValue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "game/units/CharacterCounter.h"

namespace game {

void StageCamera::Describe(engine::Fields<StageCamera>& f) {
  f.Field("target", &StageCamera::target)
      .Field("lift", &StageCamera::lift).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("lookAhead", &StageCamera::lookAhead).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("followRate", &StageCamera::followRate).Range(0, engine::Limits::kScale);
}

void StageCamera::Awake() { instance = this; }

void StageCamera::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Vec2 StageCamera::Wanted() const {
  engine::Vec2 at = transform().position();
  // With neither a target nor a player, the camera's own position is used, still held within the
  // limits.
  engine::GameObject* t = target.Get();
  if (!t && CharacterCounter::instance) t = CharacterCounter::instance->player.Get();
  if (t) {
    const engine::Vec2 p = t->transform().position();
    // The sign of the x scale is the facing: at the default settings a fighter at (10, 0) facing
    // left gives (8.2, 1.6).
    const float facing = t->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    at = {p.x + facing * lookAhead, p.y + lift};
  }
  // Limits that cross (a section too short for them) meet at their midpoint.
  auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
  return {clamp(at.x, minXLimit, maxXLimit), clamp(at.y, minYLimit, maxYLimit)};
}

void StageCamera::Snap() { transform().SetPosition(Wanted()); }

void StageCamera::LateUpdate() {
  const engine::Vec2 want = Wanted();
  const engine::Vec2 now = transform().position();
  // The exponential makes the easing independent of frame rate: at rate 5, a 0.02 s frame covers
  // about 9.5% of the gap. Unscaled time keeps the camera moving when game time slows or stops.
  const float k = 1.0f - std::exp(-followRate * engine::Time::unscaledDeltaTime());
  transform().SetPosition({now.x + (want.x - now.x) * k, now.y + (want.y - now.y) * k});
}

SIDEBRAWL_COMPONENT(StageCamera);

}  // namespace game
