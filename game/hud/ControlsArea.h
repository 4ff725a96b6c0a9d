#pragma once
// Where the on-screen stick and buttons sit, so world labels (health bars, damage
// numbers) can stay out from under the player's thumbs and inside the view.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace game::ControlsArea {

// The rectangles the active controls cover, reference pixels, y up; worked out once a frame.
const std::vector<engine::Rect>& Rects(const engine::Scene& scene);

// `world` raised as little as needed for a box of `halfSize` (world units) about it to
// show clear of the controls and above the bottom of the main camera's view. Unchanged
// without a main camera.
engine::Vec2 Clear(const engine::Scene& scene, engine::Vec2 world, engine::Vec2 halfSize);

}  // namespace game::ControlsArea
