/*
 * Works out a wanted centre each frame, from the player's fighter or else from the living units,
 * and eases the camera toward it. Start looks the spawner up once; its current fighter is asked
 * for anew each time.
 */
#include "game/dev/SkirmishCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/dev/DevFighterSpawner.h"
#include "game/dev/DevScene.h"
#include "game/units/UnitBase.h"

namespace game {

void SkirmishCamera::Start() {
  player_ = DevFighterSpawner::FindPlayer(scene());
  transform().SetPosition(Wanted());
}

void SkirmishCamera::LateUpdate() {
  const engine::Vec2 want = Wanted();
  const engine::Vec2 now = transform().position();
  // Exponential easing closes the same share of the gap per second at any frame rate: at rate 5
  // and 1/60 s, k is about 0.08.
  const float k = 1.0f - std::exp(-followRate * engine::Time::unscaledDeltaTime());
  transform().SetPosition({now.x + (want.x - now.x) * k, now.y + (want.y - now.y) * k});
}

engine::Vec2 SkirmishCamera::Wanted() const {
  engine::Vec2 at = transform().position();
  const DevFighterSpawner* spawner = player_.Get();
  const engine::GameObject* player = spawner ? spawner->fighter() : nullptr;
  const UnitBase* p = player ? player->GetComponent<UnitBase>() : nullptr;
  if (p && p->isAlive) {
    at = player->transform().position();
  } else {
    float sum = 0.0f;
    int n = 0;
    for (UnitBase* u : scene().FindObjectsOfType<UnitBase>())
      if (u->isAlive) sum += u->transform().position().x, ++n;
    if (n > 0) at.x = sum / n;
  }
  const auto* camera = GetComponent<engine::Camera2D>();
  const float size = camera ? camera->orthographicSize : 0.0f;
  const engine::Vec2 range = CameraCentreRange(camera, leftEdge, rightEdge);
  // With size as half the view's height, the lower edge stays no deeper than 0.8 below y = 0.
  return {std::clamp(at.x, range.x, range.y), std::max(size - 0.8f, at.y + lift)};
}

SIDEBRAWL_COMPONENT(SkirmishCamera);

}  // namespace game
