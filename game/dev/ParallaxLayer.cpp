#include "game/dev/ParallaxLayer.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraFollow.h"

namespace game {

void ParallaxLayer::Start() {
  CameraFollow* cam = CameraFollow::instance;
  if (!cam) return;
  // Told after the rig has moved each frame, so the layers never trail it by a frame.
  Listen(cam->OnCameraMoved, [this](engine::Vec2 at) { Follow(at); });
  Follow(cam->transform().position());
}

SIDEBRAWL_COMPONENT(ParallaxLayer);

}  // namespace game
