#pragma once
// The "Sparring" development scene: the hero, a training dummy and the touch controls.
#include "engine/core/Scene.h"

namespace game {

void BuildSparringScene(engine::Scene& scene);

}  // namespace game
