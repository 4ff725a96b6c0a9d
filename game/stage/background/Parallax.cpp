#include "game/stage/background/Parallax.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "game/camera/CameraFollow.h"
#include "game/stage/background/CameraAnchor.h"

namespace game {

void Parallax::Start() {
  CameraFollow* follow = CameraFollow::instance;
  if (!cam) cam = CameraAnchor();
  if (!follow) return;
  Listen(follow->OnPlayerRegistered, [this] { Invoke("BecomeReady", kReadyDelay, [this] { BecomeReady(); }); });
  // Told after the rig has moved each frame, so the layer never trails it by a frame.
  Listen(follow->OnCameraMoved, [this](engine::Vec2 at) { Follow(at); });
  listening_ = true;
  // A player found before this layer started has already been announced.
  if (follow->defaultObjToFollow) Invoke("BecomeReady", kReadyDelay, [this] { BecomeReady(); });
}

void Parallax::BecomeReady() {
  if (isParallaxReady) return;
  engine::Transform* c = cam.Get();
  if (!c) return;
  previousCamPos = useStartFrom ? startFrom : c->position();
  isParallaxReady = true;
  if (useStartFrom) Follow(c->position());
}

// A camera that is not the battle rig (no CameraFollow) is followed after everything moved.
void Parallax::LateUpdate() {
  if (listening_) return;
  if (engine::Transform* c = cam.Get()) {
    if (!isParallaxReady) BecomeReady();
    Follow(c->position());
  }
}

void Parallax::Follow(engine::Vec2 cameraAt) {
  if (!isParallaxReady) return;
  engine::Vec2 p = transform().position();
  if (distanceX != 0.0f) p.x += (previousCamPos.x - cameraAt.x) * distanceX;
  if (distanceY != 0.0f) p.y += (previousCamPos.y - cameraAt.y) * distanceY;
  transform().SetPosition(p);
  previousCamPos = cameraAt;
}

SIDEBRAWL_COMPONENT(Parallax);

}  // namespace game
