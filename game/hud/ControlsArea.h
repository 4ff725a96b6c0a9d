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
// The rectangles of the HUD's health bars on show, the same way.
const std::vector<engine::Rect>& HudRects(const engine::Scene& scene);

// `world` moved as little as needed for a box of `halfSize` (world units) about it to
// show: below the HUD's bars at the top (the HUD is drawn over the world, and a boss's
// own bar would cover the boss's bar there), then clear above the controls and the bottom
// of the main camera's view, which win when both cannot be had. Unchanged without a
// main camera.
engine::Vec2 Clear(const engine::Scene& scene, engine::Vec2 world, engine::Vec2 halfSize);

}  // namespace game::ControlsArea
