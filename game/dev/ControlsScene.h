#pragma once
// The development scene "Controls": the touch controls on their own (stick bottom left,
// four round buttons bottom right, a slider at the top and a line naming the last
// input), for trying mouse, touch, keys and the input script without a battle:
//   sidebrawl --scene Controls
#include "engine/core/Scene.h"

namespace game {

// Fills `scene` with the controls; registered as "Controls" at start-up.
void BuildControlsScene(engine::Scene& scene);

}  // namespace game
