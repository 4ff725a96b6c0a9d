#pragma once
// What the backdrops follow: the battle camera's rig (its calm look point, free of the
// shake) when the scene has one, else the main camera.
namespace engine {
class Transform;
}

namespace game {

engine::Transform* CameraAnchor();

}  // namespace game
