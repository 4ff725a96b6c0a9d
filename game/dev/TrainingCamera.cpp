#include "game/dev/TrainingCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/dev/DevScene.h"
#include "game/dev/ParallaxLayer.h"
#include "game/units/Facing.h"

namespace game {

void TrainingCamera::Start() {
  player_ = DevFighterSpawner::FindPlayer(scene());
  for (ParallaxLayer* l : scene().FindObjectsOfType<ParallaxLayer>(true)) layers_.emplace_back(l);
  Snap();
}

void TrainingCamera::LateUpdate() {
  engine::Vec2 want = Wanted();
  engine::Vec2 now = transform().position();
  // Frame-rate independent easing; the step is a fraction of the gap.
  float k = 1.0f - std::exp(-followRate * engine::Time::unscaledDeltaTime());
  // Turning round swings the look-ahead across; a slower pan there reads better.
  if (std::fabs(want.x - now.x) > lookAhead) k *= 0.6f;
  now = {now.x + (want.x - now.x) * k, now.y + (want.y - now.y) * k};
  transform().SetPosition(now);
  Drag(now);
}

void TrainingCamera::Snap() {
  transform().SetPosition(Wanted());
  Drag(transform().position());
}

engine::Vec2 TrainingCamera::Wanted() const {
  engine::Vec2 at = transform().position();
  const DevFighterSpawner* spawner = player_.Get();
  if (const engine::GameObject* t = spawner ? spawner->fighter() : nullptr) {
    // The fighter sits left of centre when facing right (and the other way), so the
    // street ahead shows between it and the buttons; jumps lift the view only a little,
    // so the ground stays in sight.
    engine::Vec2 p = t->transform().position();
    float facing = FacingOf(*t);
    at = {p.x + facing * lookAhead, lowestY + std::max(0.0f, p.y - riseFrom) * riseShare};
  }
  const engine::Vec2 range = CameraCentreRange(GetComponent<engine::Camera2D>(), leftEdge, rightEdge);
  at.x = std::clamp(at.x, range.x, range.y);
  return at;
}

void TrainingCamera::Drag(engine::Vec2 camera) {
  for (auto& l : layers_)
    if (ParallaxLayer* layer = l.Get()) layer->Follow(camera);
}

SIDEBRAWL_COMPONENT(TrainingCamera);
SIDEBRAWL_COMPONENT(ParallaxLayer);

}  // namespace game
