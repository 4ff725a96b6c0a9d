#pragma once
// The development scene "Training": flat ground, a one-way platform and a wall, with the
// hero lead, the villain lead and a plain mob side by side cycling through their
// animations on a timer (idle, walk, the three-step combo, skills, hurt, block), for
// looking at rigs and clips without a battle:
//   sidebrawl --scene Training
//   sidebrawl --headless --scene Training --seconds 3 --screenshot t.png
#include "engine/core/Scene.h"

namespace game {

// Fills `scene` with the training ground; registered as "Training" at start-up.
void BuildTrainingScene(engine::Scene& scene);

}  // namespace game
