#include "game/stage/background/CameraAnchor.h"

#include "engine/render/Camera2D.h"
#include "game/camera/CameraFollow.h"

namespace game {

engine::Transform* CameraAnchor() {
  if (CameraFollow* f = CameraFollow::instance) return &f->transform();
  if (engine::Camera2D* c = engine::Camera2D::main()) return &c->transform();
  return nullptr;
}

}  // namespace game
