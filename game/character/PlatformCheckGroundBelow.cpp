/*
 * Decides once, in Start, whether a one-way platform becomes solid floor, by casting a ray down
 * for ground or another platform.
 */
#include "game/character/PlatformCheckGroundBelow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlatformEffector2D.h"

namespace game {

void PlatformCheckGroundBelow::Awake() {
  col = GetComponent<engine::Collider2D>();
  platform = GetComponent<engine::PlatformEffector2D>();
}

void PlatformCheckGroundBelow::Start() {
  // The flag skips the probe: the platform loses its tag and moves to the Ground layer, but its
  // effector stays on.
  if (isNotFallOverPlatform) {
    gameObject().SetTag("Untagged");
    if (int ground = engine::Layers::NameToLayer("Ground"); ground >= 0) gameObject().SetLayer(ground);
    return;
  }
  // Starting 3 units down keeps the ray clear of the platform itself; it ends 36 units below.
  const engine::Vec2 origin = transform().position() - engine::Vec2{0.0f, kProbeStart};
  auto hit = engine::Physics2D::Raycast(scene(), origin, {0.0f, -1.0f}, kProbeLength,
                                        engine::LayerMask::GetMask({"Ground", "Platform"}));
  if (!hit) MakeSolid();
}

void PlatformCheckGroundBelow::MakeSolid() {
  if (engine::Collider2D* c = col.Get()) c->SetUsedByEffector(false);
  if (engine::PlatformEffector2D* e = platform.Get()) e->SetEnabled(false);
  // Without the "Platform" tag GroundChecker no longer reports isPlatform here.
  gameObject().SetTag("Untagged");
  if (int ground = engine::Layers::NameToLayer("Ground"); ground >= 0) gameObject().SetLayer(ground);
}

SIDEBRAWL_COMPONENT(PlatformCheckGroundBelow);

}  // namespace game
