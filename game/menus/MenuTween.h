#pragma once
// The menu's timed moves and fades share one shape: every frame, at its end, a step at
// k = elapsed / seconds (clamped to 1) until k reaches 1.
#include <functional>

#include "engine/core/Routine.h"

namespace game {

// Calls `step(k)` at the end of each frame until k is 1 (that step included); `step`
// returns false to stop early (what it moves is gone). Game time, or real time.
engine::Routine MenuTween(float seconds, bool realtime, std::function<bool(float k)> step);

}  // namespace game
