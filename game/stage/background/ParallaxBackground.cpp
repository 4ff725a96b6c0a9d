#include "game/stage/background/ParallaxBackground.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "game/camera/CameraFollow.h"
#include "game/stage/background/CameraAnchor.h"

namespace game {

void ParallaxBackground::Start() {
  cameraTransform = CameraAnchor();
  if (engine::Transform* c = cameraTransform.Get()) lastCameraPosition = c->position();
  // Told after the rig has moved, so the layer never trails it by a frame.
  if (CameraFollow* follow = CameraFollow::instance) {
    Listen(follow->OnCameraMoved, [this](engine::Vec2 at) { Follow(at); });
    listening_ = true;
  }
}

void ParallaxBackground::LateUpdate() {
  if (listening_) return;
  if (engine::Transform* c = cameraTransform.Get()) Follow(c->position());
}

void ParallaxBackground::Follow(engine::Vec2 at) {
  const engine::Vec2 moved = at - lastCameraPosition;
  transform().Translate({moved.x * parallaxEffectMultiplier.x, moved.y * parallaxEffectMultiplier.y});
  lastCameraPosition = at;
}

SIDEBRAWL_COMPONENT(ParallaxBackground);

}  // namespace game
