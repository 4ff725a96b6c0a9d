#include "game/stage/background/BG_Still.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "game/camera/CameraFollow.h"
#include "game/stage/background/CameraAnchor.h"

namespace game {

// Start, not Awake: the camera may be made after the backdrop.
void BG_Still::Start() {
  cam = CameraAnchor();
  // Told after the rig has moved; LateUpdate alone may run before the rig's own.
  if (CameraFollow* follow = CameraFollow::instance)
    Listen(follow->OnCameraMoved, [this](engine::Vec2 at) { transform().SetPosition(at); });
  LateUpdate();
}

void BG_Still::LateUpdate() {
  if (engine::Transform* c = cam.Get()) transform().SetPosition(c->position());
}

SIDEBRAWL_COMPONENT(BG_Still);

}  // namespace game
